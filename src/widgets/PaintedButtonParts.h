#pragma once

// Parts shared by the hand-painted strip and mix buttons.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRectF>
#include <QString>

namespace UI_Components {

// The invisible checkable button that takes the taps of a painted button;
// the owner paints its checked and enabled state.
inline QPushButton* MakeClickTarget(QWidget* parent)
{
    auto* pTarget = new QPushButton(parent);
    pTarget->setGeometry(0, 0, 79, 80);
    pTarget->setCheckable(true);
    pTarget->setUpdatesEnabled(false);
    pTarget->setFlat(true);
    return pTarget;
}

// A colour string the owner handed over; anything unreadable paints black
// rather than whatever an invalid colour would give.
inline QColor ColorOrBlack(const QString& qsColor)
{
    const QColor c(qsColor);
    return c.isValid() ? c : QColor(Qt::black);
}

inline bool IsSetAndNotBlack(const QString& qsColor)
{
    return !qsColor.isEmpty() && qsColor != QLatin1String("#000000");
}

// The EQ and dynamics marks: a small filled square in a black outline.
inline void DrawMark(QPainter& painter, int x, int y, const QColor& fill)
{
    painter.setPen(QPen(QColor(Qt::black), 1));
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, 10, 10), 1, 1);
    painter.fillPath(path, fill);
    painter.drawRoundedRect(QRectF(x - 1, y - 1, 12, 12), 1, 1);
}

inline QColor EqMarkColor()
{
    return QColor(QStringLiteral("#a349a4"));
}

inline QColor DynamicsMarkColor()
{
    return QColor(QStringLiteral("#ffc90e"));
}

} // namespace UI_Components
