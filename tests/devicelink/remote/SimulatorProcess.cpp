#include "SimulatorProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quarna_test {

namespace {

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

} // namespace

SimulatorProcess::~SimulatorProcess()
{
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        Wait(std::chrono::seconds(10));
    }
}

bool SimulatorProcess::Start(const std::vector<std::string>& extraArguments)
{
    std::signal(SIGPIPE, SIG_IGN);
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0)
        return false;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return false;
    }
    std::vector<std::string> argv = {QUARNA_DEVICESIM_PATH, "--cometd", "0"};
    argv.insert(argv.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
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

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string line;
    while (ReadLine(line, until)) {
        JsonDocument parsed;
        if (!StartsWith(line, "{\"listening\":") || !JsonParse(parsed, line))
            continue;
        m_port = std::to_string(JsonReadUint32(JsonFindMember(parsed, "listening")));
        return true;
    }
    return false;
}

bool SimulatorProcess::ReadLine(std::string& line, std::chrono::steady_clock::time_point until)
{
    for (;;) {
        const std::size_t end = m_buffer.find('\n');
        if (end != std::string::npos) {
            line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return true;
        }
        if (m_eof || m_out < 0)
            return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{m_out, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char chunk[16 * 1024];
        const ssize_t n = read(m_out, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_eof = true;
            return false;
        }
        m_buffer.append(chunk, static_cast<std::size_t>(n));
        m_transcript.append(chunk, static_cast<std::size_t>(n));
    }
}

bool SimulatorProcess::Command(const std::string& line)
{
    if (m_in < 0)
        return false;
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(m_in, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string reply;
    while (ReadLine(reply, until)) {
        if (StartsWith(reply, "{\"ok\":"))
            return true;
        if (StartsWith(reply, "{\"error\":"))
            return false;
        if (StartsWith(reply, "{\"connection\":"))
            m_captures.push_back(reply);
    }
    return false;
}

SharedJsonDocument SimulatorProcess::NextCapture(std::chrono::milliseconds deadline)
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    std::string line;
    for (;;) {
        if (!m_captures.empty()) {
            line = m_captures.front();
            m_captures.pop_front();
        } else if (!ReadLine(line, until)) {
            return {};
        }
        if (!StartsWith(line, "{\"connection\":"))
            continue;
        SharedJsonDocument document = NewJsonDocument();
        if (JsonParse(*document, line))
            return document;
    }
}

SharedJsonDocument SimulatorProcess::NextMessage(std::chrono::milliseconds deadline)
{
    SharedJsonDocument capture = NextCapture(deadline);
    if (!capture)
        return capture;
    const JsonMember* message = JsonLocateMember(*capture, "message");
    if (!message)
        return {};
    SharedJsonDocument document = NewJsonDocument();
    JsonCopyFrom(*document, message->value, document->GetAllocator());
    return document;
}

std::vector<std::string> SimulatorProcess::DrainChannels()
{
    std::vector<std::string> channels;
    if (!Command("{\"sync\":true}"))
        return channels;
    while (!m_captures.empty()) {
        SharedJsonDocument message = NextMessage();
        if (message)
            channels.push_back(JsonReadStdString(JsonFindMember(*message, "channel")));
    }
    return channels;
}

int SimulatorProcess::Wait(std::chrono::milliseconds deadline)
{
    // The child's output ends when it exits; reading it also keeps the child
    // from blocking on a full pipe meanwhile.
    const auto until = std::chrono::steady_clock::now() + deadline;
    std::string ignored;
    while (!m_eof && std::chrono::steady_clock::now() < until)
        ReadLine(ignored, until);
    if (!m_eof)
        kill(m_pid, SIGKILL);
    int status = 0;
    pid_t r;
    do {
        r = waitpid(m_pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r != m_pid)
        status = -1;
    m_pid = -1;
    if (m_in >= 0)
        close(m_in);
    if (m_out >= 0)
        close(m_out);
    m_in = m_out = -1;
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int SimulatorProcess::Stop()
{
    if (m_pid <= 0)
        return -1;
    close(m_in);
    m_in = -1;
    return Wait(std::chrono::seconds(20));
}

int SimulatorProcess::Terminate()
{
    if (m_pid <= 0)
        return -1;
    kill(m_pid, SIGTERM);
    return Wait(std::chrono::seconds(20));
}

} // namespace quarna_test
