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
// them, which lets the engine's queue of documents grow and leaves its peak
// in the resident size), and prints the host's VmRSS after the load and
// after each part, one JSON line each. Both children get their own channel names, exchange folder and
// documents folder under a temporary folder; the host's output and the
// simulator's record are read and dropped (their size alone would swamp the
// figures).
#include "BenchFolder.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Counts the simulator's lines that carry given texts, dropping the lines.
class LineWatch {
public:
    void Read(int fd)
    {
        std::string pending;
        char chunk[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n <= 0)
                break;
            pending.append(chunk, static_cast<std::size_t>(n));
            std::size_t end;
            std::size_t start = 0;
            while ((end = pending.find('\n', start)) != std::string::npos) {
                Look(std::string_view(pending).substr(start, end - start));
                start = end + 1;
            }
            pending.erase(0, start);
        }
        std::lock_guard<std::mutex> guard(m_lock);
        m_bEnded = true;
        m_changed.notify_all();
    }

    // Waits until `count` lines holding `text` have come (texts are
    // watched from the moment Expect names them first).
    bool Await(const std::string& text, int count)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::minutes(10), [&] {
            return m_bEnded || Count(text) >= count;
        }) && Count(text) >= count;
    }

    void Watch(const std::string& text)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_watched.push_back({text, 0});
    }

private:
    struct Watched {
        std::string text;
        int count;
    };

    int Count(const std::string& text) const
    {
        for (const Watched& w : m_watched)
            if (w.text == text)
                return w.count;
        return 0;
    }

    void Look(std::string_view line)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (Watched& w : m_watched)
            if (line.find(w.text) != std::string_view::npos)
                ++w.count;
        m_changed.notify_all();
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Watched> m_watched;
    bool m_bEnded = false;
};

long ResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

pid_t Spawn(const char* path, std::vector<const char*> args, int in, int out)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in >= 0)
        posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    const int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    posix_spawn_file_actions_adddup2(&actions, devnull, STDERR_FILENO);
    args.insert(args.begin(), path);
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, path, &actions, nullptr, const_cast<char* const*>(args.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(devnull);
    return rc == 0 ? pid : -1;
}

bool WriteLine(int fd, const std::string& line)
{
    const std::string text = line + "\n";
    return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

} // namespace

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
    BenchFolder folder("memory");
    if (!folder.IsReady())
        return 1;
    setenv("QUARNA_SHM_PREFIX", ("qmem" + std::to_string(getpid()) + "_").c_str(), 1);
    std::signal(SIGPIPE, SIG_IGN);

    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
        return 1;
    const pid_t sim = Spawn(QUARNA_DEVICESIM_PATH, {"--local", "--music"}, input[0], output[1]);
    ::close(input[0]);
    ::close(output[1]);
    LineWatch watch;
    watch.Watch("\"ready\":\"local\"");
    watch.Watch("\"received\":109");
    watch.Watch("\"ok\":\"meters\"");
    std::thread reader([&] { watch.Read(output[0]); });

    int rc = 1;
    pid_t host = -1;
    int probe = 0;
    // A configure that the engine publishes: recorded once the engine has
    // handled everything sent before it.
    const auto settle = [&] {
        const std::string marker = "\"strips_scroll_pos\":" + std::to_string(++probe) + "}";
        watch.Watch(marker);
        return WriteLine(input[1], R"({"send":"configure","doc":{"path":"$._oem_ui_process_engine.onboard_pages.)"
                                   R"(Music_MonitorWidget","value":{"strips_scroll_pos":)" +
                                       std::to_string(probe) + "}}}") &&
               watch.Await(marker, 1);
    };
    if (sim > 0 && watch.Await("\"ready\":\"local\"", 1)) {
        const int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        host = Spawn(QUARNA_ENGINE_PATH, {"--local"}, -1, devnull);
        ::close(devnull);
        // No file yet: the factory state arrives with a second load.
        if (host > 0 && watch.Await("\"received\":109", 2) && settle()) {
            std::printf("{\"documents\":0,\"vmrss_kib\":%ld}\n", ResidentKiB(host));
            std::fflush(stdout);
            const long perStep = documents / steps;
            rc = 0;
            for (long step = 1; step <= steps; ++step) {
                if (!WriteLine(input[1], "{\"meters\":" + std::to_string(perStep) + ",\"rate\":" +
                                             std::to_string(rate) + ",\"status\":" + (bStatus ? "true" : "false") + "}") ||
                    !watch.Await("\"ok\":\"meters\"", static_cast<int>(step)) || !settle()) {
                    rc = 1;
                    break;
                }
                std::printf("{\"documents\":%ld,\"vmrss_kib\":%ld}\n", step * perStep, ResidentKiB(host));
                std::fflush(stdout);
            }
        }
    }
    if (host > 0) {
        ::kill(host, SIGTERM);
        int status = 0;
        ::waitpid(host, &status, 0);
    }
    ::close(input[1]);
    if (sim > 0) {
        int status = 0;
        ::waitpid(sim, &status, 0);
    }
    reader.join();
    ::close(output[0]);
    return rc;
}
