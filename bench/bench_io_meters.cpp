// The I/O meters screen's two pages with 400 channels (25 modules of 8
// inputs and 8 outputs each):
//
// - a meter document of module 3's state for all of them, parsed, found
//   and applied to both pages (levels, holds, clip flags, one text per
//   block), against parsing the same document; the same at the most
//   modules a page holds, one input and one output each (the lookup of
//   each block's meters in the document is what grows with the count);
// - both pages painted offscreen (raster, QWidget::render into a QImage)
//   after new levels, against their raster floor measured in the same
//   run: filling the meters' rectangles once with QPainter into the same
//   pictures.

#include "stripsetup/CInputOutputWidget.h"
#include "stripsetup/CInputsOutputsWidget.h"

#include "json/Json.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Defs.h"
#include "shell/ScreenBounds.h"
#include "widgets/CMeterSegmentWidget.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Navigator::IO_MetersWidget_private::CInputOutputWidget;
using Navigator::IO_MetersWidget_private::CInputsOutputsWidget;

constexpr int kModules = 25;
constexpr int kChannels = 8;
constexpr int kModulesAtBound = ScreenBounds::kMaxModulesPerPage;

std::string Configuration(int nModules = kModules, int nChannels = kChannels)
{
    std::string modules;
    const std::string count = std::to_string(nChannels);
    for (int m = 0; m < nModules; ++m) {
        modules += (m ? "," : "") + std::string(R"({"id":)") + std::to_string(1000 + m) +
                   R"(,"type":1,"name":"MODULE )" + std::to_string(m) + R"(","state":{"ios_info":)" +
                   R"({"current_nb_inputs":)" + count + R"(,"current_nb_outputs":)" + count + "}}}";
    }
    return R"({"path":"$","value":{"_modules":[)" + modules + "]}}";
}

// Module 3's state with random levels, holds and clip flags.
std::string MeterState(unsigned int uSeed, int nModules = kModules, int nChannels = kChannels)
{
    std::mt19937 rng(uSeed);
    std::uniform_int_distribution<int> level(0, 65535);
    std::uniform_int_distribution<int> clip(0, 20);
    auto array = [&](auto next) {
        std::string text = "[";
        for (int i = 0; i < nChannels; ++i)
            text += (i ? "," : "") + std::to_string(next());
        return text + "]";
    };
    auto meters = [&] {
        return R"({"levels":)" + array([&] { return level(rng); }) + R"(,"levels_hold":)" +
               array([&] { return level(rng); }) + R"(,"ov_clips":)" +
               array([&] { return std::max(0, clip(rng) - 17); }) + R"(,"ov_clips_hold":)" +
               array([&] { return std::max(0, clip(rng) - 16); }) + "}";
    };
    std::string modules;
    for (int m = 0; m < nModules; ++m)
        modules += (m ? "," : "") + std::string(R"({"id":)") + std::to_string(1000 + m) + R"(,"meters":{"ins":)" +
                   meters() + R"(,"outs":)" + meters() + "}}";
    return R"({"path":"$._modules[?(@.id==3)][0].state","value":{"_modules":[)" + modules + "]}}";
}

// The screen's two pages at their places, filled from the configuration.
struct Pages {
    QWidget screen;
    CInputsOutputsWidget* pInputs;
    CInputsOutputsWidget* pOutputs;
    QImage inputsImage;
    QImage outputsImage;

    explicit Pages(int nModules = kModules, int nChannels = kChannels)
    {
        if (!g_pDefs)
            Quarna_Defs::CreateDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>());
        screen.setAttribute(Qt::WA_DontShowOnScreen);
        screen.resize(800, 448);
        pInputs = new CInputsOutputsWidget(true, &screen);
        pInputs->setGeometry(0, 63, 392, 385);
        pOutputs = new CInputsOutputsWidget(false, &screen);
        pOutputs->setGeometry(448, 63, 352, 385);
        screen.show();
        JsonDocument config;
        JsonParse(config, Configuration(nModules, nChannels));
        pInputs->Fill(config);
        pOutputs->Fill(config);
        inputsImage = QImage(pInputs->size(), QImage::Format_ARGB32_Premultiplied);
        outputsImage = QImage(pOutputs->size(), QImage::Format_ARGB32_Premultiplied);
    }

    void Apply(const std::string& text)
    {
        JsonDocument document;
        JsonParse(document, text);
        const std::string_view path = JsonReadString(JsonFindMember(document, "path"));
        const JsonValue* pState =
            JsonPathFind(path, &JsonFindMember(document, "value"), "$._modules[?(@.id==3)][0].state");
        if (!pState)
            return;
        pInputs->ApplyMeterState(*pState);
        pOutputs->ApplyMeterState(*pState);
    }

    void Render()
    {
        pInputs->render(&inputsImage, QPoint(), QRegion(), QWidget::DrawChildren);
        pOutputs->render(&outputsImage, QPoint(), QRegion(), QWidget::DrawChildren);
    }

    // The meters' rectangles in each page's coordinates, as they stand.
    static std::vector<QRect> MeterRects(const CInputsOutputsWidget& page)
    {
        std::vector<QRect> rects;
        for (const CInputOutputWidget* pBlock : page.BlocksInOrder())
            for (const UI_Components::CMeterSegmentWidget* pMeter : pBlock->Meters())
                rects.push_back(QRect(pMeter->mapTo(&page, QPoint()), pMeter->size()));
        return rects;
    }
};

void BM_IoMeterStateApply(benchmark::State& state)
{
    Pages pages;
    const std::string documents[2] = {MeterState(1), MeterState(2)};
    std::size_t n = 0;
    for (auto _ : state)
        pages.Apply(documents[n++ % 2]);
    state.counters["channels"] = 2 * kModules * kChannels;
}
BENCHMARK(BM_IoMeterStateApply)->Unit(benchmark::kMicrosecond);

// Parsing the two documents by turns: what the link alone costs.
void ParseFloor(benchmark::State& state, const std::string (&documents)[2])
{
    std::size_t n = 0;
    for (auto _ : state) {
        JsonDocument document;
        JsonParse(document, documents[n++ % 2]);
        benchmark::DoNotOptimize(document.IsObject());
    }
}

void BM_IoMeterStateParseFloor(benchmark::State& state)
{
    const std::string documents[2] = {MeterState(1), MeterState(2)};
    ParseFloor(state, documents);
}
BENCHMARK(BM_IoMeterStateParseFloor)->Unit(benchmark::kMicrosecond);

void BM_IoMeterStateApplyAtBound(benchmark::State& state)
{
    Pages pages(kModulesAtBound, 1);
    const std::string documents[2] = {MeterState(1, kModulesAtBound, 1), MeterState(2, kModulesAtBound, 1)};
    std::size_t n = 0;
    for (auto _ : state)
        pages.Apply(documents[n++ % 2]);
    state.counters["blocks"] = static_cast<double>(pages.pInputs->BlocksInOrder().size() +
                                                   pages.pOutputs->BlocksInOrder().size());
}
BENCHMARK(BM_IoMeterStateApplyAtBound)->Unit(benchmark::kMicrosecond);

void BM_IoMeterStateParseFloorAtBound(benchmark::State& state)
{
    const std::string documents[2] = {MeterState(1, kModulesAtBound, 1), MeterState(2, kModulesAtBound, 1)};
    ParseFloor(state, documents);
}
BENCHMARK(BM_IoMeterStateParseFloorAtBound)->Unit(benchmark::kMicrosecond);

void BM_IoMeterPagesPaint(benchmark::State& state)
{
    Pages pages;
    const std::string documents[2] = {MeterState(1), MeterState(2)};
    std::size_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pages.Apply(documents[n++ % 2]);
        state.ResumeTiming();
        pages.Render();
        benchmark::DoNotOptimize(pages.inputsImage.constBits());
    }
    state.counters["meters"] = static_cast<double>(Pages::MeterRects(*pages.pInputs).size() +
                                                   Pages::MeterRects(*pages.pOutputs).size());
}
BENCHMARK(BM_IoMeterPagesPaint)->Unit(benchmark::kMicrosecond);

void BM_IoMeterPagesRasterFloor(benchmark::State& state)
{
    Pages pages;
    const std::vector<QRect> inputs = Pages::MeterRects(*pages.pInputs);
    const std::vector<QRect> outputs = Pages::MeterRects(*pages.pOutputs);
    const QColor color(0x00, 0x5a, 0xbf);
    for (auto _ : state) {
        for (auto [pImage, pRects] : {std::pair{&pages.inputsImage, &inputs}, std::pair{&pages.outputsImage, &outputs}}) {
            QPainter painter(pImage);
            for (const QRect& rect : *pRects)
                painter.fillRect(rect, color);
        }
        benchmark::DoNotOptimize(pages.inputsImage.constBits());
    }
}
BENCHMARK(BM_IoMeterPagesRasterFloor)->Unit(benchmark::kMicrosecond);

} // namespace
