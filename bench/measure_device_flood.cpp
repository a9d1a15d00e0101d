// The engine host under a flood of configure changes from the device engine
// process: its resident size must stay within 64 MB of the idle figure, a
// marker change written right behind the flood must be published within five
// seconds of that write, a change made after the flood within a second, and
// the host must end within two seconds of SIGTERM.
//
//   measure_device_flood [ROUNDS [CHANGES]]
//
// Starts the simulator (--local --music) and the host, waits for the factory
// load, notes the idle VmRSS, then writes ROUNDS (8) rounds of CHANGES
// (10000) configure lines to the simulator, gains alternating on one send,
// each round written at once and its sends awaited only as the simulator
// makes them (never the engine's handling). The last round is followed at
// once by a marker change, and the time from that write until the engine
// publishes the marker is taken. A sampler reads the host's VmRSS every 5 ms
// throughout. After the last round's sends, a probe change is sent and the
// time until the engine publishes it is taken. Prints one JSON line per
// round, then the summary with the four limits checked; exit code 0 only
// when all four hold. The summary also gives how many publications the
// engine sent for the flood and the processor time the engine host and the
// simulator used for it: on a shared machine those say more than the wall
// time.

#include "ChildProcess.h"
#include "EngineRig.h"
#include "ResidentSampler.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kPeakAboveIdleKiB = 64 * 1024;
constexpr long kMarkerLimitMs = 5000;
constexpr long kProbeLimitMs = 1000;
constexpr long kExitLimitMs = 2000;

const char* const kSendPath =
    "$._oem_ui_process_engine.music.mixer.strips[?(@.id==1000)][0].sends[?(@.id==2)][0]";

std::string Change(int gain)
{
    return std::string(R"({"send":"configure","doc":{"path":")") + kSendPath + R"(","value":{"gain":)" +
           std::to_string(gain) + "}}}";
}

long MillisecondsSince(Clock::time_point start)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

} // namespace

int main(int argc, char** argv)
{
    const long rounds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 8;
    const long changes = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 10000;
    if (rounds <= 0 || changes <= 0) {
        std::fprintf(stderr, "usage: measure_device_flood [ROUNDS [CHANGES]]\n");
        return 2;
    }
    EngineRig rig("flood");
    const std::string sent = R"("ok":"send","send":"configure")";
    rig.Watch(sent);
    const std::string published = R"("name":"engine_publish")";
    rig.Watch(published);
    if (!rig.Start()) {
        std::fprintf(stderr, "measure_device_flood: the simulator and the engine host did not start\n");
        return 1;
    }
    // The probes of the start were configures too.
    int expected = 1;
    const long idle = ResidentKiB(rig.Host());
    std::printf("{\"idle_kib\":%ld}\n", idle);
    std::fflush(stdout);

    // No cap: the flood's own peak is the figure.
    ResidentSampler sampler(rig.Host(), std::numeric_limits<long>::max(), std::chrono::milliseconds(5));

    const int publishedBefore = rig.Seen(published);
    const long hostBefore = ProcessorMs(rig.Host());
    const long simBefore = ProcessorMs(rig.Simulator());
    const Clock::time_point floodStart = Clock::now();
    bool ok = true;
    long markerMs = -1;
    std::string round;
    for (long r = 1; r <= rounds && ok; ++r) {
        round.clear();
        for (long i = 0; i < changes; ++i)
            round += Change(i % 2 == 0 ? -100 : -200) + "\n";
        round.pop_back();
        expected += static_cast<int>(changes);
        if (r < rounds) {
            ok = rig.Send(round) && rig.Await(sent, expected);
        } else {
            // The marker is itself a configure, sent after the whole round.
            ok = rig.Send(round) && rig.SendProbe();
            const Clock::time_point lastWrite = Clock::now();
            ok = ok && rig.AwaitProbe();
            markerMs = ok ? MillisecondsSince(lastWrite) : -1;
            ok = ok && rig.Await(sent, ++expected);
        }
        std::printf("{\"round\":%ld,\"vmrss_kib\":%ld,\"elapsed_ms\":%ld}\n", r, ResidentKiB(rig.Host()),
                    MillisecondsSince(floodStart));
        std::fflush(stdout);
    }
    const int publications = rig.Seen(published) - publishedBefore;
    const long hostMs = ProcessorMs(rig.Host()) - hostBefore;
    const long simMs = ProcessorMs(rig.Simulator()) - simBefore;
    const Clock::time_point probeStart = Clock::now();
    ok = ok && rig.Probe();
    const long probeMs = ok ? MillisecondsSince(probeStart) : -1;
    const long peak = std::max(idle, sampler.NextPhase());
    const long exitMs = rig.TerminateHost(std::chrono::seconds(60));

    const long peakAbove = peak - idle;
    const bool memoryOk = peakAbove <= kPeakAboveIdleKiB;
    const bool markerOk = markerMs >= 0 && markerMs <= kMarkerLimitMs;
    const bool probeOk = probeMs >= 0 && probeMs <= kProbeLimitMs;
    const bool exitOk = exitMs >= 0 && exitMs <= kExitLimitMs;
    std::printf("{\"idle_kib\":%ld,\"peak_kib\":%ld,\"peak_above_idle_kib\":%ld,\"memory_ok\":%s,"
                "\"marker_after_last_write_ms\":%ld,\"marker_ok\":%s,"
                "\"probe_published_ms\":%ld,\"probe_ok\":%s,\"exit_after_sigterm_ms\":%ld,\"exit_ok\":%s,"
                "\"publications\":%d,\"host_processor_ms\":%ld,\"simulator_processor_ms\":%ld}\n",
                idle, peak, peakAbove, memoryOk ? "true" : "false", markerMs, markerOk ? "true" : "false", probeMs,
                probeOk ? "true" : "false", exitMs, exitOk ? "true" : "false", publications, hostMs, simMs);
    return ok && memoryOk && markerOk && probeOk && exitOk ? 0 : 1;
}
