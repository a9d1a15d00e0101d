#pragma once

// The base of every level meter: the level and hold level in dB, the colour
// thresholds, the fall-back of the shown level, the clip and overload flags
// that owners set from the device, and an optional click.
//
// The shown level falls only when the meter repaints, and every SetLevel
// schedules a repaint, so the fall-back rate follows the rate at which levels
// arrive: the decay step is in dB per repaint.
//
// A clickable meter watches the whole application: a left release anywhere
// in its rectangle, widened by the click margin on both sides, emits
// signalClicked, and presses and releases there are taken from whatever
// widget lies under them. Narrow meters stay easy to hit that way.

#include "widgets/MeterLevels.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QPainter;

namespace UI_Components {

class CMeterBarStyleHolder;

class CMeterWidgetBase : public QWidget {
    Q_OBJECT

public:
    CMeterWidgetBase(int iUserId, bool bClickable, QWidget* parent);

    virtual void SetHotLevel(float fDb);
    virtual void SetAlignmentLevel(float fDb);
    virtual void SetLowLevel(float fDb);

    // updatePeriod: ms between meter updates; decayIntegrationTime: ms per
    // dB. A time of 0 makes the shown level follow the level at once.
    void SetDecay(unsigned int updatePeriod, unsigned int decayIntegrationTime);

    void SetLevel(float fDb);
    void SetHoldLevel(float fDb);

    // Set by owners from the device's clip bits; they take effect on the next
    // repaint.
    void SetClip(bool bClip) { m_bClip = bClip; }
    void SetOverload(bool bOverload) { m_bOverload = bOverload; }
    void SetClickMargin(int nPixels) { m_nClickMargin = nPixels; }

    int GetUserId() const { return m_iUserId; }
    bool IsClickable() const { return m_bClickable; }
    int GetClickMargin() const { return m_nClickMargin; }
    bool IsClip() const { return m_bClip; }
    bool IsOverload() const { return m_bOverload; }
    float GetLevel() const { return m_fLevel; }
    float GetShownLevel() const { return m_fShownLevel; }
    float GetHoldLevel() const { return m_fHoldLevel; }
    float GetPeakLevel() const { return m_fPeakLevel; }
    bool IsPeakHold() const { return m_bPeakHold; }
    float GetHotLevel() const { return m_fHotLevel; }
    float GetAlignmentLevel() const { return m_fAlignmentLevel; }
    float GetLowLevel() const { return m_fLowLevel; }
    unsigned int GetDecayTime() const { return m_uDecayTime; }
    float GetDecayStep() const { return m_fDecayStep; }

signals:
    void signalClicked(int iUserId);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    // Presses and releases on a meter stay with it.
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

    // The first step of every repaint: the shown level falls by at most the
    // decay step and rises at once; with peak hold the peak follows it.
    void StepShownLevel();

    // The level the hold marker shows: the peak with peak hold on, else the
    // hold level.
    float HoldMarkerLevel() const { return m_bPeakHold ? m_fPeakLevel : m_fHoldLevel; }

    // The width left of the border column.
    int InnerWidth(bool bBorder) const { return bBorder ? width() - 1 : width(); }

    // The colour bands of a bar whose top is row nBarRow: no signal above it
    // (inner width), then down to the hot row the zone colour (none leaves
    // that band unpainted), down to the alignment row the high colour and to
    // the bottom the low colour, those three across the whole width.
    void PaintBands(QPainter& painter, int nInnerWidth, int nBarRow, int nHotRow, int nAlignmentRow,
                    const QColor& noSignal, const QColor* pZone, const QColor& high, const QColor& low) const;

    // The colour of a hold marker at a row, by the same bands.
    static const QColor& BandColor(int nRow, int nHotRow, int nAlignmentRow, const QColor& hot, const QColor& high,
                                   const QColor& low);

    struct BarColors {
        QColor noSignal, low, high, hot, clip, overload, border;
    };
    // The colours whose property names begin with "Music".
    static BarColors MusicBarColors(const CMeterBarStyleHolder& style);
    // The bar drawing of the scalable meter and of the segment meter's bar
    // mode: border, bands from the bar row (none: no signal at all), the
    // hold marker, and above 0 dB the overload or clip strip on top.
    void PaintScaledBar(QPainter& painter, const BarColors& colors, bool bBorder, std::optional<int> barRow,
                        int nHotRow, int nAlignmentRow, int nHoldRow) const;

    bool m_bPeakHold = false;
    float m_fPeakLevel = kMeterFloorDb;

private:
    int m_iUserId;
    bool m_bClickable;
    int m_nClickMargin = 0;
    float m_fLevel = kMeterFloorDb;
    float m_fShownLevel = kMeterFloorDb;
    bool m_bClip = false;
    bool m_bOverload = false;
    float m_fHoldLevel = kMeterFloorDb;
    float m_fHotLevel = -0.2f;
    float m_fAlignmentLevel = -18.0f;
    float m_fLowLevel = kMeterFloorDb;
    unsigned int m_uDecayTime = 25;
    float m_fDecayStep = 144.5f;
};

} // namespace UI_Components
