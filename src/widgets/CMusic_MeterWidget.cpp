#include "widgets/CMusic_MeterWidget.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "widgets/CMusic_MeterWidget_Properties.h"

#include <QPainter>

#include <algorithm>

namespace UI_Components {

namespace {

// The top of the bar: +6 dB and above.
constexpr int kMeterTopRow = 31;
// Pixels per dB below -30 dB: 120/43 as a float, used in double arithmetic.
constexpr double kLowSlope = 2.7906975746154785;

} // namespace

CMusic_MeterWidget::CMusic_MeterWidget(int iUserId, bool bClickable, bool bBorder, int iZoneMode, QWidget* parent)
    : CMeterWidgetBase(iUserId, bClickable, parent)
    , m_iZoneMode(iZoneMode)
    , m_bBorder(bBorder)
    , m_nHotRow(LevelToRow(GetHotLevel()))
    , m_nAlignmentRow(LevelToRow(GetAlignmentLevel()))
{
    CMusic_MeterWidget_Properties::Instance();
}

void CMusic_MeterWidget::SetHotLevel(float fDb)
{
    CMeterWidgetBase::SetHotLevel(fDb);
    m_nHotRow = LevelToRow(fDb);
}

void CMusic_MeterWidget::SetAlignmentLevel(float fDb)
{
    CMeterWidgetBase::SetAlignmentLevel(fDb);
    m_nAlignmentRow = LevelToRow(fDb);
}

int CMusic_MeterWidget::LevelToRow(float fDb)
{
    if (fDb >= 6.0f)
        return kMeterTopRow;
    const double x = fDb;
    double row;
    if (fDb > -6.0f)
        row = (6.0 - x) * 12.0 + 31.0;
    else if (fDb > -18.0f)
        row = 175.0 - (x + 6.0) * 6.0;
    else if (fDb > -30.0f)
        row = 248.0 - (x + 18.0) * 3.0;
    else
        row = 284.0 - (x + 30.0) * kLowSlope;
    return TruncateRow(row);
}

void CMusic_MeterWidget::ResetPeaks(const QVector<CMusic_MeterWidget*>& meters)
{
    for (CMusic_MeterWidget* pMeter : meters) {
        if (!pMeter)
            continue;
        pMeter->m_fPeakLevel = kMeterFloorDb;
        pMeter->m_bClipLatched = false;
        pMeter->update();
    }
}

void CMusic_MeterWidget::ApplyVuMeterSettings(const QVector<CMusic_MeterWidget*>& meters, const JsonValue& vumeter)
{
    auto forEach = [&meters](auto fn) {
        for (CMusic_MeterWidget* pMeter : meters)
            if (pMeter)
                fn(*pMeter);
    };
    if (JsonHasMember(vumeter, "level_hot")) {
        const float fDb = DbFromDouble(JsonToDouble(JsonFindMember(vumeter, "level_hot")));
        forEach([fDb](CMusic_MeterWidget& meter) { meter.SetHotLevel(fDb); });
    }
    if (JsonHasMember(vumeter, "level_alignment")) {
        const float fDb = DbFromDouble(JsonToDouble(JsonFindMember(vumeter, "level_alignment")));
        forEach([fDb](CMusic_MeterWidget& meter) { meter.SetAlignmentLevel(fDb); });
    }
    if (JsonHasMember(vumeter, "update_period") && JsonHasMember(vumeter, "decay_integration_time")) {
        const auto uPeriod = static_cast<unsigned int>(JsonReadInt32(JsonFindMember(vumeter, "update_period")));
        const auto uTime = static_cast<unsigned int>(JsonReadInt32(JsonFindMember(vumeter, "decay_integration_time")));
        forEach([uPeriod, uTime](CMusic_MeterWidget& meter) { meter.SetDecay(uPeriod, uTime); });
    }
    if (JsonHasMember(vumeter, "peak_hold")) {
        const bool bPeakHold = JsonToBool(JsonFindMember(vumeter, "peak_hold"));
        forEach([bPeakHold](CMusic_MeterWidget& meter) { meter.m_bPeakHold = bPeakHold; });
    }
}

void CMusic_MeterWidget::UpdateLevels(const QVector<CMusic_MeterWidget*>& meters, const QVector<int>& offsets,
                                      const JsonValue& meterObject)
{
    const JsonValue& levels = JsonFindMember(meterObject, "levels");
    // Looked up for its console report when missing; the meters show no
    // device hold.
    JsonFindMember(meterObject, "levels_hold");
    if (!levels.IsArray())
        return;
    const int nCount = std::min(meters.size(), static_cast<int>(levels.Size()));
    for (int i = 0; i < nCount; ++i) {
        const int nOffset = i < offsets.size() ? offsets[i] : (offsets.isEmpty() ? 0 : offsets.last());
        const float fDb = static_cast<float>(static_cast<double>(LevelToDb(JsonReadUint32(levels[i]))) +
                                             static_cast<double>(nOffset) / 10.0);
        if (meters[i])
            meters[i]->SetLevel(fDb);
    }
}

const QColor& CMusic_MeterWidget::RoleColor(const QColor& plain, const QColor& disabled, const QColor& muted) const
{
    if (m_bMuted)
        return muted;
    return isEnabled() ? plain : disabled;
}

const QColor& CMusic_MeterWidget::HoldMarkerColor(int nRow) const
{
    const auto* p = CMusic_MeterWidget_Properties::Instance();
    return BandColor(nRow, m_nHotRow, m_nAlignmentRow,
                     RoleColor(p->m_signalHotColor, p->m_signalHotColor_disabled, p->m_signalHotColor_Muted),
                     RoleColor(p->m_signalHighColor, p->m_signalHighColor_disabled, p->m_signalHighColor_Muted),
                     RoleColor(p->m_signalLowColor, p->m_signalLowColor_disabled, p->m_signalLowColor_Muted));
}

void CMusic_MeterWidget::paintEvent(QPaintEvent*)
{
    StepShownLevel();
    const auto* p = CMusic_MeterWidget_Properties::Instance();
    const QColor& noSignal = isEnabled() ? p->m_noSignalColor : p->m_noSignalColor_disabled;
    const QColor& clip = RoleColor(p->m_clipColor, p->m_clipColor_disabled, p->m_clipColor_Muted);
    const int nWidth = width();
    const int nInner = InnerWidth(m_bBorder);
    const float fShown = GetShownLevel();

    QPainter painter(this);
    painter.fillRect(nWidth - 1, 0, 1, 5, noSignal);
    painter.setPen(p->m_borderColor);
    if (m_bBorder)
        painter.drawLine(nWidth - 1, 0, nWidth - 1, height());

    if (fShown >= kMeterFloorDb) {
        const QColor& hot = RoleColor(p->m_signalHotColor, p->m_signalHotColor_disabled, p->m_signalHotColor_Muted);
        const QColor* pZone = m_iZoneMode == 0 ? &hot : m_iZoneMode == 1 ? &clip : nullptr;
        PaintBands(painter, nInner, std::max(LevelToRow(fShown), kMeterTopRow), m_nHotRow, m_nAlignmentRow, noSignal,
                   pZone, RoleColor(p->m_signalHighColor, p->m_signalHighColor_disabled, p->m_signalHighColor_Muted),
                   RoleColor(p->m_signalLowColor, p->m_signalLowColor_disabled, p->m_signalLowColor_Muted));
    } else {
        painter.fillRect(0, 0, nInner, height(), noSignal);
    }

    int nHoldRow;
    if (m_bPeakHold)
        nHoldRow = m_fPeakLevel == kMeterFloorDb ? height() : LevelToRow(m_fPeakLevel);
    else
        nHoldRow = LevelToRow(GetHoldLevel());
    painter.fillRect(0, nHoldRow, nWidth, 2, HoldMarkerColor(nHoldRow));

    // The clip indicator, rows 5 to 16.
    const QRect clipArea(0, 5, nWidth, 12);
    if (fShown > 0.0f) {
        painter.fillRect(clipArea, clip);
        if (m_bClipLatch)
            m_bClipLatched = true;
    }
    if (m_bClipLatched)
        painter.fillRect(clipArea, clip);
    else
        painter.fillRect(0, 5, nWidth - 1, 12, noSignal);
}

} // namespace UI_Components
