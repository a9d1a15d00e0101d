// The program's start: from starting the process to its first screen
// painted, against the device simulator in local mode (offscreen platform,
// no device picture). Each run starts a fresh simulator and program; the
// program reports when its first screen is up (QUARNA_SCREENSHOT). Reports
// the wall time seen from here and, as "program_ms", the time the program
// measured from its own main. Baselines, in the same run: a bare Qt window
// of the program's size spawned the same way until its first paint (the
// floor of any Qt program's start here; the program's run reports its own
// time as a multiple of it, "x_bare"), and the headless engine host started
// the same way until it says it is ready, the same start-up of link,
// triggers and engines without a window.
#include "BenchFolder.h"
#include "PeerProcess.h"
#include "SimulatorChild.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRuns = 5;

std::string g_folder;
// The bare window's mean wall time, measured first.
double g_bareSeconds = 0.0;

// The window's size when there is no device picture beside the program.
constexpr const char* kWindowWidth = "844";
constexpr const char* kWindowHeight = "652";

// Starts `argv` and waits for its line that begins with `prefix`: the
// line, with the wall time from the start in `seconds`; nothing when it did
// not start or never said so (the benchmark is then skipped with a reason
// naming `what`).
std::optional<std::string> StartUntil(benchmark::State& state, quarna_test::PeerProcess& child,
                                      const std::vector<std::string>& argv, const std::string& prefix,
                                      const std::string& what, double& seconds)
{
    const auto start = std::chrono::steady_clock::now();
    if (!child.Start(argv)) {
        state.SkipWithError((what + " did not start").c_str());
        return std::nullopt;
    }
    std::optional<std::string> line = child.Expect(prefix, std::chrono::seconds(60));
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!line)
        state.SkipWithError((what + " never wrote \"" + prefix + "\"").c_str());
    return line;
}

void BM_BareWindowToFirstPaint(benchmark::State& state)
{
    double total = 0.0;
    int runs = 0;
    for (auto _ : state) {
        quarna_test::PeerProcess window;
        double seconds = 0.0;
        if (!StartUntil(state, window,
                        {"/bin/sh", "-c", "cd \"$1\" && QT_QPA_PLATFORM=offscreen exec \"$0\" \"$2\" \"$3\"",
                         QUARNA_BARE_WINDOW_PATH, g_folder, kWindowWidth, kWindowHeight},
                        "First paint ", "the bare window", seconds))
            return;
        state.SetIterationTime(seconds);
        total += seconds;
        ++runs;
        window.Terminate();
    }
    if (runs > 0)
        g_bareSeconds = total / runs;
}
BENCHMARK(BM_BareWindowToFirstPaint)->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMillisecond);

void BM_ProgramStartToFirstScreen(benchmark::State& state)
{
    double programTotal = 0.0;
    double wallTotal = 0.0;
    int runs = 0;
    for (auto _ : state) {
        SimulatorChild simulator;
        const std::string prefix = "bps" + std::to_string(::getpid()) + "_" + std::to_string(runs) + "_";
        if (!simulator.Start(prefix, {"--music"})) {
            state.SkipWithError("the simulator did not start");
            return;
        }
        quarna_test::PeerProcess program;
        double seconds = 0.0;
        const std::optional<std::string> line = StartUntil(
            state, program,
            {"/bin/sh", "-c", "cd \"$1\" && QT_QPA_PLATFORM=offscreen QUARNA_SCREENSHOT=\"$1/shot.png\" exec \"$0\"",
             QUARNA_PROGRAM_PATH, g_folder},
            "First screen ", "the program", seconds);
        if (!line)
            return;
        state.SetIterationTime(seconds);
        wallTotal += seconds;
        // "First screen <class> up after <n> ms; ..."
        const std::size_t at = line->find(" up after ");
        if (at != std::string::npos)
            programTotal += std::atof(line->c_str() + at + 10);
        ++runs;
        program.Terminate();
        simulator.Stop();
    }
    if (runs > 0) {
        state.counters["program_ms"] = programTotal / runs;
        if (g_bareSeconds > 0.0)
            state.counters["x_bare"] = wallTotal / runs / g_bareSeconds;
    }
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
        double seconds = 0.0;
        if (!StartUntil(state, host,
                        {"/bin/sh", "-c", "cd \"$1\" && exec \"$0\" --local 2>/dev/null", QUARNA_ENGINE_PATH, g_folder},
                        "{\"ready\"", "the engine host", seconds))
            return;
        state.SetIterationTime(seconds);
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
