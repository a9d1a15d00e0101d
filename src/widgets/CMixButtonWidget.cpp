#include "widgets/CMixButtonWidget.h"

#include "widgets/PaintedButtonParts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>

namespace UI_Components {

namespace {

constexpr int kMinTextSize = 12;
const QRect kLabelRect(14, 0, 53, 70);

} // namespace

CMixButtonWidget::CMixButtonWidget(const QRect& geometry, int iFontSize, QWidget* parent)
    : QWidget(parent)
    , m_iFontSize(std::max(1, iFontSize))
    , m_Font(QStringLiteral("Arial"))
{
    setGeometry(geometry);
    m_Font.setPixelSize(m_iFontSize);
    m_pClickTarget = MakeClickTarget(this);
    connect(m_pClickTarget, &QPushButton::clicked, this, &CMixButtonWidget::slotChecked);
}

CMixButtonWidget::~CMixButtonWidget() = default;

void CMixButtonWidget::SetText(const QString& qsText)
{
    m_qsText = qsText;
    int iSize = m_iFontSize;
    QFont font = m_Font;
    while (iSize > kMinTextSize) {
        font.setPixelSize(iSize);
        if (QFontMetrics(font).boundingRect(kLabelRect, Qt::AlignCenter, m_qsText).width() <= kLabelRect.width())
            break;
        --iSize;
    }
    m_Font.setPixelSize(iSize);
    update();
}

void CMixButtonWidget::slotChecked(bool bChecked)
{
    update();
    emit signalMixButtonChecked(bChecked);
}

void CMixButtonWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect r = rect();
    QPainterPath body;
    body.addRoundedRect(QRectF(r.left() + 6, r.top() + 1, r.width() - 12, r.height() - 2), 4, 4);

    QColor frame;
    QColor label;
    if (m_pClickTarget->isChecked()) {
        painter.fillPath(body, QColor(QStringLiteral("#282828")));
        frame = label = QColor(QStringLiteral("#FFFFFF"));
    } else if (m_pClickTarget->isEnabled()) {
        painter.fillPath(body, ColorOrBlack(m_qsColor));
        frame = QColor(QStringLiteral("#A9A9A9"));
        label = IsSetAndNotBlack(m_qsColor) ? QColor(QStringLiteral("#000000")) : QColor(QStringLiteral("#A9A9A9"));
    } else {
        painter.fillPath(body, ColorOrBlack(m_qsColor));
        frame = label = QColor(QStringLiteral("#4B4B4B"));
    }
    painter.setPen(QPen(frame, 2));
    painter.drawPath(body);

    painter.setFont(m_Font);
    painter.setPen(QPen(label, 2));
    const Qt::Alignment align =
        m_Font.pixelSize() == kMinTextSize ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment(Qt::AlignCenter);
    painter.drawText(kLabelRect, align, m_qsText);

    if (m_bEqOn)
        DrawMark(painter, width() - 20, 5, EqMarkColor());
    if (m_bDynamicsOn)
        DrawMark(painter, width() - 20, height() - 15, DynamicsMarkColor());
}

} // namespace UI_Components
