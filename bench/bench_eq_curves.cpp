// The EQ screen's response curves, as an encoder drag on one band costs
// them and as a change of the whole list does:
//
// - recomputing 1 dirty band of 12 (its curve, its handle, the summed
//   curve), and all 12 bands;
// - painting the curve area of the device (613 x 290) with 12 filled bands,
//   the sum and the handles into a picture;
//
// against the raster floor measured in the same run: filling the same
// rectangle once with QPainter into the same picture.

#include "screens/CEqResponseCurves.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using Navigator::CEqResponseCurves;
using Navigator::EQBandState;

constexpr int kWidth = 613;
constexpr int kHeight = 290;
constexpr int kTop = 21;
constexpr int kZero = kTop + kHeight / 2;

// Twelve bands of every type across the axis, as a busy equaliser has them.
std::vector<EQBandState> TwelveBands()
{
    std::vector<EQBandState> bands(12);
    const int types[12] = {0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 4};
    float freq = 30.0f;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        bands[i].type = types[i];
        bands[i].freq = freq;
        bands[i].gain = (i % 2 ? -1.0f : 1.0f) * static_cast<float>(3 + i);
        bands[i].Q = 1.0f + static_cast<float>(i);
        freq *= 1.8f;
    }
    return bands;
}

void BM_RecomputeOneDirtyBand(benchmark::State& state)
{
    CEqResponseCurves curves;
    std::vector<EQBandState> bands = TwelveBands();
    curves.Update(bands, kWidth, kHeight, kZero);
    float gain = 6.0f;
    for (auto _ : state) {
        // A peak in the middle, as the encoder moves it.
        gain = gain > 12.0f ? -12.0f : gain + 0.1f;
        bands[5].gain = gain;
        bands[5].dirty = true;
        curves.Update(bands, kWidth, kHeight, kZero);
        benchmark::DoNotOptimize(curves.Summed().data());
    }
}
BENCHMARK(BM_RecomputeOneDirtyBand);

void BM_RecomputeTwelveDirtyBands(benchmark::State& state)
{
    CEqResponseCurves curves;
    std::vector<EQBandState> bands = TwelveBands();
    for (auto _ : state) {
        for (EQBandState& band : bands)
            band.dirty = true;
        curves.Update(bands, kWidth, kHeight, kZero);
        benchmark::DoNotOptimize(curves.Summed().data());
    }
}
BENCHMARK(BM_RecomputeTwelveDirtyBands);

const QVector<QColor>& Colours()
{
    static const QVector<QColor> colours{
        QColor(243, 147, 8),  QColor(144, 195, 74), QColor(37, 145, 237), QColor(157, 44, 175),
        QColor(241, 74, 66),  QColor(255, 231, 62), QColor(11, 184, 198), QColor(103, 62, 184),
        QColor(254, 192, 16), QColor(88, 177, 84),  QColor(64, 88, 186),  QColor(213, 27, 96)};
    return colours;
}

void BM_PaintCurveArea(benchmark::State& state)
{
    CEqResponseCurves curves;
    std::vector<EQBandState> bands = TwelveBands();
    curves.Update(bands, kWidth, kHeight, kZero);
    const CEqResponseCurves::Look look{QColor(32, 32, 32), QColor(192, 192, 192),
                                       {32, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000}};
    QImage image(kWidth, kTop + kHeight, QImage::Format_ARGB32_Premultiplied);
    const QRect area(0, kTop, kWidth, kHeight);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(area, QColor(10, 10, 10));
        curves.Paint(painter, area, kZero, bands, Colours(), 5, look);
    }
}
BENCHMARK(BM_PaintCurveArea);

void BM_PaintRasterFloor(benchmark::State& state)
{
    QImage image(kWidth, kTop + kHeight, QImage::Format_ARGB32_Premultiplied);
    const QRect area(0, kTop, kWidth, kHeight);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(area, QColor(10, 10, 10));
    }
}
BENCHMARK(BM_PaintRasterFloor);

} // namespace
