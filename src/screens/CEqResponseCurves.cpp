#include "CEqResponseCurves.h"

#include "widgets/MeterLevels.h"
#include "widgets/PositionLaws.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace Navigator {

namespace {

using Complex = std::complex<float>;

constexpr double kTwoPi = 6.283185307179586476925286766559;
constexpr float kMinFreq = 20.0f;
constexpr float kMaxFreq = 20000.0f;
// Above this an amplitude of 10^(g/20) leaves the float range in the peak's
// products; the meter floor's magnitude is more than any display needs.
constexpr float kMaxDisplayGain = -UI_Components::kMeterFloorDb;

// Q has no upper bound of its own; an infinite Q draws as the largest
// finite one, the limit of ever narrower peaks, and keeps the peak's
// products finite.
constexpr float kMaxDisplayQ = std::numeric_limits<float>::max();

// NaN has no place on any scale and reads as 0; infinities are clamped to
// the nearer end like any other value out of range.
float NanToZero(float value)
{
    return std::isnan(value) ? 0.0f : value;
}

double CurveX(int iWidth, int k)
{
    return static_cast<double>(static_cast<float>(iWidth) * (static_cast<float>(k) / 800.0f));
}

double PixelsOf(const Complex& h)
{
    return 20.0 * std::log10(static_cast<double>(std::abs(h))) * static_cast<double>(CEqResponseCurves::kPixelsPerDb);
}

// Cuts and shelves: every tenth point and the last.
template <typename Response>
void SampleSparse(const CEqResponseCurves::FrequencyTable& w, int iWidth, CEqResponseCurves::Curve& curve,
                  Response response)
{
    curve.reserve(81);
    for (int k = 0; k < CEqResponseCurves::kPoints; k += 10)
        curve.append(QPointF(CurveX(iWidth, k), PixelsOf(response(w[static_cast<std::size_t>(k)]))));
    const int last = CEqResponseCurves::kPoints - 1;
    curve.append(QPointF(CurveX(iWidth, last), PixelsOf(response(w[static_cast<std::size_t>(last)]))));
}

} // namespace

CEqResponseCurves::CEqResponseCurves() : m_Frequencies(MakeFrequencyTable()) {}

CEqResponseCurves::FrequencyTable CEqResponseCurves::MakeFrequencyTable()
{
    FrequencyTable table{};
    const float r = static_cast<float>(std::pow(1000.0, 0.00125));
    float d = 20.0f;
    for (float& w : table) {
        d = d * r;
        w = static_cast<float>(static_cast<double>(d) * kTwoPi);
    }
    return table;
}

float CEqResponseCurves::DisplayFreq(float freq)
{
    return std::clamp(NanToZero(freq), kMinFreq, kMaxFreq);
}

float CEqResponseCurves::DisplayQ(float Q)
{
    return std::clamp(NanToZero(Q), 1.0f, kMaxDisplayQ);
}

float CEqResponseCurves::DisplayGain(float gain)
{
    return std::clamp(NanToZero(gain), -kMaxDisplayGain, kMaxDisplayGain);
}

CEqResponseCurves::Curve CEqResponseCurves::BandCurve(const EQBandState& band, const FrequencyTable& w, int iWidth)
{
    Curve curve;
    const float w0 = static_cast<float>(static_cast<double>(DisplayFreq(band.freq)) * kTwoPi);
    const float gain = DisplayGain(band.gain);
    const float a = UI_Components::DbToGain(std::fabs(gain), 1.0f);
    switch (band.type) {
    case kEqLowCut:
    case kEqHighCut: {
        const float sqrt2 = std::sqrt(2.0f);
        const bool bHighPass = band.type == kEqLowCut;
        SampleSparse(w, iWidth, curve, [w0, sqrt2, bHighPass](float omega) {
            const Complex d(w0 * w0 - omega * omega, sqrt2 * w0 * omega);
            return bHighPass ? Complex(-omega * omega, 0.0f) / d : Complex(w0 * w0, 0.0f) / d;
        });
        break;
    }
    case kEqLowShelf:
    case kEqHighShelf: {
        const bool bLow = band.type == kEqLowShelf;
        const float ws = bLow ? w0 * a : w0 / a;
        const bool bBoost = gain >= 0.0f;
        const float scale = bLow ? 1.0f : (bBoost ? w0 / ws : ws / w0);
        SampleSparse(w, iWidth, curve, [w0, ws, bBoost, scale](float omega) {
            const Complex h = bBoost ? Complex(ws, omega) / Complex(w0, omega) : Complex(w0, omega) / Complex(ws, omega);
            return h * scale;
        });
        break;
    }
    case kEqPeak: {
        const float q = DisplayQ(band.Q);
        const float k24 = UI_Components::DbToGain(24.0f, 1.0f);
        const bool bBoost = gain >= 0.0f;
        curve.reserve(kPoints);
        int k = 0;
        for (;;) {
            const float omega = w[static_cast<std::size_t>(k)];
            const float n = w0 * w0 - omega * omega;
            const float b = omega * (w0 / q) * k24;
            const Complex h = bBoost ? Complex(n, b) / Complex(n, b / a) : Complex(n, b / a) / Complex(n, b);
            curve.append(QPointF(CurveX(iWidth, k), PixelsOf(h)));
            if (k == kPoints - 1)
                break;
            // Dense within an octave of the centre, sparse far from it.
            const float ratio = w0 / omega;
            const int step = (ratio > 0.5f && ratio < 2.0f) ? 1 : (ratio > 0.25f && ratio < 4.0f) ? 8 : 20;
            k = k + step >= kPoints ? kPoints - 1 : k + step;
        }
        break;
    }
    default:
        break;
    }
    return curve;
}

QRect CEqResponseCurves::Handle(const EQBandState& band, int iWidth, int iHeight, int iZeroLine)
{
    const int x =
        static_cast<int>(static_cast<float>(iWidth) * UI_Components::LogAxisPosition(DisplayFreq(band.freq), kMinFreq,
                                                                                        kMaxFreq));
    float v = DisplayGain(band.gain) * kPixelsPerDb;
    float d = 0.0f;
    if (band.type == kEqLowShelf || band.type == kEqHighShelf) {
        v = v * 0.9f;
        d = 20.0f;
    } else if (band.type == kEqPeak) {
        d = 32.0f;
    } else {
        v = 0.0f;
    }
    const int half = iHeight / 2;
    if (v > 0.0f) {
        v = v + d;
        if (v + 14.0f > static_cast<float>(half))
            v = static_cast<float>(iHeight * 0.25);
    } else if (v < 0.0f) {
        v = v - d;
        if (static_cast<float>(-half) > v - 14.0f)
            v = static_cast<float>(-iHeight * 0.25);
    }
    QRect handle(0, 0, kHandleSize, kHandleSize);
    handle.moveCenter(QPoint(x, iZeroLine - static_cast<int>(v)));
    return handle;
}

CEqResponseCurves::Curve CEqResponseCurves::Sum(const QVector<Curve>& curves, const std::vector<EQBandState>& bands)
{
    struct Part {
        const Curve* pCurve;
        bool bAdds;
        int iCursor;
    };
    std::vector<Part> parts;
    const int n = std::min<int>({curves.size(), static_cast<int>(bands.size()), kSummedBands});
    for (int i = 0; i < n; ++i)
        if (!curves[i].isEmpty())
            parts.push_back({&curves[i], !bands[static_cast<std::size_t>(i)].bypass, 0});

    Curve sum;
    for (;;) {
        bool bActive = false;
        double x = 0.0;
        for (const Part& part : parts) {
            if (part.iCursor >= part.pCurve->size() - 1)
                continue;
            const double px = (*part.pCurve)[part.iCursor].x();
            x = bActive ? std::min(x, px) : px;
            bActive = true;
        }
        if (!bActive)
            break;
        double y = 0.0;
        for (const Part& part : parts) {
            if (!part.bAdds)
                continue;
            const QPointF& at = (*part.pCurve)[part.iCursor];
            if (at.x() == x || part.iCursor == 0) {
                y += at.y();
            } else {
                const QPointF& before = (*part.pCurve)[part.iCursor - 1];
                y += before.y() + (at.y() - before.y()) * (x - before.x()) / (at.x() - before.x());
            }
        }
        sum.append(QPointF(x, y));
        for (Part& part : parts)
            if (part.iCursor < part.pCurve->size() - 1 && (*part.pCurve)[part.iCursor].x() == x)
                ++part.iCursor;
    }
    return sum;
}

bool CEqResponseCurves::Update(std::vector<EQBandState>& bands, int iWidth, int iHeight, int iZeroLine)
{
    const int n = static_cast<int>(bands.size());
    const bool bAll = n != m_Curves.size() || iWidth != m_iWidth || iHeight != m_iHeight || iZeroLine != m_iZeroLine;
    m_Curves.resize(n);
    m_Handles.resize(n);
    m_iWidth = iWidth;
    m_iHeight = iHeight;
    m_iZeroLine = iZeroLine;
    bool bAny = false;
    for (int i = 0; i < n; ++i) {
        EQBandState& band = bands[static_cast<std::size_t>(i)];
        if (!band.dirty && !bAll)
            continue;
        m_Curves[i] = BandCurve(band, m_Frequencies, iWidth);
        m_Handles[i] = Handle(band, iWidth, iHeight, iZeroLine);
        band.dirty = false;
        bAny = true;
    }
    if (bAny || bAll)
        m_Sum = Sum(m_Curves, bands);
    return bAny;
}

void CEqResponseCurves::Paint(QPainter& painter, const QRect& curveRect, int iZeroLine,
                              const std::vector<EQBandState>& bands, const QVector<QColor>& colours, int iSelected,
                              const Look& look) const
{
    painter.save();
    painter.setClipRect(curveRect);
    painter.translate(curveRect.left(), 0);

    painter.setPen(QPen(look.grid, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // Qt 5's default pen is non-cosmetic already; the grid's 1 px lines are
    // drawn before antialiasing so they stay sharp.
    QPainterPath grid;
    for (float f : look.gridFrequencies) {
        const double x = curveRect.width() * static_cast<double>(UI_Components::LogAxisPosition(f, kMinFreq, kMaxFreq));
        grid.moveTo(x, curveRect.top());
        grid.lineTo(x, curveRect.bottom());
    }
    painter.drawPath(grid);
    painter.setRenderHint(QPainter::Antialiasing, true);

    painter.setPen(Qt::NoPen);
    const int n = std::min<int>(m_Curves.size(), static_cast<int>(bands.size()));
    for (int i = 0; i < n; ++i) {
        const Curve& curve = m_Curves[i];
        if (curve.size() < 2 || bands[static_cast<std::size_t>(i)].bypass)
            continue;
        QColor fill = colours.value(i);
        fill.setAlpha(64);
        QPainterPath path(QPointF(curve.first().x(), iZeroLine));
        for (const QPointF& point : curve)
            path.lineTo(point.x(), iZeroLine - point.y());
        path.lineTo(curve.last().x(), iZeroLine);
        painter.fillPath(path, fill);
    }

    painter.setPen(QPen(look.sum, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    if (!m_Sum.isEmpty()) {
        QPainterPath path(QPointF(m_Sum.first().x(), iZeroLine - m_Sum.first().y()));
        for (int i = 1; i < m_Sum.size(); ++i)
            path.lineTo(m_Sum[i].x(), iZeroLine - m_Sum[i].y());
        painter.drawPath(path);
    }

    for (int i = 0; i < m_Handles.size(); ++i) {
        painter.setPen(QPen(colours.value(colours.isEmpty() ? 0 : i % colours.size()), 2, Qt::SolidLine, Qt::FlatCap,
                            Qt::MiterJoin));
        painter.drawArc(m_Handles[i], 0, 360 * 16);
    }
    if (iSelected >= 0 && iSelected < m_Handles.size()) {
        const QColor colour = colours.value(iSelected);
        QColor brush = colour;
        brush.setAlpha(128);
        painter.setPen(colour);
        painter.setBrush(brush);
        painter.drawEllipse(m_Handles[iSelected]);
    }
    painter.restore();
}

} // namespace Navigator
