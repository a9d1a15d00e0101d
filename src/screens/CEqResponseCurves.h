#pragma once

// The drawing engine of the EQ screen: the magnitude response of an analog
// filter per band (evaluated in single-precision complex arithmetic at
// s = jw on a fixed logarithmic axis from 20 Hz to 20 kHz), the response of
// the whole equaliser, a round handle per band, and the painting of the
// curve area at 8 pixels per dB around the zero line.
//
// A curve's x counts pixels from the curve area's left edge and its y is an
// offset above the zero line; handles have curve x and screen rows.
//
// Values from outside are clamped for drawing only (frequency to
// 20..20000 Hz, Q to at least 1 and at most the largest finite float, gain
// to the meter floor's range, NaN read as 0 first; infinities go to the
// nearer end), so that stored or remote values never yield infinite or
// undefined coordinates; the band records keep what the engine holds.

#include "EQBandState.h"

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QVector>

#include <array>
#include <vector>

class QPainter;

namespace Navigator {

class CEqResponseCurves {
public:
    static constexpr int kPoints = 800;
    static constexpr int kHandleSize = 28;
    // Only the first bands enter the summed curve.
    static constexpr int kSummedBands = 12;
    static constexpr float kPixelsPerDb = 8.0f;

    using Curve = QVector<QPointF>;
    using FrequencyTable = std::array<float, kPoints>;

    CEqResponseCurves();

    // w(k) = 2 pi 20 1000^((k + 1) / 800), built by repeated single-precision
    // multiplication as the device does.
    static FrequencyTable MakeFrequencyTable();
    const FrequencyTable& Frequencies() const { return m_Frequencies; }

    // The band's response on a curve area of that width; empty for types
    // outside 0..4.
    static Curve BandCurve(const EQBandState& band, const FrequencyTable& frequencies, int iWidth);
    // The handle rectangle on a curve area of that size and zero line.
    static QRect Handle(const EQBandState& band, int iWidth, int iHeight, int iZeroLine);
    // The merge of the first 12 non-empty curves along x, linear between
    // points; bypassed bands add nothing but keep their place. The common
    // last x is not appended.
    static Curve Sum(const QVector<Curve>& curves, const std::vector<EQBandState>& bands);

    // The display value of a band member read from outside.
    static float DisplayFreq(float freq);
    static float DisplayQ(float Q);
    static float DisplayGain(float gain);

    // Recomputes the curves and handles of the dirty bands (all of them
    // after a change of the band count or of the area), then the sum when
    // one was recomputed; clears the dirty flags. True when anything was
    // recomputed.
    bool Update(std::vector<EQBandState>& bands, int iWidth, int iHeight, int iZeroLine);
    // Forces every band to be recomputed at the next Update.
    void Invalidate() { m_iWidth = -1; }

    const QVector<Curve>& Curves() const { return m_Curves; }
    const Curve& Summed() const { return m_Sum; }
    const QVector<QRect>& Handles() const { return m_Handles; }

    struct Look {
        QColor grid;
        QColor sum;
        QVector<float> gridFrequencies;
    };
    // Paints grid, fills, summed curve, handles and the selected band into
    // the curve rectangle (screen coordinates).
    void Paint(QPainter& painter, const QRect& curveRect, int iZeroLine, const std::vector<EQBandState>& bands,
               const QVector<QColor>& colours, int iSelected, const Look& look) const;

private:
    FrequencyTable m_Frequencies;
    QVector<Curve> m_Curves;
    Curve m_Sum;
    QVector<QRect> m_Handles;
    int m_iWidth = -1;
    int m_iHeight = -1;
    int m_iZeroLine = -1;
};

} // namespace Navigator
