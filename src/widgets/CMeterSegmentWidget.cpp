#include "widgets/CMeterSegmentWidget.h"

#include "widgets/CMeterSegmentWidget_Properties.h"
#include "widgets/MeterScale.h"

#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <array>

namespace UI_Components {

namespace {

// The rows above the first LED: the clip strip.
constexpr int kSegmentTop = 6;
constexpr float kBarFloorDb = -72.0f;

struct TypeLayout {
    int nLeds;
    int nLedsAboveZero;
};

TypeLayout LayoutOf(int iType)
{
    switch (iType) {
    case 0:
        return {31, 1};
    case 1:
        return {33, 3};
    case 2:
        return {36, 6};
    default:
        // 18 + 6 + 6 LEDs from 0 dB down, none above.
        return {30, 0};
    }
}

int SegmentOf(int nHeight)
{
    return std::max(0, static_cast<int>(static_cast<float>(nHeight) / 16.0f));
}

} // namespace

CMeterSegmentWidget::CMeterSegmentWidget(int type, int iUserId, bool bClickable, QWidget* parent)
    : CMeterWidgetBase(iUserId, bClickable, parent)
    , m_iType(type)
    , m_nLeds(LayoutOf(type).nLeds)
    , m_nLedsAboveZero(LayoutOf(type).nLedsAboveZero)
    , m_nScaleSteps(type == 0 ? 5 : 6)
{
    setStyleSheet(QStringLiteral("margin: 30;"));
    setGeometry(0, 0, 9, 100);
    setFocusPolicy(Qt::NoFocus);
    m_nSegment = SegmentOf(height());
    m_nHotRow = SegmentLawRow(GetHotLevel(), m_nSegment);
    m_nAlignmentRow = SegmentLawRow(GetAlignmentLevel(), m_nSegment);
    CMeterSegmentWidget_Properties::Instance();
}

void CMeterSegmentWidget::SetHotLevel(float fDb)
{
    CMeterWidgetBase::SetHotLevel(fDb);
    m_nHotRow = SegmentLawRow(fDb, m_nSegment);
}

void CMeterSegmentWidget::SetAlignmentLevel(float fDb)
{
    CMeterWidgetBase::SetAlignmentLevel(fDb);
    m_nAlignmentRow = SegmentLawRow(fDb, m_nSegment);
}

void CMeterSegmentWidget::SetScaleMode(bool bBar)
{
    m_bBar = bBar;
    m_nSegment = SegmentOf(height());
    // The threshold rows are rows of the same law, so they follow the new
    // segment height too.
    m_nHotRow = SegmentLawRow(GetHotLevel(), m_nSegment);
    m_nAlignmentRow = SegmentLawRow(GetAlignmentLevel(), m_nSegment);
    update();
}

// Derived from the height whenever asked, so that it is right even before a
// hidden meter has received its resize event.
CMeterSegmentWidget::LedLayout CMeterSegmentWidget::GetLedLayout() const
{
    LedLayout layout{};
    layout.nPitch = (height() - kSegmentTop) / m_nLeds;
    layout.nGap = std::max(layout.nPitch / 3, 1);
    layout.nRow0 = kSegmentTop + m_nLedsAboveZero * layout.nPitch;
    layout.nRow18 = layout.nRow0 + 18 * layout.nPitch;
    layout.nRow36 = layout.nRow18 + 6 * layout.nPitch;
    layout.nRow72 = layout.nRow36 + 6 * layout.nPitch;
    return layout;
}

int CMeterSegmentWidget::LedRow(float fDb) const
{
    return LedRow(fDb, GetLedLayout());
}

int CMeterSegmentWidget::LedRow(float fDb, const LedLayout& layout) const
{
    const int nPitch = layout.nPitch;
    const double x = fDb;
    // Levels far above the top all light every LED; holding them here keeps
    // the row arithmetic in range.
    const int a = std::min(TruncateRow(x < 0.0 ? x - 0.9 : x), 2 * m_nLeds);
    const int nFirst = kSegmentTop + nPitch;
    int nRow;
    if (a >= 0)
        nRow = layout.nRow0 - (a / 2) * nPitch;
    else if (a >= -18)
        nRow = layout.nRow18 - (a + 18) * nPitch;
    else if (a >= -36)
        nRow = layout.nRow36 - ((a + 36) / 3) * nPitch;
    else if (a >= -72)
        nRow = layout.nRow72 - ((a + 72) / 6) * nPitch;
    else
        return std::max(height(), nFirst);
    return std::max(nRow, nFirst);
}

void CMeterSegmentWidget::paintEvent(QPaintEvent*)
{
    StepShownLevel();
    QPainter painter(this);
    if (m_bBar)
        PaintBar(painter);
    else
        PaintLeds(painter);
}

void CMeterSegmentWidget::PaintLeds(QPainter& painter) const
{
    const auto* p = CMeterSegmentWidget_Properties::Instance();
    const int nWidth = width();
    const int nBottom = height();
    const LedLayout layout = GetLedLayout();
    const int nPitch = layout.nPitch;
    painter.fillRect(rect(), p->m_backgroundColor);

    // The dotted scale lines: one pixel in three, from the left edge, as a
    // one-pixel dotted pen draws them, but set as points in one call, which
    // costs a fraction of stroking each dashed line.
    QVarLengthArray<QPoint, 128> dots;
    auto dotLine = [&](int y) {
        for (int x = 0; x < nWidth; x += 3)
            dots.append(QPoint(x, y));
    };
    dotLine(kSegmentTop);
    for (int k = 0; k <= m_nScaleSteps; ++k)
        dotLine(layout.nRow0 + k * 6 * nPitch);
    painter.setPen(QPen(p->m_scaleColor, 1));
    painter.drawPoints(dots.constData(), dots.size());

    // A meter too short for its LEDs has no pitch: stepping down by it would
    // never reach the bottom, so it lights nothing.
    if (nPitch > 0) {
        const int nHotRow = LedRow(GetHotLevel(), layout);
        const int nAlignmentRow = LedRow(GetAlignmentLevel(), layout);
        const int nLedHeight = nPitch - layout.nGap;
        const int nLedOffset = -nPitch + layout.nGap + 1;
        for (int nRow = LedRow(GetShownLevel(), layout); nRow < nBottom; nRow += nPitch) {
            const QColor& color = nRow <= nHotRow         ? p->m_barHotColor
                                  : nRow <= nAlignmentRow ? p->m_barHighColor
                                                          : p->m_barLowColor;
            painter.fillRect(0, nRow + nLedOffset, nWidth, nLedHeight, color);
        }
        const float fHold = GetHoldLevel();
        const int nHoldRow = LedRow(fHold, layout);
        if (m_bHoldShown && nHoldRow < nBottom)
            painter.fillRect(0, nHoldRow + nLedOffset, nWidth, nLedHeight,
                             fHold >= GetHotLevel() ? p->m_barHotColor : p->m_barHoldColor);
    }

    if (IsOverload())
        painter.fillRect(0, 0, nWidth, 7, p->m_overloadColor);
    else if (IsClip())
        painter.fillRect(0, 0, nWidth, 7, p->m_clipColor);
}

void CMeterSegmentWidget::SetHoldShown(bool bShown)
{
    if (m_bHoldShown == bShown)
        return;
    m_bHoldShown = bShown;
    update();
}

void CMeterSegmentWidget::PaintBar(QPainter& painter) const
{
    const BarColors colors = MusicBarColors(*CMeterSegmentWidget_Properties::Instance());
    const float fShown = GetShownLevel();
    std::optional<int> barRow;
    if (fShown >= kBarFloorDb)
        barRow = std::max(SegmentLawRow(fShown, m_nSegment), m_nSegment);
    const float fHold = HoldMarkerLevel();
    // Below the bottom, a marker is not seen.
    const int nHoldRow = !m_bHoldShown || fHold == kMeterFloorDb ? height() : SegmentLawRow(fHold, m_nSegment);
    PaintScaledBar(painter, colors, m_bBorder, barRow, m_nHotRow, m_nAlignmentRow, nHoldRow);
}

void CMeterSegmentWidget::PaintScale(QWidget* target, const QRect& rect, const QColor& background, bool bLeftTicks,
                                     bool bRightTicks) const
{
    if (!IsScaleTarget(target))
        return;
    const auto* p = CMeterSegmentWidget_Properties::Instance();
    QPainter painter(target);
    painter.fillRect(rect, background);
    painter.setPen(p->m_scaleColor);
    painter.setFont(p->m_scaleFont);
    const LedLayout layout = GetLedLayout();
    const int nSix = 6 * layout.nPitch;
    const int nLeft = rect.left();
    const int nTop = rect.top();
    const int nWidth = rect.width();
    if (m_iType == 2 || m_iType == 1)
        painter.drawText(QRect(nLeft, nTop, nWidth, nSix), Qt::AlignHCenter | Qt::AlignTop,
                         m_iType == 2 ? QStringLiteral("12") : QStringLiteral("6"));
    static const std::array<const char*, 5> kLabels = {"0", "-6", "-12", "-18", "-36"};
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        const int nCentre = nTop + layout.nRow0 + static_cast<int>(i) * nSix;
        painter.drawText(QRect(nLeft, nCentre - nSix / 2, nWidth, nSix), Qt::AlignCenter,
                         QString::fromLatin1(kLabels[i]));
    }
    painter.drawText(QRect(nLeft, nTop + layout.nRow72 - 3 * layout.nPitch + 4, nWidth, 3 * layout.nPitch),
                     Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("-72"));

    const int nTic = p->m_scaleTicWidth;
    if (nTic <= 0)
        return;
    auto tick = [&](int y) {
        if (bLeftTicks)
            painter.drawLine(nLeft, y, nLeft + nTic - 1, y);
        if (bRightTicks)
            painter.drawLine(rect.right() - nTic + 1, y, rect.right(), y);
    };
    if (m_iType == 1 || m_iType == 2)
        tick(nTop + kSegmentTop);
    for (int k = 0; k <= m_nScaleSteps; ++k)
        tick(nTop + layout.nRow0 + k * nSix);
}

void CMeterSegmentWidget::PaintDeltaScale(const QRect& rect, QWidget* target)
{
    PaintMusicScale(target, *CMeterSegmentWidget_Properties::Instance(), rect, rect.height() / 16,
                    {{0, "0", false},
                     {2, nullptr, true},
                     {3, "6", true},
                     {5, nullptr, true},
                     {6, "12", true},
                     {8, nullptr, true},
                     {9, "18", true},
                     {11, nullptr, true},
                     {12, "36", true},
                     {14, nullptr, true},
                     {15, "72", true}});
}

} // namespace UI_Components
