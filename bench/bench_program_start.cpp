// The program's start: from starting the process to its first screen
// painted, against the device simulator in local mode (offscreen platform,
// no device picture). Each run starts a fresh simulator and program; the
// program reports when its first screen is up (QUARNA_SCREENSHOT). Reports
// the wall time seen from here and, as "program_ms", the time the program
// measured from its own main. The baseline, in the same run: the headless
// engine host started the same way until it says it is ready, the same
// start-up of link, triggers and engines without a window.
#include "BenchFolder.h"
#include "PeerProcess.h"
#include "SimulatorChild.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

constexpr int kRuns = 5;

std::string g_folder;

void BM_ProgramStartToFirstScreen(benchmark::State& state)
{
    double programTotal = 0.0;
    int runs = 0;
    for (auto _ : state) {
        SimulatorChild simulator;
        const std::string prefix = "bps" + std::to_string(::getpid()) + "_" + std::to_string(runs) + "_";
        if (!simulator.Start(prefix, {"--music"})) {
            state.SkipWithError("the simulator did not start");
            return;
        }
        quarna_test::PeerProcess program;
        const auto start = std::chrono::steady_clock::now();
        if (!program.Start({"/bin/sh", "-c",
                            "cd \"$1\" && QT_QPA_PLATFORM=offscreen QUARNA_SCREENSHOT=\"$1/shot.png\" exec \"$0\"",
                            QUARNA_PROGRAM_PATH, g_folder})) {
            state.SkipWithError("the program did not start");
            return;
        }
        const std::optional<std::string> line = program.Expect("First screen ", std::chrono::seconds(60));
        const auto end = std::chrono::steady_clock::now();
        if (!line) {
            state.SkipWithError("the program brought up no first screen");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // "First screen <class> up after <n> ms; ..."
        const std::size_t at = line->find(" up after ");
        if (at != std::string::npos)
            programTotal += std::atof(line->c_str() + at + 10);
        ++runs;
        program.Terminate();
        simulator.Stop();
    }
    if (runs > 0)
        state.counters["program_ms"] = programTotal / runs;
}
BENCHMARK(BM_ProgramStartToFirstScreen)->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMillisecond);

void BM_EngineHostStartToReady(benchmark::State& state)
{
    int runs = 0;
    for (auto _ : state) {
        SimulatorChild simulator;
        const std::string prefix = "beh" + std::to_string(::getpid()) + "_" + std::to_string(runs) + "_";
        if (!simulator.Start(prefix, {"--music"})) {
            state.SkipWithError("the simulator did not start");
            return;
        }
        quarna_test::PeerProcess host;
        const auto start = std::chrono::steady_clock::now();
        if (!host.Start({"/bin/sh", "-c", "cd \"$1\" && exec \"$0\" --local 2>/dev/null", QUARNA_ENGINE_PATH,
                         g_folder})) {
            state.SkipWithError("the engine host did not start");
            return;
        }
        const std::optional<std::string> line = host.Expect("{\"ready\"", std::chrono::seconds(60));
        const auto end = std::chrono::steady_clock::now();
        if (!line) {
            state.SkipWithError("the engine host never said it was ready");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        ++runs;
        host.Terminate();
        simulator.Stop();
    }
}
BENCHMARK(BM_EngineHostStartToReady)->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    BenchFolder folder("program-start");
    if (!folder.IsReady())
        return 1;
    g_folder = folder.Path();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
