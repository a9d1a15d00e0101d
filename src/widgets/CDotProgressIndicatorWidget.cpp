#include "widgets/CDotProgressIndicatorWidget.h"

#include "widgets/CDotProgressIndicatorWidget_Properties.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace UI_Components {

namespace {

constexpr int kDotsPerRow = 10;
constexpr int kColumnGap = 4;
constexpr int kRowGap = 1;

} // namespace

CDotProgressIndicatorWidget::CDotProgressIndicatorWidget(QWidget* parent)
    : QWidget(parent)
{
    CDotProgressIndicatorWidget_Properties::Instance();
}

CDotProgressIndicatorWidget::~CDotProgressIndicatorWidget() = default;

void CDotProgressIndicatorWidget::SetNbOfPages(unsigned int uPages)
{
    m_uNbOfPages = uPages;
    update();
}

void CDotProgressIndicatorWidget::SetCurrentPage(unsigned int uPage)
{
    m_uCurrentPage = uPage;
    update();
}

QRect CDotProgressIndicatorWidget::DotRect(unsigned int uIndex) const
{
    if (m_uNbOfPages == 0)
        return QRect();
    const int n = static_cast<int>(std::min<unsigned int>(m_uNbOfPages, INT_MAX));
    const int k = std::min(n, kDotsPerRow);
    // Too narrow for the gaps alone: no room for a dot at all.
    const int d = std::max(0, std::min((width() - kColumnGap * k + kColumnGap) / k, height()));
    const int r = (n + kDotsPerRow - 1) / kDotsPerRow;
    const int x0 = (width() - k * (d + kColumnGap) + kColumnGap) / 2;
    const int e = std::max(height() - r * (d + kRowGap) - 1, 0);
    const int y0 = e / 2;
    const int i = static_cast<int>(uIndex % kDotsPerRow);
    const int row = static_cast<int>(uIndex / kDotsPerRow);
    return QRect(x0 + (d + kColumnGap) * i, y0 + (d + kRowGap) * row, d, d);
}

void CDotProgressIndicatorWidget::paintEvent(QPaintEvent*)
{
    const auto* pStyle = CDotProgressIndicatorWidget_Properties::Instance();
    QPainter painter(this);
    painter.fillRect(rect(), pStyle->BackgroundColor());
    if (m_uNbOfPages == 0)
        return;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    for (unsigned int i = 0; i < m_uNbOfPages; ++i) {
        painter.setBrush(i == m_uCurrentPage ? pStyle->DotColorOn() : pStyle->DotColorOff());
        painter.drawEllipse(DotRect(i));
    }
}

void CDotProgressIndicatorWidget::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        m_bPressed = true;
}

void CDotProgressIndicatorWidget::mouseMoveEvent(QMouseEvent* e)
{
    if ((e->buttons() & Qt::LeftButton) && !rect().contains(e->pos()))
        m_bPressed = false;
}

void CDotProgressIndicatorWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const bool bClick = m_bPressed && rect().contains(e->pos());
    m_bPressed = false;
    if (bClick)
        emit signalClicked();
}

} // namespace UI_Components
