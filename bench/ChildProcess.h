#pragma once

// Small helpers of the measuring programs that run the simulator and the
// engine host as children, and the child driven by lines that most of them
// start.

#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

// Starts `path` with `args`, standard input from `in` (none when negative),
// standard output to `out`, standard error to `err` (/dev/null when
// negative). The pid, or -1.
pid_t SpawnChild(const char* path, std::vector<const char*> args, int in, int out, int err = -1);

// The child's VmRSS in KiB, or -1.
long ResidentKiB(pid_t pid);

// The processor time (user and system) the child has used so far, in
// milliseconds, or -1.
long ProcessorMs(pid_t pid);

// Writes the line and its end in one write.
bool WriteLine(int fd, const std::string& line);

// A child that serves lines on its standard input and answers on its
// standard output, both pipes of ours; it ends when its input closes.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Start(const char* path, const std::vector<const char*>& args);
    bool Send(const std::string& line) { return WriteLine(m_input, line); }
    // The next line of its output (without its end), or empty when none
    // came before the deadline or the output ended.
    std::string ReadLine(std::chrono::milliseconds deadline);
    // Sends a line and reads the answer.
    std::string Drive(const std::string& line, std::chrono::milliseconds deadline);
    // Closes its input and waits for its end.
    void Stop();

    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_buffer;
};

// Starts the cometd simulator at `path` ("--cometd 0 --music", its capture
// thrown away) as a child driven by lines; the port it listens on, or 0.
std::uint16_t StartCometdSimulator(ChildProcess& simulator, const char* path);
