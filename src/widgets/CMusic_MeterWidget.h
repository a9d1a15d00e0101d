#pragma once

// The meter of the music mixer strips, busses and side panels: a bar on a
// piecewise dB-to-row law (12 px/dB around 0 dB, coarser further down), a
// hold marker (the peak since the last reset with peak hold on, else the
// device's hold level), and a clip indicator at the top that latches until
// ResetPeaks.

#include "json/MemoryPoolAllocator.h"
#include "widgets/CMeterWidgetBase.h"

#include <QVector>

namespace UI_Components {

class CMusic_MeterWidget : public CMeterWidgetBase {
    Q_OBJECT

public:
    // iZoneMode: colour of the bar above the hot row; 0 the hot colour, 1 the
    // clip colour, anything else leaves that band unpainted.
    CMusic_MeterWidget(int iUserId, bool bClickable, bool bBorder, int iZoneMode, QWidget* parent);

    void SetHotLevel(float fDb) override;
    void SetAlignmentLevel(float fDb) override;

    // Muted meters paint in the muted colours; set from the strip's mute.
    void SetMuted(bool bMuted) { m_bMuted = bMuted; }
    bool IsMuted() const { return m_bMuted; }
    bool IsClipLatched() const { return m_bClipLatched; }
    int GetHotRow() const { return m_nHotRow; }
    int GetAlignmentRow() const { return m_nAlignmentRow; }

    // The pixel row of a level, from the top.
    static int LevelToRow(float fDb);

    // Peaks back to the floor and the clip indicators off.
    static void ResetPeaks(const QVector<CMusic_MeterWidget*>& meters);

    // The device's meter settings object: "level_hot", "level_alignment",
    // "update_period" with "decay_integration_time", "peak_hold"; an absent
    // member leaves that setting alone.
    static void ApplyVuMeterSettings(const QVector<CMusic_MeterWidget*>& meters, const JsonValue& vumeter);

    // Meter i shows "levels"[i] in dB plus its offset in tenths of a dB. The
    // strips pass one offset for all their meters: a meter beyond the end of
    // the list takes the last offset (0 for an empty list).
    static void UpdateLevels(const QVector<CMusic_MeterWidget*>& meters, const QVector<int>& offsets,
                             const JsonValue& meterObject);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    const QColor& RoleColor(const QColor& plain, const QColor& disabled, const QColor& muted) const;
    const QColor& HoldMarkerColor(int nRow) const;

    int m_iZoneMode;
    bool m_bBorder;
    int m_nHotRow;
    int m_nAlignmentRow;
    bool m_bMuted = false;
    bool m_bClipLatch = true;
    bool m_bClipLatched = false;
};

} // namespace UI_Components
