// The EQ screen's response curves against a double-precision evaluation of
// the same analog prototypes, the worked values of the handle placement,
// the sampling of each band type and the merge into the summed curve.

#include "screens/CEqResponseCurves.h"
#include "widgets/MeterLevels.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <string>

namespace {

using Navigator::CEqResponseCurves;
using Navigator::EQBandState;
using Curve = CEqResponseCurves::Curve;

constexpr double kTwoPi = 6.283185307179586476925286766559;
// A width of 800 puts point k at x = k.
constexpr int kWidth = 800;
constexpr int kHeight = 290;
constexpr int kZero = 21 + kHeight / 2;

EQBandState Band(int type, float freq, float gain, float Q = 10.0f, bool bypass = false)
{
    EQBandState band;
    band.type = type;
    band.freq = freq;
    band.gain = gain;
    band.Q = Q;
    band.bypass = bypass;
    return band;
}

// The response in pixels (dB x 8), evaluated in double precision.
double Reference(const EQBandState& band, double w)
{
    using C = std::complex<double>;
    const double w0 = band.freq * kTwoPi;
    const double a = std::pow(10.0, std::fabs(band.gain) / 20.0);
    const bool boost = band.gain >= 0;
    C h(1.0, 0.0);
    switch (band.type) {
    case 0:
    case 4: {
        const C d(w0 * w0 - w * w, std::sqrt(2.0) * w0 * w);
        h = band.type == 0 ? C(-w * w, 0) / d : C(w0 * w0, 0) / d;
        break;
    }
    case 1:
    case 3: {
        const double ws = band.type == 1 ? w0 * a : w0 / a;
        h = boost ? C(ws, w) / C(w0, w) : C(w0, w) / C(ws, w);
        if (band.type == 3)
            h *= boost ? w0 / ws : ws / w0;
        break;
    }
    case 2: {
        const double k = std::pow(10.0, 24.0 / 20.0);
        const double n = w0 * w0 - w * w;
        const double b = w * (w0 / band.Q) * k;
        h = boost ? C(n, b) / C(n, b / a) : C(n, b / a) / C(n, b);
        break;
    }
    default:
        break;
    }
    return 20.0 * std::log10(std::abs(h)) * 8.0;
}

double ReferenceOmega(int k)
{
    return kTwoPi * 20.0 * std::pow(1000.0, (k + 1) / 800.0);
}

// Every point against the double-precision reference at its own k.
void ExpectMatchesReference(const EQBandState& band, const Curve& curve)
{
    ASSERT_FALSE(curve.isEmpty());
    for (const QPointF& point : curve) {
        const int k = static_cast<int>(std::lround(point.x()));
        ASSERT_NEAR(point.x(), k, 1e-3);
        EXPECT_NEAR(point.y(), Reference(band, ReferenceOmega(k)), 0.05)
            << "type " << band.type << " gain " << band.gain << " at k " << k;
    }
}

// A table of one frequency: every sample then lies at exactly that w.
CEqResponseCurves::FrequencyTable Constant(float w)
{
    CEqResponseCurves::FrequencyTable table;
    table.fill(w);
    return table;
}

// A curve's value at x, straight between its points.
double ValueAt(const Curve& curve, double x)
{
    for (int i = 0; i < curve.size(); ++i) {
        if (curve[i].x() == x)
            return curve[i].y();
        if (curve[i].x() > x) {
            const QPointF& a = curve[i - 1];
            const QPointF& b = curve[i];
            return a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
        }
    }
    return curve.last().y();
}

QPoint HandleCentre(const EQBandState& band)
{
    return CEqResponseCurves::Handle(band, 613, kHeight, kZero).center();
}

TEST(EqResponseCurves, FrequencyTableRunsFromAbout20HzTo20kHz)
{
    const auto table = CEqResponseCurves::MakeFrequencyTable();
    EXPECT_NEAR(table.front() / kTwoPi, 20.17, 0.01);
    EXPECT_NEAR(table.back() / kTwoPi, 20000.0, 20000.0 * 1e-3);
    for (int k = 0; k < CEqResponseCurves::kPoints; k += 37)
        EXPECT_NEAR(table[static_cast<std::size_t>(k)], ReferenceOmega(k), ReferenceOmega(k) * 1e-4);
}

TEST(EqResponseCurves, EveryTypeFollowsTheDoublePrecisionReference)
{
    const auto table = CEqResponseCurves::MakeFrequencyTable();
    const EQBandState bands[] = {
        Band(0, 1000, 0),    Band(4, 250, 0),       Band(0, 20, 5),       Band(4, 20000, -5),
        Band(1, 100, 6),     Band(1, 300, -9),      Band(3, 5000, 12),    Band(3, 8000, -4.5f),
        Band(2, 1000, 12),   Band(2, 63, -15, 2),   Band(2, 12000, 3, 50), Band(2, 500, -24, 1),
        Band(2, 1000, 0.1f), Band(1, 1000, 0.0f),
    };
    for (const EQBandState& band : bands)
        ExpectMatchesReference(band, CEqResponseCurves::BandCurve(band, table, kWidth));
}

TEST(EqResponseCurves, WorkedValuesAtTheCentreFrequency)
{
    const float w0 = static_cast<float>(1000.0 * kTwoPi);
    // A low cut is 3 dB down at its corner: 20 log10(1/sqrt 2) x 8.
    for (const QPointF& point : CEqResponseCurves::BandCurve(Band(0, 1000, 0), Constant(w0), kWidth))
        EXPECT_NEAR(point.y(), -24.08, 0.01);
    // A peak reaches its gain at its centre, boost and cut alike.
    for (float gain : {12.0f, -7.5f})
        for (const QPointF& point : CEqResponseCurves::BandCurve(Band(2, 1000, gain), Constant(w0), kWidth))
            EXPECT_NEAR(point.y(), gain * 8.0, 0.01);
    // A peak of gain 0 is flat on the zero line, its handle too.
    const auto table = CEqResponseCurves::MakeFrequencyTable();
    for (const QPointF& point : CEqResponseCurves::BandCurve(Band(2, 1000, 0), table, kWidth))
        EXPECT_NEAR(point.y(), 0.0, 1e-3);
    EXPECT_EQ(HandleCentre(Band(2, 1000, 0)).y(), kZero);
}

TEST(EqResponseCurves, HandlesSitAboveTheBoostAndStayInsideTheArea)
{
    struct Case {
        EQBandState band;
        int above; // pixels above the zero line
    } const cases[] = {
        {Band(2, 1000, 12), 128},  // 96 + 32
        {Band(2, 1000, 15), 72},   // 152 would come within 14 px of the edge
        {Band(2, 1000, -12), -128},
        {Band(2, 1000, -15), -72},
        {Band(1, 1000, 6), 63},    // 6 x 8 x 0.9 + 20 = 63.2
        {Band(3, 1000, -6), -63},
        {Band(0, 1000, 12), 0},    // cuts stay on the zero line
        {Band(4, 1000, -12), 0},
        {Band(7, 1000, 12), 0},    // unknown types too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HandleCentre(c.band).y(), kZero - c.above) << "type " << c.band.type << " gain " << c.band.gain;
        EXPECT_EQ(CEqResponseCurves::Handle(c.band, 613, kHeight, kZero).size(), QSize(28, 28));
    }
    EXPECT_EQ(HandleCentre(Band(2, 20, 0)).x(), 0);
    EXPECT_EQ(HandleCentre(Band(2, 20000, 0)).x(), 613);
}

TEST(EqResponseCurves, CutsAndShelvesTake81PointsAndPeaksAreDenseNearTheirCentre)
{
    const auto table = CEqResponseCurves::MakeFrequencyTable();
    for (int type : {0, 1, 3, 4}) {
        const Curve curve = CEqResponseCurves::BandCurve(Band(type, 1000, 6), table, kWidth);
        ASSERT_EQ(curve.size(), 81) << "type " << type;
        EXPECT_DOUBLE_EQ(curve[80].x(), 799.0);
        EXPECT_DOUBLE_EQ(curve[79].x(), 790.0);
    }
    EXPECT_TRUE(CEqResponseCurves::BandCurve(Band(7, 1000, 6), table, kWidth).isEmpty());

    const float f0 = 1000.0f;
    const Curve peak = CEqResponseCurves::BandCurve(Band(2, f0, 6), table, kWidth);
    EXPECT_DOUBLE_EQ(peak.first().x(), 0.0);
    EXPECT_DOUBLE_EQ(peak.last().x(), 799.0);
    for (int i = 0; i + 1 < peak.size(); ++i) {
        const int k = static_cast<int>(std::lround(peak[i].x()));
        const int step = static_cast<int>(std::lround(peak[i + 1].x())) - k;
        const double ratio = f0 * kTwoPi / table[static_cast<std::size_t>(k)];
        const int expected = (ratio > 0.5 && ratio < 2) ? 1 : (ratio > 0.25 && ratio < 4) ? 8 : 20;
        if (k + expected >= 800) {
            EXPECT_EQ(k + step, 799);
        } else {
            EXPECT_EQ(step, expected) << "after k " << k;
        }
    }
}

TEST(EqResponseCurves, SumInterpolatesBetweenSparseAndDensePointsAndLeavesTheLastOut)
{
    const auto table = CEqResponseCurves::MakeFrequencyTable();
    const std::vector<EQBandState> bands{Band(2, 1000, 9), Band(1, 200, -6)};
    const QVector<Curve> curves{CEqResponseCurves::BandCurve(bands[0], table, kWidth),
                                CEqResponseCurves::BandCurve(bands[1], table, kWidth)};
    const Curve sum = CEqResponseCurves::Sum(curves, bands);
    ASSERT_FALSE(sum.isEmpty());
    EXPECT_DOUBLE_EQ(sum.first().x(), 0.0);
    EXPECT_LT(sum.last().x(), 799.0);
    // Every x of either curve but the common last one, in order.
    QVector<double> xs;
    for (const Curve& curve : curves)
        for (const QPointF& point : curve)
            if (point.x() < 799.0 && !xs.contains(point.x()))
                xs.append(point.x());
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(sum.size(), xs.size());
    for (int i = 0; i < sum.size(); ++i) {
        EXPECT_DOUBLE_EQ(sum[i].x(), xs[i]);
        EXPECT_NEAR(sum[i].y(), ValueAt(curves[0], xs[i]) + ValueAt(curves[1], xs[i]), 1e-9) << "x " << xs[i];
    }
}

TEST(EqResponseCurves, BypassedBandsAndBandsBeyondTwelveAddNothingToTheSum)
{
    const auto table = CEqResponseCurves::MakeFrequencyTable();
    std::vector<EQBandState> bands;
    for (int i = 0; i < 13; ++i)
        bands.push_back(Band(2, 50.0f * (i + 1), 3.0f));
    QVector<Curve> curves;
    for (const EQBandState& band : bands)
        curves.append(CEqResponseCurves::BandCurve(band, table, kWidth));
    const Curve all = CEqResponseCurves::Sum(curves, bands);
    const Curve first12 = CEqResponseCurves::Sum(curves.mid(0, 12), {bands.begin(), bands.begin() + 12});
    EXPECT_EQ(all, first12);

    // A bypassed band keeps its place in the merge but adds 0.
    std::vector<EQBandState> bypassed{Band(2, 1000, 6), Band(2, 4000, 6, 10, true)};
    const QVector<Curve> two{CEqResponseCurves::BandCurve(bypassed[0], table, kWidth),
                             CEqResponseCurves::BandCurve(bypassed[1], table, kWidth)};
    const Curve sum = CEqResponseCurves::Sum(two, bypassed);
    for (const QPointF& point : two[0])
        if (point.x() < 799.0) {
            const auto it = std::find_if(sum.begin(), sum.end(), [&](const QPointF& p) { return p.x() == point.x(); });
            ASSERT_NE(it, sum.end());
            EXPECT_DOUBLE_EQ(it->y(), point.y());
        }
    // A band of an unknown type takes no part at all.
    std::vector<EQBandState> unknown{Band(2, 1000, 6), Band(7, 4000, 6)};
    const QVector<Curve> withUnknown{two[0], CEqResponseCurves::BandCurve(unknown[1], table, kWidth)};
    EXPECT_EQ(CEqResponseCurves::Sum(withUnknown, unknown), CEqResponseCurves::Sum({two[0]}, {unknown[0]}));
}

TEST(EqResponseCurves, ValuesFromOutsideAreClampedForDrawingOnly)
{
    const auto table = CEqResponseCurves::MakeFrequencyTable();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const EQBandState odd[] = {Band(2, 0, 6), Band(2, -50, 6), Band(2, nan, 6), Band(2, 1000, 6, 0),
                               Band(2, 1000, 6, -3), Band(2, 1000, nan), Band(1, 1e9f, inf), Band(3, 100, -inf),
                               Band(0, inf, 0), Band(2, 1000, 1e30f, nan)};
    for (const EQBandState& band : odd) {
        for (const QPointF& point : CEqResponseCurves::BandCurve(band, table, 613))
            ASSERT_TRUE(std::isfinite(point.x()) && std::isfinite(point.y()))
                << "freq " << band.freq << " gain " << band.gain << " Q " << band.Q;
        const QRect handle = CEqResponseCurves::Handle(band, 613, kHeight, kZero);
        EXPECT_GE(handle.center().x(), 0);
        EXPECT_LE(handle.center().x(), 613);
        EXPECT_LE(std::abs(handle.center().y() - kZero), kHeight / 2);
    }
    // The same as the clamped value would draw.
    EXPECT_EQ(CEqResponseCurves::BandCurve(Band(2, 5, 6), table, 613),
              CEqResponseCurves::BandCurve(Band(2, 20, 6), table, 613));
    EXPECT_EQ(CEqResponseCurves::BandCurve(Band(2, 1000, 6, 0.2f), table, 613),
              CEqResponseCurves::BandCurve(Band(2, 1000, 6, 1), table, 613));
}

TEST(EqResponseCurves, InfinitiesDrawAtTheNearerEndAndOnlyNaNReadsAsZero)
{
    const auto table = CEqResponseCurves::MakeFrequencyTable();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float maxGain = -UI_Components::kMeterFloorDb;
    // An infinite Q draws as the largest finite one.
    const float maxQ = std::numeric_limits<float>::max();
    struct Case {
        const char* pszName;
        float freq, gain, Q;
        // What it draws as.
        float drawnFreq, drawnGain, drawnQ;
    } const cases[] = {
        {"freq +inf", inf, 6, 3, 20000, 6, 3},
        {"freq -inf", -inf, 6, 3, 20, 6, 3},
        {"freq NaN", nan, 6, 3, 20, 6, 3}, // 0, below the axis
        {"gain +inf", 1000, inf, 3, 1000, maxGain, 3},
        {"gain -inf", 1000, -inf, 3, 1000, -maxGain, 3},
        {"gain NaN", 1000, nan, 3, 1000, 0, 3},
        {"Q +inf", 1000, 6, inf, 1000, 6, maxQ},
        {"Q -inf", 1000, 6, -inf, 1000, 6, 1},
        {"Q NaN", 1000, 6, nan, 1000, 6, 1},
        {"Q +inf, gain +inf", 1000, inf, inf, 1000, maxGain, maxQ},
        {"Q +inf, gain -inf", 1000, -inf, inf, 1000, -maxGain, maxQ},
        {"Q +inf, freq +inf, gain -inf", inf, -inf, inf, 20000, -maxGain, maxQ},
    };
    for (int type = 0; type <= 4; ++type) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.pszName) + ", type " + std::to_string(type));
            const EQBandState odd = Band(type, c.freq, c.gain, c.Q);
            const EQBandState drawn = Band(type, c.drawnFreq, c.drawnGain, c.drawnQ);
            const Curve curve = CEqResponseCurves::BandCurve(odd, table, 613);
            ASSERT_FALSE(curve.isEmpty());
            for (const QPointF& point : curve)
                ASSERT_TRUE(std::isfinite(point.x()) && std::isfinite(point.y())) << "at x " << point.x();
            const Curve expected = CEqResponseCurves::BandCurve(drawn, table, 613);
            ASSERT_EQ(curve.size(), expected.size());
            for (int i = 0; i < curve.size(); ++i)
                ASSERT_EQ(curve[i], expected[i]) << "point " << i << " at x " << expected[i].x();
            EXPECT_EQ(CEqResponseCurves::Handle(odd, 613, kHeight, kZero),
                      CEqResponseCurves::Handle(drawn, 613, kHeight, kZero));
        }
    }
    EXPECT_EQ(HandleCentre(Band(2, inf, 0)).x(), 613);
    EXPECT_EQ(HandleCentre(Band(2, -inf, 0)).x(), 0);
}

TEST(EqResponseCurves, OnlyDirtyBandsAreRecomputedUntilTheCountOrAreaChanges)
{
    CEqResponseCurves curves;
    std::vector<EQBandState> bands{Band(2, 100, 6), Band(2, 1000, 6)};
    EXPECT_TRUE(curves.Update(bands, 613, kHeight, kZero));
    EXPECT_FALSE(bands[0].dirty || bands[1].dirty);
    EXPECT_FALSE(curves.Update(bands, 613, kHeight, kZero));

    // A change the screen did not flag stays as it was drawn.
    bands[0].gain = -6;
    EXPECT_FALSE(curves.Update(bands, 613, kHeight, kZero));
    EXPECT_GT(curves.Curves()[0][40].y(), 0.0);
    bands[1].dirty = true;
    EXPECT_TRUE(curves.Update(bands, 613, kHeight, kZero));
    EXPECT_GT(curves.Curves()[0][40].y(), 0.0);
    // A new count redraws everything.
    bands.push_back(Band(0, 50, 0));
    EXPECT_TRUE(curves.Update(bands, 613, kHeight, kZero));
    EXPECT_LT(curves.Curves()[0][40].y(), 0.0);
    EXPECT_EQ(curves.Handles().size(), 3);
}

TEST(EqResponseCurves, BypassedBandsKeepTheirHandleButHaveNoFill)
{
    CEqResponseCurves curves;
    std::vector<EQBandState> bands{Band(2, 1000, 12, 2, true)};
    const QRect area(0, 21, 613, kHeight);
    curves.Update(bands, area.width(), area.height(), kZero);
    const QVector<QColor> colours{QColor(243, 147, 8)};
    const CEqResponseCurves::Look look{QColor(32, 32, 32), QColor(192, 192, 192), {}};
    const auto render = [&](bool bypass) {
        bands[0].bypass = bypass;
        QImage image(613, 21 + kHeight, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        curves.Paint(painter, area, kZero, bands, colours, -1, look);
        return image;
    };
    const int x = static_cast<int>(613 * std::log(1000.0 / 20.0) / std::log(1000.0));
    // Half-way up the peak, away from the handle and the summed line.
    const QPoint inside(x + 3, kZero - 30);
    EXPECT_NE(render(false).pixelColor(inside), QColor(Qt::black));
    const QImage bypassed = render(true);
    EXPECT_EQ(bypassed.pixelColor(inside), QColor(Qt::black));
    // The handle ring is still drawn.
    const QRect handle = curves.Handles()[0];
    bool bRing = false;
    for (int dx = -14; dx <= 14; ++dx)
        bRing |= bypassed.pixelColor(handle.center().x() + dx, handle.center().y()) != QColor(Qt::black);
    EXPECT_TRUE(bRing);
}

} // namespace
