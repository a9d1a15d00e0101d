#pragma once

// An LED meter of 30 to 36 LEDs with its scale painter: 2 dB LEDs above
// 0 dB (1, 3 or 6 of them by type), then 18 LEDs of 1 dB, 6 of 3 dB and 6 of
// 6 dB down to -72 dB. Switched to scale mode it draws a bar on the
// 16-segment law instead, in the music colours, with PaintDeltaScale as its
// scale.
//
// In LED mode the meter first fills itself with the holder's background, so
// that LEDs that went out are cleared while the widget stays opaque.

#include "widgets/CMeterWidgetBase.h"

class QRect;

namespace UI_Components {

class CMeterSegmentWidget : public CMeterWidgetBase {
    Q_OBJECT

public:
    // type 0: 31 LEDs, 1: 33, 2: 36; any other type 30, none above 0 dB.
    CMeterSegmentWidget(int type, int iUserId, bool bClickable, QWidget* parent);

    void SetHotLevel(float fDb) override;
    void SetAlignmentLevel(float fDb) override;

    // Bar drawing on the segment law, laid out on the current height: call
    // it after the geometry is set.
    void SetScaleMode(bool bBar);
    void SetBorder(bool bBorder) { m_bBorder = bBorder; }
    // The hold LED (the hold marker in bar mode) is drawn only while set,
    // as it is from the start; the screens follow the device's "peak_hold"
    // with it.
    void SetHoldShown(bool bShown);
    bool IsHoldShown() const { return m_bHoldShown; }

    // LED geometry, which follows the current height: the pitch of the
    // LEDs, the gap between them, and the rows of 0, -18, -36 and -72 dB.
    struct LedLayout {
        int nPitch;
        int nGap;
        int nRow0;
        int nRow18;
        int nRow36;
        int nRow72;
    };
    LedLayout GetLedLayout() const;
    int GetType() const { return m_iType; }
    int GetLedCount() const { return m_nLeds; }
    // The bottom row of the LED that a level lights last.
    int LedRow(float fDb) const;

    // Segment-law rows of the bar drawing.
    bool IsScaleMode() const { return m_bBar; }
    int GetSegment() const { return m_nSegment; }
    int GetHotRow() const { return m_nHotRow; }
    int GetAlignmentRow() const { return m_nAlignmentRow; }

    // This meter's LED scale (labels and ticks at its rows) into a rectangle
    // of the target, from the target's paint event.
    void PaintScale(QWidget* target, const QRect& rect, const QColor& background, bool bLeftTicks,
                    bool bRightTicks) const;
    // The scale of the segment law.
    static void PaintDeltaScale(const QRect& rect, QWidget* target);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    int LedRow(float fDb, const LedLayout& layout) const;
    void PaintLeds(QPainter& painter) const;
    void PaintBar(QPainter& painter) const;

    int m_iType;
    int m_nLeds;
    int m_nLedsAboveZero;
    int m_nScaleSteps;
    bool m_bBar = false;
    int m_nSegment;
    int m_nHotRow;
    int m_nAlignmentRow;
    bool m_bBorder = false;
    bool m_bHoldShown = true;
};

} // namespace UI_Components
