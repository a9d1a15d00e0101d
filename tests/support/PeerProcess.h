#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace quarna_test {

// A child process spoken to through its stdin and stdout, line by line. The
// child inherits the environment. The destructor kills what still runs.
class PeerProcess {
public:
    PeerProcess() = default;
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool Start(const std::vector<std::string>& argv);
    bool Send(const std::string& line);
    // The next line that begins with `prefix`; lines before it are skipped
    // (the child's trace lines among them). Nothing on end of output or when
    // the deadline passes.
    std::optional<std::string> Expect(const std::string& prefix,
                                      std::chrono::milliseconds deadline = std::chrono::seconds(20));
    // The next line exactly as the child wrote it; nothing on end of output or
    // when `until` passes. For callers that parse every line themselves and
    // share one deadline among several reads.
    std::optional<std::string> ReadLine(std::chrono::steady_clock::time_point until);
    // Sends `command` and waits for the child's "ok <first word>".
    bool Do(const std::string& command);
    void Kill();
    // Closes the child's input and waits for it to end; its exit code, or -1
    // when it had to be killed or did not exit normally.
    int Quit(std::chrono::milliseconds deadline = std::chrono::seconds(20));
    // Sends SIGTERM and waits as Quit does. The input stays open, so that the
    // exit is the signal's doing and not that of an ended input.
    int Terminate(std::chrono::milliseconds deadline = std::chrono::seconds(20));
    // The child's process id; -1 before Start.
    pid_t Pid() const { return m_pid; }
    // Everything the child wrote so far, for failure messages.
    const std::string& Transcript() const { return m_transcript; }

private:
    bool ReadMore(std::chrono::steady_clock::time_point until);
    int AwaitExit(std::chrono::milliseconds deadline);
    int Reap();

    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    bool m_eof = false;
    std::string m_buffer;
    std::string m_transcript;
};

} // namespace quarna_test
