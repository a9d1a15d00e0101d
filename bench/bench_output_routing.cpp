// The bus routing page taking the change documents that a monitor screen
// hands it, without paint:
//   BM_RoutingUpdateWholeConfiguration
//                          the engine's whole configuration: the grid of
//                          output pairs rebuilt (the old buttons deleted)
//                          and every bus's routes drawn
//   BM_RoutingUpdateOneBus the engine's echo of one bus's new outputs,
//                          alternating between two echoes so that the
//                          routes move each time
// against the floor of the same run:
//   BM_RoutingFindInWholeConfiguration
//                          only the page's two lookups of the outputs and
//                          buses in the whole configuration
// The configuration and the echoes are the music engine's own: the device
// simulator and the headless engine host run once, before the first
// benchmark, in a private folder.

#include "BenchFolder.h"
#include "RoutingEngineSession.h"

#include "widgets/COutputRoutingWidget.h"

#include "json/Json.h"

#include <QCoreApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using UI_Components::COutputRoutingWidget;

struct SEngineDocuments {
    SharedJsonDocument configuration;
    std::vector<SharedJsonDocument> busEchoes;
    std::size_t configurationBytes = 0;
};

// The first echo of the engine that names the bus's own path.
SharedJsonDocument BusEcho(const std::vector<SharedJsonDocument>& changes)
{
    const std::string path = COutputRoutingWidget::BusPath(0);
    for (const SharedJsonDocument& change : changes) {
        const JsonMember* member = JsonLocateMember(*change, "path");
        if (member && JsonReadString(member->value) == path)
            return change;
    }
    return nullptr;
}

const SEngineDocuments* EngineDocuments()
{
    static const std::unique_ptr<SEngineDocuments> s_ptrDocuments = [] {
        BenchFolder folder("routing");
        quarna_test::RoutingEngineSession session;
        auto documents = std::make_unique<SEngineDocuments>();
        if (!folder.IsReady() || !session.Start(folder.Path() + "/session")) {
            std::fprintf(stderr, "no engine session: %s\n", session.Error().c_str());
            return std::unique_ptr<SEngineDocuments>();
        }
        documents->configuration = session.ReadConfiguration();
        const std::string path = COutputRoutingWidget::BusPath(0);
        for (const char* pszOutputs : {R"({"left_output_id":4,"right_output_id":5})",
                                       R"({"left_output_id":0,"right_output_id":1})"}) {
            if (SharedJsonDocument echo = BusEcho(session.Configure(path, pszOutputs)))
                documents->busEchoes.push_back(echo);
        }
        session.Stop();
        if (!documents->configuration || documents->busEchoes.size() != 2) {
            std::fprintf(stderr, "the engine gave no configuration or echoes: %s\n", session.Error().c_str());
            return std::unique_ptr<SEngineDocuments>();
        }
        documents->configurationBytes = JsonToString(*documents->configuration).size();
        return documents;
    }();
    return s_ptrDocuments.get();
}

// The engine's documents, or none with the benchmark marked as failed.
const SEngineDocuments* DocumentsOrSkip(benchmark::State& state)
{
    const SEngineDocuments* pDocuments = EngineDocuments();
    if (!pDocuments)
        state.SkipWithError("no engine documents");
    return pDocuments;
}

// The page on a screen, opened on the main mix with the configuration.
struct SRoutingScreen {
    explicit SRoutingScreen(const SEngineDocuments& documents)
    {
        screen.resize(800, 480);
        pPage = new COutputRoutingWidget(*documents.configuration, 0, &screen);
    }
    QWidget screen;
    COutputRoutingWidget* pPage = nullptr;
};

void BM_RoutingUpdateWholeConfiguration(benchmark::State& state)
{
    const SEngineDocuments* pDocuments = DocumentsOrSkip(state);
    if (!pDocuments)
        return;
    SRoutingScreen routing(*pDocuments);
    COutputRoutingWidget* pPage = routing.pPage;
    for (auto _ : state) {
        pPage->Update(*pDocuments->configuration);
        // The replaced buttons go as the event loop would delete them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["configuration_bytes"] = static_cast<double>(pDocuments->configurationBytes);
    state.counters["pairs"] = pPage->GetOutputButtons().size();
}
BENCHMARK(BM_RoutingUpdateWholeConfiguration)->Unit(benchmark::kMicrosecond);

void BM_RoutingUpdateOneBus(benchmark::State& state)
{
    const SEngineDocuments* pDocuments = DocumentsOrSkip(state);
    if (!pDocuments)
        return;
    SRoutingScreen routing(*pDocuments);
    std::size_t i = 0;
    for (auto _ : state)
        routing.pPage->Update(*pDocuments->busEchoes[i++ % 2]);
}
BENCHMARK(BM_RoutingUpdateOneBus)->Unit(benchmark::kMicrosecond);

void BM_RoutingFindInWholeConfiguration(benchmark::State& state)
{
    const SEngineDocuments* pDocuments = DocumentsOrSkip(state);
    if (!pDocuments)
        return;
    const JsonValue& value = JsonFindMember(*pDocuments->configuration, "value");
    for (auto _ : state) {
        benchmark::DoNotOptimize(JsonPathFind("$", &value, "$._oem_ui_process_engine.music.mixer.outputs"));
        benchmark::DoNotOptimize(JsonPathFind("$", &value, "$._oem_ui_process_engine.music.mixer.busses"));
    }
}
BENCHMARK(BM_RoutingFindInWholeConfiguration)->Unit(benchmark::kMicrosecond);

} // namespace
