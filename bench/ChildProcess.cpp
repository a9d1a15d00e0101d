#include "ChildProcess.h"

#include "StopChild.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

pid_t SpawnChild(const char* path, std::vector<const char*> args, int in, int out, int err)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in >= 0)
        posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    const int devnull = err < 0 ? ::open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
    posix_spawn_file_actions_adddup2(&actions, err < 0 ? devnull : err, STDERR_FILENO);
    args.insert(args.begin(), path);
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, path, &actions, nullptr, const_cast<char* const*>(args.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (devnull >= 0)
        ::close(devnull);
    return rc == 0 ? pid : -1;
}

long ResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

long ProcessorMs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return -1;
    // The name in parentheses may hold spaces; the fields after it do not.
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    long ticks = 0;
    // Fields 14 and 15 of the line (utime, stime); the third after the name
    // is field 3.
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14)
            ticks += std::strtol(field.c_str(), nullptr, 10);
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    return perSecond > 0 ? ticks * 1000 / perSecond : -1;
}

bool WriteLine(int fd, const std::string& line)
{
    const std::string text = line + "\n";
    return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

ChildProcess::~ChildProcess()
{
    Stop();
}

bool ChildProcess::Start(const char* path, const std::vector<const char*>& args)
{
    int input[2];
    int output[2];
    if (::pipe2(input, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        return false;
    }
    m_pid = SpawnChild(path, args, input[0], output[1]);
    ::close(input[0]);
    ::close(output[1]);
    m_input = input[1];
    m_output = output[0];
    return m_pid > 0;
}

std::string ChildProcess::ReadLine(std::chrono::milliseconds deadline)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + deadline;
    for (;;) {
        const std::size_t end = m_buffer.find('\n');
        if (end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd p{m_output, POLLIN, 0};
        if (m_output < 0 || left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
            return std::string();
        char chunk[4096];
        const ssize_t n = ::read(m_output, chunk, sizeof chunk);
        if (n <= 0)
            return std::string();
        m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

std::string ChildProcess::Drive(const std::string& line, std::chrono::milliseconds deadline)
{
    return Send(line) ? ReadLine(deadline) : std::string();
}

void ChildProcess::Stop()
{
    StopChild(m_input, m_pid);
    if (m_output >= 0)
        ::close(m_output);
    m_output = -1;
}

std::uint16_t StartCometdSimulator(ChildProcess& simulator, const char* path)
{
    if (!simulator.Start(path, {"--cometd", "0", "--music", "--capture", "/dev/null"}))
        return 0;
    const std::string line = simulator.ReadLine(std::chrono::seconds(120));
    const std::size_t at = line.find(R"("listening":)");
    if (at == std::string::npos)
        return 0;
    return static_cast<std::uint16_t>(std::strtol(line.c_str() + at + 12, nullptr, 10));
}
