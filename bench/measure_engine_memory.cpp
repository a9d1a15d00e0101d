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
// them), and prints the host's VmRSS after the load and
// after each part, one JSON line each. Both children get their own channel names, exchange folder and
// documents folder under a temporary folder; the host's output and the
// simulator's record are read and dropped (their size alone would swamp the
// figures).
#include "ChildProcess.h"
#include "EngineRig.h"

#include <cstdio>
#include <cstdlib>
#include <string>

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
    EngineRig rig("memory");
    rig.Watch("\"ok\":\"meters\"");
    if (!rig.Start())
        return 1;
    std::printf("{\"documents\":0,\"vmrss_kib\":%ld}\n", ResidentKiB(rig.Host()));
    std::fflush(stdout);
    const long perStep = documents / steps;
    for (long step = 1; step <= steps; ++step) {
        if (!rig.Send("{\"meters\":" + std::to_string(perStep) + ",\"rate\":" + std::to_string(rate) +
                      ",\"status\":" + (bStatus ? "true" : "false") + "}") ||
            !rig.Await("\"ok\":\"meters\"", static_cast<int>(step)) || !rig.Probe())
            return 1;
        std::printf("{\"documents\":%ld,\"vmrss_kib\":%ld}\n", step * perStep, ResidentKiB(rig.Host()));
        std::fflush(stdout);
    }
    return 0;
}
