#pragma once

// Runs quarna-engine --local against a simulator that already runs, and
// reads the publications it prints.

#include "PeerProcess.h"

#include "json/Json.h"

#include <chrono>
#include <string>
#include <sys/types.h>

namespace quarna_test {

class EngineHostProcess {
public:
    EngineHostProcess() = default;
    EngineHostProcess(const EngineHostProcess&) = delete;
    EngineHostProcess& operator=(const EngineHostProcess&) = delete;

    // Starts the host and waits for its start-up line.
    bool Start();
    // The next line printed (a publication {"channel", "change"}); empty at
    // the deadline or the end of the output.
    SharedJsonDocument NextLine(std::chrono::milliseconds deadline = std::chrono::seconds(30));
    // SIGTERM and wait; the exit code, or -1.
    int Terminate();
    // Waits for the host to end by itself; the exit code, or -1.
    int AwaitExit(std::chrono::milliseconds deadline = std::chrono::seconds(30));
    pid_t Pid() const { return m_process.Pid(); }
    const std::string& Transcript() const { return m_process.Transcript(); }

private:
    PeerProcess m_process;
};

} // namespace quarna_test
