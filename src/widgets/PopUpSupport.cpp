#include "widgets/PopUpSupport.h"

#include "shell/CWidgetBase.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>
#include <QWidget>

namespace UI_Components {

void PaintPopUpPanel(QPainter& painter, const QRect& rc, const QColor& panel)
{
    QPainterPath outer;
    outer.addRoundedRect(QRectF(rc), 4, 4);
    painter.fillPath(outer, QColor(QStringLiteral("#FFFFFF")));
    QPainterPath inner;
    inner.addRoundedRect(QRectF(rc.adjusted(2, 2, -2, -2)), 4, 4);
    painter.fillPath(inner, panel);
}

void PaintPopUpTitle(QPainter& painter, const QRect& rc, int iPixelSize, const QString& qsTitle)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(iPixelSize);
    painter.setFont(font);
    painter.setPen(QPen(QColor(QStringLiteral("white")), 4));
    painter.drawText(rc, Qt::AlignCenter, qsTitle);
}

std::optional<QPoint> PressPosition(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return static_cast<const QMouseEvent*>(e)->globalPos();
    case QEvent::TouchBegin: {
        const QList<QTouchEvent::TouchPoint>& points = static_cast<const QTouchEvent*>(e)->touchPoints();
        if (points.isEmpty())
            return std::nullopt;
        return points.first().screenPos().toPoint();
    }
    default:
        return std::nullopt;
    }
}

QRect GlobalRect(const QWidget* pWidget)
{
    return QRect(pWidget->mapToGlobal(QPoint(0, 0)), pWidget->size());
}

QRect GlobalRectInParent(const QWidget* pWidget, const QRect& rcInParent)
{
    const QWidget* pParent = pWidget->parentWidget();
    return pParent ? QRect(pParent->mapToGlobal(rcInParent.topLeft()), rcInParent.size()) : rcInParent;
}

void CountOnScreenOf(QWidget* pOpener, QWidget* pPopUp)
{
    for (QWidget* p = pOpener; p && pPopUp; p = p->parentWidget()) {
        if (auto* pScreen = qobject_cast<CWidgetBase*>(p)) {
            pScreen->GetOpenedPopUps().Add(pPopUp);
            return;
        }
    }
}

} // namespace UI_Components
