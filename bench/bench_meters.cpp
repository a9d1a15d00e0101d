// Meter frames painted offscreen (raster, QWidget::render into a QImage):
//
// - the monitor screen's meters: 20 music meters of 9 x 404 px at random
//   levels with peak hold and latching clip;
// - the I/O meters screen: 80 segment meters of type 2, 8 to 18 x 223 px,
//   at random levels with hold LEDs and clip flags;
//
// each against its raster floor measured in the same run: filling the same
// rectangles once with QPainter into the same picture; and against the
// widget floor: as many plain opaque widgets in the same places, each
// filling its rectangle once, rendered the same way, which is what the
// toolkit's painting of that many widgets costs before any meter draws
// anything. And one meter
// document of 100 channels decoded and applied to 100 meters without paint
// (parse, path lookup, level conversion, SetLevel) against parsing it.

#include "json/Json.h"
#include "widgets/CMeterSegmentWidget.h"
#include "widgets/CMusic_MeterWidget.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

using UI_Components::CMeterSegmentWidget;
using UI_Components::CMeterWidgetBase;
using UI_Components::CMusic_MeterWidget;

// Levels for a run of frames, fixed by the seed so that runs compare.
std::vector<float> RandomLevels(std::size_t nCount, float fLow, float fHigh)
{
    std::mt19937 rng(4711);
    std::uniform_real_distribution<float> dist(fLow, fHigh);
    std::vector<float> levels(nCount);
    for (float& fLevel : levels)
        fLevel = dist(rng);
    return levels;
}

struct MeterFrame {
    QWidget frame;
    std::vector<CMeterWidgetBase*> meters;
    QImage image;

    void Show(const QSize& size)
    {
        frame.setAttribute(Qt::WA_DontShowOnScreen);
        frame.resize(size);
        frame.show();
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
    }

    void Render() { frame.render(&image, QPoint(), QRegion(), QWidget::DrawChildren); }
};

void MakeMonitorFrame(MeterFrame& f)
{
    QVector<CMusic_MeterWidget*> meters;
    for (int i = 0; i < 20; ++i) {
        // Strips in pairs, the last of each with its border.
        auto* pMeter = new CMusic_MeterWidget(i, false, i % 2 == 1, 0, &f.frame);
        pMeter->setGeometry(i * 12, 0, 9, 404);
        meters.append(pMeter);
        f.meters.push_back(pMeter);
    }
    JsonDocument settings;
    JsonParse(settings, R"({"level_hot": -0.2, "level_alignment": -18, "update_period": 50,)"
                        R"( "decay_integration_time": 25, "peak_hold": true})");
    CMusic_MeterWidget::ApplyVuMeterSettings(meters, settings);
    f.Show(QSize(20 * 12, 404));
}

void MakeIoFrame(MeterFrame& f)
{
    // Four rows of 20 meters, widths 8 to 18.
    for (int i = 0; i < 80; ++i) {
        auto* pMeter = new CMeterSegmentWidget(2, i, false, &f.frame);
        pMeter->setGeometry((i % 20) * 20, (i / 20) * 230, 8 + i % 11, 223);
        pMeter->SetDecay(50, 25);
        pMeter->SetClip(i % 7 == 0);
        pMeter->SetOverload(i % 13 == 0);
        f.meters.push_back(pMeter);
    }
    f.Show(QSize(20 * 20, 4 * 230));
}

void RunFrames(benchmark::State& state, MeterFrame& f, float fLow, float fHigh)
{
    const std::size_t nMeters = f.meters.size();
    const std::vector<float> levels = RandomLevels(nMeters * 64, fLow, fHigh);
    std::size_t nNext = 0;
    for (auto _ : state) {
        for (CMeterWidgetBase* pMeter : f.meters) {
            const float fLevel = levels[nNext++ % levels.size()];
            pMeter->SetLevel(fLevel);
            pMeter->SetHoldLevel(fLevel + 3.0f);
        }
        f.Render();
        benchmark::DoNotOptimize(f.image.constBits());
    }
    state.counters["meters"] = static_cast<double>(nMeters);
}

void RunFloor(benchmark::State& state, MeterFrame& f)
{
    std::vector<QRect> rects;
    for (CMeterWidgetBase* pMeter : f.meters)
        rects.push_back(pMeter->geometry());
    const QColor color(0x00, 0x5a, 0xbf);
    for (auto _ : state) {
        QPainter painter(&f.image);
        for (const QRect& rect : rects)
            painter.fillRect(rect, color);
        painter.end();
        benchmark::DoNotOptimize(f.image.constBits());
    }
}

// An opaque widget that fills itself once: the least a meter could paint.
class CFillWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x00, 0x5a, 0xbf));
    }
};

// The same places as a meter frame, taken by plain widgets.
void RunWidgetFloor(benchmark::State& state, void (*fnMake)(MeterFrame&))
{
    MeterFrame meters;
    fnMake(meters);
    MeterFrame f;
    for (CMeterWidgetBase* pMeter : meters.meters) {
        auto* pWidget = new CFillWidget(&f.frame);
        pWidget->setAttribute(Qt::WA_OpaquePaintEvent);
        pWidget->setGeometry(pMeter->geometry());
    }
    f.Show(meters.frame.size());
    for (auto _ : state) {
        f.Render();
        benchmark::DoNotOptimize(f.image.constBits());
    }
}

// The two screens' frames, each with its random level range.
struct MeterScene {
    const char* pszName;
    void (*fnMake)(MeterFrame&);
    float fLow;
    float fHigh;
};
const MeterScene kScenes[] = {
    {"Monitor", &MakeMonitorFrame, -70.0f, 3.0f},
    {"Io", &MakeIoFrame, -80.0f, 12.0f},
};

bool RegisterFrameBenchmarks()
{
    for (const MeterScene& scene : kScenes) {
        const std::string name = scene.pszName;
        benchmark::RegisterBenchmark((name + "MeterFrame").c_str(), [scene](benchmark::State& state) {
            MeterFrame f;
            scene.fnMake(f);
            RunFrames(state, f, scene.fLow, scene.fHigh);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "RasterFloor").c_str(), [scene](benchmark::State& state) {
            MeterFrame f;
            scene.fnMake(f);
            RunFloor(state, f);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "WidgetFloor").c_str(), [scene](benchmark::State& state) {
            RunWidgetFloor(state, scene.fnMake);
        })->Unit(benchmark::kMicrosecond);
    }
    return true;
}
const bool s_framesRegistered = RegisterFrameBenchmarks();

// One module's meter notification as the device sends it.
const char* const kModulePath = "$._modules[?(@.id==3)][0].state._modules[?(@.id==7)][0]";

std::string MeterDocument()
{
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> dist(0, 65535);
    std::string levels;
    std::string holds;
    std::string clips;
    for (int i = 0; i < 100; ++i) {
        const char* pszComma = i ? "," : "";
        levels += pszComma + std::to_string(dist(rng));
        holds += pszComma + std::to_string(dist(rng));
        clips += pszComma + std::to_string(dist(rng) % 4);
    }
    return std::string(R"({"path": ")") + kModulePath + R"(", "value": {"id": 7, "meters": {"ins": {"levels": [)" +
           levels + R"(], "levels_hold": [)" + holds + R"(], "ov_clips": [)" + clips + R"(], "ov_clips_hold": [)" +
           clips + "]}}}}";
}

void BM_MeterDocumentApply(benchmark::State& state)
{
    const std::string text = MeterDocument();
    const std::string wanted = std::string(kModulePath) + ".meters.ins";
    QWidget frame;
    frame.setAttribute(Qt::WA_DontShowOnScreen);
    QVector<CMusic_MeterWidget*> meters;
    for (int i = 0; i < 100; ++i) {
        meters.append(new CMusic_MeterWidget(i, false, false, 0, &frame));
        meters.back()->setGeometry(i * 10, 0, 9, 404);
    }
    frame.resize(1000, 404);
    frame.show();
    const QVector<int> offsets{0};
    for (auto _ : state) {
        JsonDocument doc;
        JsonParse(doc, text);
        const JsonValue* pIns =
            JsonPathFind(JsonReadString(JsonFindMember(doc, "path")), &JsonFindMember(doc, "value"), wanted);
        if (pIns)
            CMusic_MeterWidget::UpdateLevels(meters, offsets, *pIns);
        benchmark::DoNotOptimize(pIns);
    }
    state.counters["levels"] = meters.front()->GetLevel();
}
BENCHMARK(BM_MeterDocumentApply)->Unit(benchmark::kMicrosecond);

void BM_MeterDocumentParseFloor(benchmark::State& state)
{
    const std::string text = MeterDocument();
    for (auto _ : state) {
        JsonDocument doc;
        JsonParse(doc, text);
        benchmark::DoNotOptimize(doc.IsObject());
    }
}
BENCHMARK(BM_MeterDocumentParseFloor)->Unit(benchmark::kMicrosecond);

} // namespace
