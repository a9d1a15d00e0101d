// Gain controls painted offscreen (raster, QWidget::render into a QImage):
//
// - a strip's gain gauge of 70 x 71 px repainted at a new position;
// - a dynamics fader drag move: the move event and the repaint it causes;
//
// each against filling the widget's rectangle once with QPainter into the
// same picture (the raster floor), measured in the same run.

#include "widgets/CDynFaderWidget.h"
#include "widgets/CGainWidget.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>


namespace {

using UI_Components::CDynFaderWidget;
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

void BM_DynFaderDragMove(benchmark::State& state)
{
    CDynFaderWidget fader(0, 70, 303, -1200, 0, 1, true, nullptr, nullptr);
    QImage image = PictureOf(fader);
    const QPoint press(35, 17);
    QMouseEvent down(QEvent::MouseButtonPress, press, fader.mapToGlobal(press), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&fader, &down);
    int nStep = 0;
    for (auto _ : state) {
        // Up and down the whole travel, one row per move.
        const int y = 17 + (nStep < 272 ? nStep : 544 - nStep);
        nStep = (nStep + 1) % 544;
        const QPoint at(35, y);
        QMouseEvent move(QEvent::MouseMove, at, fader.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&fader, &move);
        fader.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DynFaderDragMove)->Unit(benchmark::kMicrosecond);

void BM_DynFaderRasterFloor(benchmark::State& state)
{
    CDynFaderWidget fader(0, 70, 303, -1200, 0, 1, true, nullptr, nullptr);
    RunFloor(state, fader);
}
BENCHMARK(BM_DynFaderRasterFloor)->Unit(benchmark::kMicrosecond);

} // namespace
