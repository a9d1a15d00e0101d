// The analog-input page rebuilt as the inputs screen rebuilds it on every
// page change and every sample-rate change:
//   BM_AnalogInPageBuild   create a two-channel page of the device fixture's
//                          COMBO module (every capability), Init (the whole
//                          configuration read and applied: controls built
//                          and filled) and its first paint, offscreen
// against the floor of the same run:
//   BM_AnalogInConfigRead  only reading the same configuration (the parse
//                          that Init's read costs)

#include "screens/CQuarna_AnalogInWidget.h"

#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Defs.h"

#include "CGalleryDeviceLink.h"

#include "json/Json.h"

#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string Configuration()
{
    std::ifstream in(QUARNA_SOURCE_DIR "/tests/fixtures/device-tree.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return R"({"path":"$","value":)" + text.str() + "}";
}

std::shared_ptr<CGalleryDeviceLink> Link()
{
    static const bool s_bDefs = Quarna_Defs::CreateDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>());
    (void)s_bDefs;
    static const std::string s_config = Configuration();
    return std::make_shared<CGalleryDeviceLink>(s_config);
}

void BM_AnalogInPageBuild(benchmark::State& state)
{
    const auto link = Link();
    QWidget host;
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.resize(800, 448);
    host.show();
    QImage image(800, 448, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto* pPage = new Navigator::CQuarna_AnalogInWidget(link, {154, 0, 2, 0}, nullptr, &host);
        pPage->setGeometry(0, 0, 800, 448);
        if (!pPage->Init() || !pPage->IsBuilt())
            state.SkipWithError("the page did not build");
        pPage->show();
        pPage->render(&image);
        benchmark::DoNotOptimize(image.constBits());
        delete pPage;
    }
}
BENCHMARK(BM_AnalogInPageBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_AnalogInConfigRead(benchmark::State& state)
{
    const auto link = Link();
    for (auto _ : state) {
        const SharedJsonDocument ptrjsConfig = NewJsonDocument();
        if (!link->GetConfig(ptrjsConfig, true))
            state.SkipWithError("no configuration");
        benchmark::DoNotOptimize(ptrjsConfig.get());
    }
}
BENCHMARK(BM_AnalogInConfigRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
