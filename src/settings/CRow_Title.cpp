#include "settings/CRow_Title.h"

#include "settings/CClassRow_Properties.h"
#include "widgets/QScrollText.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace Navigator::SettingsRows {

namespace {

CClassRow_Properties* TitleStyle()
{
    return CClassRow_Properties::Instance(QStringLiteral("CRow_Title"));
}

// The collapse box's side and its room at the right end.
constexpr int kBoxSide = 44;
constexpr int kBoxRoom = 54;

} // namespace

CRow_Title::CRow_Title(const QString& qsText, bool bCollapsible, bool bCollapsed, QWidget* parent)
    : CRowBase(parent),
      m_qsText(qsText.toUpper()),
      m_pScrollText(new UI_Components::QScrollText(this)),
      m_bCollapsible(bCollapsible)
{
    m_bIsTitle = true;
    m_bCollapsed = bCollapsed;
    resize(100, TitleStyle()->Height());
    m_pScrollText->setColor(TitleStyle()->TextColor());
    m_pScrollText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pScrollText->setFont(TitleStyle()->Font());
    m_pScrollText->setText(m_qsText);
    m_pScrollText->show();
    ConnectIfPresent(this, "signalUpdateLayout()", parent, "slotUpdateLayout()");
}

void CRow_Title::setCollapsed(bool bCollapsed)
{
    if (m_bCollapsible)
        m_bCollapsed = bCollapsed;
}

QRect CRow_Title::CollapseSquare() const
{
    return QRect(width() - height(), 0, height(), height());
}

void CRow_Title::resizeEvent(QResizeEvent* event)
{
    CRowBase::resizeEvent(event);
    const int iTextXPos = TitleStyle()->TextXPos();
    int iWidth = width();
    // A title too narrow for its box keeps an empty text area rather than a
    // negative one.
    if (m_bCollapsible)
        iWidth = std::max(0, width() - 3 * iTextXPos - kBoxRoom);
    m_pScrollText->setGeometry(iTextXPos, 0, iWidth, height());
}

void CRow_Title::paintEvent(QPaintEvent* /*event*/)
{
    const CClassRow_Properties* pStyle = TitleStyle();
    QPainter painter(this);
    painter.fillRect(rect(), pStyle->BackgroundColor());
    if (m_bCollapsible) {
        const QRect rcBox(width() - pStyle->TextXPos() - kBoxRoom, (height() - kBoxSide) / 2, kBoxSide, kBoxSide);
        QFont font = pStyle->Font();
        font.setPixelSize(static_cast<int>(font.pixelSize() * 1.3));
        painter.setFont(font);
        painter.setPen(pStyle->TextColor());
        painter.drawText(rcBox, Qt::AlignCenter, m_bCollapsed ? QStringLiteral("+") : QStringLiteral("\u2212"));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawRoundedRect(rcBox, 6, 6);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    if (m_bCollapsed) {
        painter.setPen(pStyle->SeparatorColor());
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }
}

void CRow_Title::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_bCollapsible && CollapseSquare().contains(event->pos()))
        m_bCollapsePressed = true;
}

void CRow_Title::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bCollapsePressed)
        return;
    m_bCollapsePressed = false;
    if (!CollapseSquare().contains(event->pos()))
        return;
    m_bCollapsed = !m_bCollapsed;
    emit signalUpdateLayout();
    update();
}

} // namespace Navigator::SettingsRows
