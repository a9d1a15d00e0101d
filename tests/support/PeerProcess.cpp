#include "PeerProcess.h"
#include "TransferAll.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace quarna_test {

PeerProcess::~PeerProcess()
{
    Kill();
}

bool PeerProcess::Start(const std::vector<std::string>& argv)
{
    // A child that is gone must fail the write, not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2];
    int out[2];
    // Close-on-exec keeps these ends out of other children started later.
    if (pipe2(in, O_CLOEXEC) != 0)
        return false;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int rc = posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    if (rc != 0) {
        m_pid = -1;
        close(in[1]);
        close(out[0]);
        return false;
    }
    m_in = in[1];
    m_out = out[0];
    return true;
}

bool PeerProcess::Send(const std::string& line)
{
    if (m_in < 0)
        return false;
    const std::string text = line + "\n";
    return quarna_test::TransferAll(text.size(), [&](std::size_t done) {
        return write(m_in, text.data() + done, text.size() - done);
    });
}

bool PeerProcess::ReadMore(std::chrono::steady_clock::time_point until)
{
    if (m_eof || m_out < 0)
        return false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{m_out, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char chunk[4096];
        const ssize_t n = read(m_out, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_eof = true;
            return false;
        }
        m_buffer.append(chunk, static_cast<std::size_t>(n));
        m_transcript.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
}

namespace {

// A trace line ends with its colour reset after the line end, so the reset
// opens the next line.
std::string WithoutLeadingEscapes(std::string line)
{
    while (line.size() > 1 && line[0] == '\x1b' && line[1] == '[') {
        const std::size_t end = line.find('m');
        if (end == std::string::npos)
            break;
        line.erase(0, end + 1);
    }
    return line;
}

} // namespace

std::optional<std::string> PeerProcess::ReadLine(std::chrono::steady_clock::time_point until)
{
    for (;;) {
        const std::size_t end = m_buffer.find('\n');
        if (end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return line;
        }
        if (!ReadMore(until))
            return std::nullopt;
    }
}

std::optional<std::string> PeerProcess::Expect(const std::string& prefix, std::chrono::milliseconds deadline)
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (std::optional<std::string> raw = ReadLine(until)) {
        std::string line = WithoutLeadingEscapes(std::move(*raw));
        if (line.compare(0, prefix.size(), prefix) == 0)
            return line;
    }
    return std::nullopt;
}

bool PeerProcess::Do(const std::string& command)
{
    const std::string word = command.substr(0, command.find(' '));
    return Send(command) && Expect("ok " + word).has_value();
}

int PeerProcess::Reap()
{
    int status = 0;
    pid_t r;
    do {
        r = waitpid(m_pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    m_pid = -1;
    if (m_in >= 0)
        close(m_in);
    if (m_out >= 0)
        close(m_out);
    m_in = m_out = -1;
    return r > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void PeerProcess::Kill()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGKILL);
    Reap();
}

int PeerProcess::AwaitExit(std::chrono::milliseconds deadline)
{
    // The child's output ends when it exits; reading it also keeps the child
    // from blocking on a full pipe meanwhile.
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (ReadMore(until)) {
    }
    if (!m_eof) {
        Kill();
        return -1;
    }
    return Reap();
}

int PeerProcess::Quit(std::chrono::milliseconds deadline)
{
    if (m_pid <= 0)
        return -1;
    close(m_in);
    m_in = -1;
    return AwaitExit(deadline);
}

int PeerProcess::Terminate(std::chrono::milliseconds deadline)
{
    if (m_pid <= 0)
        return -1;
    kill(m_pid, SIGTERM);
    return AwaitExit(deadline);
}

} // namespace quarna_test
