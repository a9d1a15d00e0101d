#include "widgets/CMeterDeltaWidget.h"

#include <QPainter>

#include <algorithm>

namespace UI_Components {

namespace {

const QColor kEmpty(0x00, 0x00, 0x00);
const QColor kBorder(0x55, 0x55, 0x55);
constexpr float kFloorDb = -72.0f;

} // namespace

CMeterDeltaWidget::CMeterDeltaWidget(int iUserId, int heightPx, int mode, QString colourName, QWidget* parent)
    : CMeterWidgetBase(iUserId, false, parent)
    , m_iMode(mode)
    , m_barColor(colourName)
    , m_nHeight(heightPx)
    , m_nSegment(std::max(0, static_cast<int>(static_cast<float>(heightPx) / 16.0f)))
{
}

void CMeterDeltaWidget::SetMode(int mode)
{
    m_iMode = mode;
    update();
}

void CMeterDeltaWidget::paintEvent(QPaintEvent*)
{
    StepShownLevel();
    const int nWidth = width();
    const int nInner = InnerWidth(m_bBorder);
    const int nBottom = height();
    const float fShown = GetShownLevel();
    const int s = m_nSegment;

    QPainter painter(this);
    if (m_bBorder) {
        painter.setPen(kBorder);
        painter.drawLine(nWidth - 1, 0, nWidth - 1, nBottom);
    }
    if (fShown >= kFloorDb) {
        const int r = LevelToRow(fShown);
        painter.fillRect(0, 0, nInner, s, kEmpty);
        if (m_iMode == 0) {
            const int d = std::min(m_nHeight, r);
            painter.fillRect(0, s, nWidth, d - s, m_barColor);
            painter.fillRect(0, d, nInner, nBottom - d, kEmpty);
        } else {
            const int d = std::max(r, s);
            painter.fillRect(0, 0, nInner, d, kEmpty);
            painter.fillRect(0, d, nWidth, nBottom - d, m_barColor);
        }
    } else {
        painter.fillRect(0, 0, nInner, nBottom, kEmpty);
    }

    const float fHold = HoldMarkerLevel();
    int nHoldRow = fHold <= kFloorDb ? m_nHeight : LevelToRow(fHold);
    nHoldRow = m_iMode == 0 ? std::min(nHoldRow, m_nHeight) : std::max(nHoldRow, s);
    painter.fillRect(0, nHoldRow, nWidth, 2, m_barColor);
}

} // namespace UI_Components
