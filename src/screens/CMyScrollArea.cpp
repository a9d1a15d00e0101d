#include "screens/CMyScrollArea.h"

#include "screens/CDeviceModulesWidgetBase.h"
#include "screens/PeeringScroll.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace Navigator::Quarna_PeeringWidget_private {

CMyScrollArea::CMyScrollArea(QWidget* parent) : QWidget(parent), m_pScrollArea(new QScrollArea(this))
{
    SetUpPeeringScrollArea(m_pScrollArea, this, CDeviceModulesWidgetBase::kRowHeight, true);
}

CMyScrollArea::~CMyScrollArea() = default;

void CMyScrollArea::SetContent(QWidget* pTable)
{
    m_pScrollArea->setWidget(pTable);
    m_bScrollNeeded = height() < pTable->height();
    const int iWidth = width() - (m_bScrollNeeded ? PeeringBarWidth() : 0);
    pTable->resize(iWidth, pTable->height());
    m_pScrollArea->resize(iWidth, height());
    update();
}

void CMyScrollArea::slotSetScrollPosition(int iPos)
{
    m_pScrollArea->verticalScrollBar()->setValue(iPos);
}

void CMyScrollArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintPeeringScroll(painter, this, m_pScrollArea);
}

void CMyScrollArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_pScrollArea->widget())
        m_pScrollArea->resize(size());
}

} // namespace Navigator::Quarna_PeeringWidget_private
