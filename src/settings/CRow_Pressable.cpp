#include "settings/CRow_Pressable.h"

#include "settings/CClassRow_Properties.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <utility>

namespace Navigator::SettingsRows {

CRow_Pressable::CRow_Pressable(const QString& qsRowClass, QImage icon, QString qsTitle, QWidget* parent)
    : CRowBase(parent),
      m_pStyle(CClassRow_Properties::Instance(qsRowClass)),
      m_Icon(std::move(icon)),
      m_qsTitle(std::move(qsTitle))
{
    resize(100, m_pStyle->Height());
}

void CRow_Pressable::PaintMore(QPainter& /*painter*/, int /*x*/) {}

void CRow_Pressable::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_bPressed ? m_pStyle->SeparatorColor() : m_pStyle->BackgroundColor());
    painter.setPen(m_pStyle->SeparatorColor());
    painter.drawLine(0, 0, width(), 0);
    int x = m_pStyle->TextXPos();
    if (!m_Icon.isNull() && m_Icon.height() < height()) {
        painter.drawImage(m_pStyle->TextXPos(), (height() - m_Icon.height()) / 2, m_Icon);
        x = m_Icon.width() + 2 * m_pStyle->TextXPos();
    }
    painter.setFont(m_pStyle->Font());
    painter.setPen(m_pStyle->TextColor());
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, m_qsTitle);
    PaintMore(painter, x);
}

void CRow_Pressable::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_bPressed = true;
    repaint();
}

void CRow_Pressable::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bPressed)
        return;
    m_bPressed = false;
    if (rect().contains(event->pos())) {
        // Acting may ask for a confirmation in a loop of its own, during
        // which the page and this row can go.
        QPointer<CRow_Pressable> pSelf(this);
        Act();
        if (!pSelf)
            return;
    }
    update();
}

} // namespace Navigator::SettingsRows
