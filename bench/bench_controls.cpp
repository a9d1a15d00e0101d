// Gain controls painted offscreen (raster, QWidget::render into a QImage):
//
// - a strip's gain gauge of 70 x 71 px repainted at a new position;
// - a strip fader and a dynamics fader drag move: the move event and the
//   repaint it causes;
//
// each against filling the widget's rectangle once with QPainter into the
// same picture (the raster floor), measured in the same run.

#include "widgets/CDynFaderWidget.h"
#include "widgets/CFaderWidget.h"
#include "widgets/CGainWidget.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>


namespace {

using UI_Components::CDynFaderWidget;
using UI_Components::CFaderWidget;
using UI_Components::CGainWidget;

QImage PictureOf(QWidget& widget)
{
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.show();
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

void RunFloor(benchmark::State& state, QWidget& widget)
{
    QImage image = PictureOf(widget);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(widget.rect(), QColor(0x0A, 0x0A, 0x0A));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_GaugeRepaint(benchmark::State& state)
{
    CGainWidget gauge(0, -1, -1445, 60, 5, QStringLiteral("%-2.1f"), nullptr, true, true);
    gauge.resize(70, 71);
    gauge.SetRingColor(QColor(0xA9, 0xA9, 0xA9));
    gauge.SetBackgroundColor(Qt::black);
    gauge.SetText(QStringLiteral("-12.5"), 1.0f);
    QImage image = PictureOf(gauge);
    int nStep = 0;
    for (auto _ : state) {
        gauge.SetPosition(static_cast<float>(nStep++ % 101) / 100.0f);
        gauge.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GaugeRepaint)->Unit(benchmark::kMicrosecond);

void BM_GaugeRasterFloor(benchmark::State& state)
{
    CGainWidget gauge(0, -1, -1445, 60, 5, QStringLiteral("%-2.1f"), nullptr, true, true);
    gauge.resize(70, 71);
    RunFloor(state, gauge);
}
BENCHMARK(BM_GaugeRasterFloor)->Unit(benchmark::kMicrosecond);

// Up and down the whole travel, one row per move.
int TravelRow(int& nStep, int nTop, int nRows)
{
    const int y = nTop + (nStep < nRows ? nStep : 2 * nRows - nStep);
    nStep = (nStep + 1) % (2 * nRows);
    return y;
}

void DragMoves(benchmark::State& state, QWidget& widget, int nTop, int nRows)
{
    QImage image = PictureOf(widget);
    const QPoint press(35, nTop);
    QMouseEvent down(QEvent::MouseButtonPress, press, widget.mapToGlobal(press), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &down);
    int nStep = 0;
    for (auto _ : state) {
        const QPoint at(35, TravelRow(nStep, nTop, nRows));
        QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &move);
        widget.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_FaderDragMove(benchmark::State& state)
{
    CFaderWidget fader(0, -1445, 60, 1, "%-2.1f", nullptr, nullptr);
    fader.resize(80, 420);
    fader.slotSetGain(60);
    DragMoves(state, fader, 37, 372);
}
BENCHMARK(BM_FaderDragMove)->Unit(benchmark::kMicrosecond);

void BM_FaderRasterFloor(benchmark::State& state)
{
    CFaderWidget fader(0, -1445, 60, 1, "%-2.1f", nullptr, nullptr);
    fader.resize(80, 420);
    RunFloor(state, fader);
}
BENCHMARK(BM_FaderRasterFloor)->Unit(benchmark::kMicrosecond);

void BM_DynFaderDragMove(benchmark::State& state)
{
    CDynFaderWidget fader(0, 70, 303, -1200, 0, 1, true, nullptr, nullptr);
    fader.slotSetGain(0);
    DragMoves(state, fader, 17, 272);
}
BENCHMARK(BM_DynFaderDragMove)->Unit(benchmark::kMicrosecond);

void BM_DynFaderRasterFloor(benchmark::State& state)
{
    CDynFaderWidget fader(0, 70, 303, -1200, 0, 1, true, nullptr, nullptr);
    RunFloor(state, fader);
}
BENCHMARK(BM_DynFaderRasterFloor)->Unit(benchmark::kMicrosecond);

} // namespace
