#pragma once

// Runs quarna-engine --local against a simulator that already runs. Its
// publication lines go to a file: a whole-tree publication is larger than a
// pipe holds, and a host blocked on a full pipe would stop the engine. Its
// trace lines (standard error) go to a file beside it.

#include "PeerProcess.h"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace quarna_test {

class EngineHostProcess {
public:
    EngineHostProcess() = default;
    EngineHostProcess(const EngineHostProcess&) = delete;
    EngineHostProcess& operator=(const EngineHostProcess&) = delete;

    // Starts the host with its standard output in `outputFile` (created or
    // truncated). The host is attached once the simulator has received its
    // ready message.
    bool Start(const std::string& outputFile);
    // The lines the host has written so far.
    std::vector<std::string> Lines() const;
    // What the host has traced so far.
    std::string Trace() const;
    // SIGTERM and wait; the exit code, or -1.
    int Terminate();
    // Waits for the host to end by itself; the exit code, or -1.
    int AwaitExit(std::chrono::milliseconds deadline = std::chrono::seconds(30));
    pid_t Pid() const { return m_process.Pid(); }
    const std::string& Transcript() const { return m_process.Transcript(); }

private:
    PeerProcess m_process;
    std::string m_strOutputFile;
};

} // namespace quarna_test
