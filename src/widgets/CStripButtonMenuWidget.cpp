#include "widgets/CStripButtonMenuWidget.h"

#include "widgets/PaintedButtonParts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>

namespace UI_Components {

namespace {

constexpr int kMinNameSize = 12;
constexpr int kBadgeMaxFrame = 59;

const QColor kGrey(QStringLiteral("#A9A9A9"));
const QColor kWhite(QStringLiteral("#FFFFFF"));
const QColor kBlack(QStringLiteral("#000000"));

} // namespace

CStripButtonMenuWidget::CStripButtonMenuWidget(const QRect& geometry, int iFontSize, QWidget* parent)
    : QWidget(parent)
    , m_iFontSize(iFontSize)
    , m_Font(QStringLiteral("Arial"))
{
    setGeometry(geometry);
    m_Font.setPixelSize(std::max(1, iFontSize));
    m_pClickTarget = MakeClickTarget(this);
    connect(m_pClickTarget, &QPushButton::clicked, this, &CStripButtonMenuWidget::slotChecked);
}

CStripButtonMenuWidget::~CStripButtonMenuWidget() = default;

void CStripButtonMenuWidget::SetColor(const QString& qsColor)
{
    m_qsColor = qsColor;
    update();
}

void CStripButtonMenuWidget::SetBadgeText(const QString& qsText)
{
    m_qsBadgeText = qsText;
    update();
}

void CStripButtonMenuWidget::SetBadgeColor(const QString& qsColor)
{
    m_qsBadgeColor = qsColor;
    update();
}

void CStripButtonMenuWidget::slotChecked(bool bChecked)
{
    update();
    emit signalMenuButtonChecked(bChecked);
}

int CStripButtonMenuWidget::NamePixelSize() const
{
    QFont font = m_Font;
    font.setWeight(QFont::Normal);
    int iSize = m_iFontSize;
    while (iSize > kMinNameSize) {
        font.setPixelSize(iSize);
        if (QFontMetrics(font).horizontalAdvance(m_qsName) < 64)
            break;
        --iSize;
    }
    return iSize;
}

int CStripButtonMenuWidget::BadgePixelSize() const
{
    QFont font = m_Font;
    font.setBold(true);
    font.setPixelSize(std::max(1, m_iFontSize - 6));
    const int g = QFontMetrics(font).horizontalAdvance(m_qsBadgeText) + 4;
    return std::max(1, g > kBadgeMaxFrame ? m_iFontSize - 7 : m_iFontSize - 6);
}

QRect CStripButtonMenuWidget::BadgeFrame() const
{
    QFont font = m_Font;
    font.setBold(true);
    font.setPixelSize(std::max(1, m_iFontSize - 6));
    const int g = std::min(QFontMetrics(font).horizontalAdvance(m_qsBadgeText) + 4, kBadgeMaxFrame);
    return QRect(width() / 2 - g / 2, height() / 2 - 8, g + 1, 15);
}

void CStripButtonMenuWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_Font.setWeight(QFont::Normal);
    m_Font.setPixelSize(std::max(1, m_iFontSize));

    const QRect r = rect();
    QPainterPath body;
    body.addRoundedRect(QRectF(r.left() + 6, r.top() + 1, r.width() - 11, r.height() - 2), 4, 4);
    const bool bChecked = m_pClickTarget->isChecked();

    QColor textColor;
    if (bChecked) {
        painter.fillPath(body, QColor(QStringLiteral("#282828")));
        painter.setPen(QPen(kWhite, 2));
        painter.drawPath(body);
        textColor = kWhite;
    } else if (m_bFilled) {
        painter.fillPath(body, ColorOrBlack(m_qsColor));
        textColor = kBlack;
    } else if (!m_qsBadgeColor.isEmpty() && !IsSetAndNotBlack(m_qsOwnColor) && m_qsColor.isEmpty()) {
        painter.fillPath(body, ColorOrBlack(m_qsBadgeColor));
        textColor = m_qsBadgeColor == QLatin1String("#000000") ? kGrey : kBlack;
    } else if (!m_qsOwnColor.isEmpty() && m_qsColor.isEmpty()) {
        painter.fillPath(body, ColorOrBlack(m_qsOwnColor));
        textColor = m_qsTextColor.isEmpty() ? kGrey : ColorOrBlack(m_qsTextColor);
    } else if (!m_qsColor.isEmpty()) {
        painter.fillPath(body, kBlack);
        const QColor bar = ColorOrBlack(m_qsColor);
        painter.fillRect(QRect(r.left() + 7, r.top() + 2, r.width() - 13, 5), bar);
        painter.fillRect(QRect(r.left() + 7, r.bottom() - 6, r.width() - 13, 5), bar);
        textColor = kGrey;
    } else {
        painter.fillPath(body, kBlack);
        textColor = kGrey;
    }

    QColor topColor = textColor;
    if (m_bTalkInput) {
        QPainterPath talk;
        talk.addRoundedRect(QRectF(28, 6, 23, 19), 2, 2);
        painter.fillPath(talk, QColor(QStringLiteral("#005DFF")));
        topColor = QColor(QStringLiteral("#D1D1D1"));
    }
    painter.setFont(m_Font);
    painter.setPen(QPen(topColor, 2));
    painter.drawText(QRect(8, -1, 64, 32), Qt::AlignCenter, m_qsTopText);

    QFont nameFont = m_Font;
    nameFont.setPixelSize(NamePixelSize());
    painter.setFont(nameFont);
    painter.setPen(QPen(textColor, 2));
    painter.drawText(QRect(8, 37, 64, 32), Qt::AlignCenter, m_qsName);

    if (!bChecked) {
        painter.setPen(QPen(m_bSelected ? QColor(QStringLiteral("#A40000")) : kGrey, 2));
        painter.drawPath(body);
        // Linked both ways cannot be shown with one band: the right one wins.
        if (m_bLinkedRight)
            painter.fillRect(QRect(r.right() - 7, r.top(), 4, r.height()), kBlack);
        else if (m_bLinkedLeft)
            painter.fillRect(QRect(r.left() + 5, r.top(), 4, r.height()), kBlack);
    }

    if (!m_qsBadgeText.isEmpty()) {
        QColor badgePen = kGrey;
        if (bChecked)
            badgePen = kWhite;
        else if (!m_qsColor.isEmpty())
            badgePen = kGrey;
        else if (IsSetAndNotBlack(m_qsBadgeColor) || IsSetAndNotBlack(m_qsOwnColor))
            badgePen = kBlack;
        QFont badgeFont = m_Font;
        badgeFont.setBold(true);
        badgeFont.setPixelSize(BadgePixelSize());
        painter.setFont(badgeFont);
        painter.setPen(QPen(badgePen, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(BadgeFrame(), 1, 1);
        painter.drawText(QRect(8, 26, 64, 16), Qt::AlignCenter, m_qsBadgeText);
    }

    if (m_bEqOn)
        DrawMark(painter, 10, 10, EqMarkColor());
    if (m_bDynamicsOn)
        DrawMark(painter, 60, 10, DynamicsMarkColor());
}

} // namespace UI_Components
