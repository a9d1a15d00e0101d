// The resident size of quarna-engine after the load and while the simulator
// sends it meter and status documents: it must level off, not grow with the
// number of documents.
//
//   measure_engine_memory [DOCUMENTS [STEPS [RATE [STATUS]]]]
//
// Starts the simulator (--music, so the engine loads the factory state) and
// the host, waits for the load, then sends DOCUMENTS meter documents, each
// followed by a status document unless STATUS is 0 (100000 by default), in STEPS parts (10),
// at RATE meter documents a second (150; 0: as fast as the channel takes
// them, which lets the engine's queue of documents grow and leaves its peak
// in the resident size), and prints the host's VmRSS after the load and
// after each part, one JSON line each. Both children get their own channel names, exchange folder and
// documents folder under a temporary folder; the host's output and the
// simulator's record are read and dropped (their size alone would swamp the
// figures).
#include "BenchChild.h"
#include "BenchFolder.h"
#include "LineWatch.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv)
{
    const long documents = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    const long steps = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 10;
    const long rate = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 150;
    const bool bStatus = argc > 4 ? std::strtol(argv[4], nullptr, 10) != 0 : true;
    if (documents <= 0 || steps <= 0 || documents % steps != 0 || rate < 0) {
        std::fprintf(stderr, "usage: measure_engine_memory [DOCUMENTS [STEPS [RATE [STATUS]]]] (STEPS dividing DOCUMENTS)\n");
        return 2;
    }
    BenchFolder folder("memory");
    if (!folder.IsReady())
        return 1;
    setenv("QUARNA_SHM_PREFIX", ("qmem" + std::to_string(getpid()) + "_").c_str(), 1);
    std::signal(SIGPIPE, SIG_IGN);

    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
        return 1;
    const pid_t sim = SpawnChild(QUARNA_DEVICESIM_PATH, {"--local", "--music"}, input[0], output[1]);
    ::close(input[0]);
    ::close(output[1]);
    LineWatch watch;
    watch.Watch("\"ready\":\"local\"");
    watch.Watch("\"received\":109");
    watch.Watch("\"ok\":\"meters\"");
    std::thread reader([&] { watch.Read(output[0]); });

    int rc = 1;
    pid_t host = -1;
    int probe = 0;
    // A configure that the engine publishes: recorded once the engine has
    // handled everything sent before it.
    const auto settle = [&] {
        const std::string marker = "\"strips_scroll_pos\":" + std::to_string(++probe) + "}";
        watch.Watch(marker);
        return WriteLine(input[1], R"({"send":"configure","doc":{"path":"$._oem_ui_process_engine.onboard_pages.)"
                                   R"(Music_MonitorWidget","value":{"strips_scroll_pos":)" +
                                       std::to_string(probe) + "}}}") &&
               watch.Await(marker, 1);
    };
    if (sim > 0 && watch.Await("\"ready\":\"local\"", 1)) {
        const int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        host = SpawnChild(QUARNA_ENGINE_PATH, {"--local"}, -1, devnull);
        ::close(devnull);
        // No file yet: the factory state arrives with a second load.
        if (host > 0 && watch.Await("\"received\":109", 2) && settle()) {
            std::printf("{\"documents\":0,\"vmrss_kib\":%ld}\n", ResidentKiB(host));
            std::fflush(stdout);
            const long perStep = documents / steps;
            rc = 0;
            for (long step = 1; step <= steps; ++step) {
                if (!WriteLine(input[1], "{\"meters\":" + std::to_string(perStep) + ",\"rate\":" +
                                             std::to_string(rate) + ",\"status\":" + (bStatus ? "true" : "false") + "}") ||
                    !watch.Await("\"ok\":\"meters\"", static_cast<int>(step)) || !settle()) {
                    rc = 1;
                    break;
                }
                std::printf("{\"documents\":%ld,\"vmrss_kib\":%ld}\n", step * perStep, ResidentKiB(host));
                std::fflush(stdout);
            }
        }
    }
    EndRun(host, SIGTERM, sim, input[1], reader, output[0]);
    return rc;
}
