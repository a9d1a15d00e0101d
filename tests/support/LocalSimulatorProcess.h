#pragma once

// Runs quarna-devicesim in local mode (the device engine process) for one
// test or benchmark: sends it driver lines and waits, with deadlines, for
// the lines it writes (answers, captured messages, reports of the sends it
// makes on its own). Every line is kept, so a test can look back.

#include "PeerProcess.h"

#include "json/Json.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace quarna_test {

using JsonLineTest = std::function<bool(const JsonValue&)>;

class LocalSimulatorProcess {
public:
    LocalSimulatorProcess() = default;
    LocalSimulatorProcess(const LocalSimulatorProcess&) = delete;
    LocalSimulatorProcess& operator=(const LocalSimulatorProcess&) = delete;

    // Gives this process's local channel its own names and exchange folder
    // (under `folder`, created when missing), so that several channels can
    // live side by side: both the simulator and the engine host started
    // afterwards inherit them.
    static bool IsolateChannel(const std::string& folder);

    // Starts "--local" with the extra arguments and waits until the channel
    // exists.
    bool Start(const std::vector<std::string>& extraArguments = {});

    // Writes one driver line.
    bool Send(const std::string& line);
    // Writes a driver line and waits for its answer ({"ok"} or {"error"}).
    SharedJsonDocument Do(const std::string& line);

    // The first line not taken yet that passes `test`; it is taken. Empty
    // when none came before the deadline.
    SharedJsonDocument Next(const JsonLineTest& test,
                            std::chrono::milliseconds deadline = std::chrono::seconds(30));
    // Takes every line read so far that passes `test` and is not taken yet:
    // after Next, the lines that came before the one it found.
    std::vector<SharedJsonDocument> TakeAll(const JsonLineTest& test);
    // Takes the last line read so far that passes `test` and is not taken
    // yet; empty when there is none.
    SharedJsonDocument TakeLast(const JsonLineTest& test);
    // The lines read so far that pass `test`, taken or not.
    std::vector<SharedJsonDocument> Seen(const JsonLineTest& test) const;
    std::size_t LineCount() const { return m_all.size(); }

    // Closes the driver input and waits for the exit; the exit code, or -1.
    int Quit();
    const std::string& Transcript() const { return m_process.Transcript(); }

    // Tests for lines: a message of this id received from the application
    // (102 also by the change's path), an answer, a report of a send.
    static JsonLineTest Received(int id);
    static JsonLineTest ReceivedSet(const std::string& path);
    static JsonLineTest Answer(const std::string& word);
    static JsonLineTest AutoSend(const std::string& name);
    // A received message that the music scenario noted with this text
    // ("factory file written", ...).
    static JsonLineTest ScenarioNote(const std::string& note);

private:
    bool ReadOne(std::chrono::steady_clock::time_point until);
    // Line i, taken, when it is not taken yet and passes `test`.
    SharedJsonDocument Take(std::size_t i, const JsonLineTest& test);

    PeerProcess m_process;
    std::vector<std::string> m_all;
    std::vector<bool> m_taken;
};

} // namespace quarna_test
