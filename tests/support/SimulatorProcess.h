#pragma once

// Runs quarna-devicesim in cometd mode on a free port of 127.0.0.1 for one
// test: sends it driver commands and reads the messages it captured, each
// with a deadline. The destructor ends what still runs.

#include "PeerProcess.h"

#include "json/Json.h"

#include <chrono>
#include <deque>
#include <string>
#include <vector>

namespace quarna_test {

class SimulatorProcess {
public:
    SimulatorProcess() = default;
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    // Starts "--cometd 0" with the extra arguments and waits for its port.
    bool Start(const std::vector<std::string>& extraArguments = {});
    const std::string& Port() const { return m_port; }

    // Sends one driver line and waits for its {"ok": ...}, which goes to
    // `reply` in the second form.
    bool Command(const std::string& line);
    bool Command(const std::string& line, std::string& reply);

    // Waits until the device knows at most `clients` sessions (it forgets
    // the silent ones), asking it every few milliseconds; false when it
    // still knows more at the deadline.
    bool WaitSessionsAtMost(std::size_t clients, std::chrono::milliseconds deadline = std::chrono::seconds(10));

    // The next captured line ({"connection", "request", "headers",
    // "message"}), or an empty handle when none came in time.
    SharedJsonDocument NextCapture(std::chrono::milliseconds deadline = std::chrono::seconds(10));
    // The message of the next captured line; an empty handle as above.
    SharedJsonDocument NextMessage(std::chrono::milliseconds deadline = std::chrono::seconds(10));
    // The channels of every message captured so far and not yet taken: the
    // simulator answers a sync only after writing what it captured before.
    std::vector<std::string> DrainChannels();

    // Closes the driver input and waits for the exit; the exit code, or -1.
    int Stop();
    // SIGTERM and wait; the exit code, or -1.
    int Terminate();

    const std::string& Transcript() const { return m_process.Transcript(); }

private:
    // Every line of the simulator is a JSON document read whole (its raw
    // lines, not PeerProcess::Expect's), under one deadline per wait.
    PeerProcess m_process;
    std::string m_port;
    // Captures that came in while a command waited for its answer.
    std::deque<std::string> m_captures;
};

} // namespace quarna_test
