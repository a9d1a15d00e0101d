// How long an engine that keeps sending waits for its first answer when the
// program is killed while handling one of its messages and a new program
// opens the channel a little later:
//   measure_shm_restart [timeout_ms=1000] [gap_ms=300] [runs=5] [held_ms=50]
// The engine (this process, the host) sends empty messages all the while at
// the given time-out. The program (a child process, the target) sends its
// first message at once, as the application's ready does, then holds the
// engine's next message until it is killed held_ms later; the next program
// opens the channel gap_ms after the kill and serves. Each run prints the
// time from the kill, and from the new program's opening, to the first
// answered send.
#include "devicelink/local/CVXAL_FullDuplexController.h"
#include "devicelink/local/VXAL_IPC.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kChannel = 15;

int32_t AnswerEmpty(void*, uint32_t, const uint8_t*, uint32_t, uint8_t*, uint32_t* pReplySize)
{
    *pReplySize = 0;
    return 0;
}

int g_holdFd = -1;

// The first engine message is held for ever, after its taking is told on
// the pipe; the others are answered.
int32_t AnswerOrHold(void*, uint32_t, const uint8_t*, uint32_t, uint8_t*, uint32_t* pReplySize)
{
    if (g_holdFd >= 0) {
        const char held = 'h';
        if (write(g_holdFd, &held, 1) == 1)
            pause();
    }
    *pReplySize = 0;
    return 0;
}

int RunProgram(bool bHold, int holdFd)
{
    g_holdFd = bHold ? holdFd : -1;
    CVXAL_FullDuplexController* pTarget = nullptr;
    if (VXAL_IPC_init(false, kChannel, &AnswerOrHold, nullptr, &pTarget) != 0)
        return 1;
    int32_t result = 0;
    VXAL_IPC_SendIOCTL(pTarget, 100, nullptr, 0, nullptr, nullptr, &result);
    for (;;)
        pause();
}

pid_t StartProgram(const char* self, bool bHold, int holdFd)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string fd = std::to_string(holdFd);
        execl(self, self, "--program", bHold ? "hold" : "serve", fd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--program") == 0)
        return RunProgram(std::strcmp(argv[2], "hold") == 0, std::atoi(argv[3]));

    const uint32_t timeoutMs = argc > 1 ? static_cast<uint32_t>(std::atoi(argv[1])) : 1000;
    const int gapMs = argc > 2 ? std::atoi(argv[2]) : 300;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
    const int heldMs = argc > 4 ? std::atoi(argv[4]) : 50;
    const std::string prefix = "qrestart" + std::to_string(getpid()) + "_";
    setenv(CVXAL_FullDuplexController::kPrefixVariable, prefix.c_str(), 1);

    std::vector<double> fromKill;
    for (int run = 0; run < runs; ++run) {
        CVXAL_FullDuplexController* pHost = nullptr;
        if (VXAL_IPC_init(true, kChannel, &AnswerEmpty, nullptr, &pHost) != 0) {
            std::fprintf(stderr, "measure_shm_restart: no host\n");
            return 1;
        }
        pHost->SetTimeout(timeoutMs);
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return 1;
        const pid_t first = StartProgram("/proc/self/exe", true, pipeFds[1]);

        std::atomic<bool> bStop{false};
        std::atomic<int64_t> firstAnswered{0};
        std::atomic<bool> bKilled{false};
        std::thread engine([&] {
            while (!bStop) {
                int32_t result = 0;
                const int rc = VXAL_IPC_SendIOCTL(pHost, 1, nullptr, 0, nullptr, nullptr, &result);
                if (rc == 0 && bKilled && firstAnswered == 0)
                    firstAnswered = Clock::now().time_since_epoch().count();
                if (rc == 0 && !bKilled)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        char held = 0;
        if (read(pipeFds[0], &held, 1) != 1)
            return 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(heldMs));
        kill(first, SIGKILL);
        const Clock::time_point killed = Clock::now();
        bKilled = true;
        waitpid(first, nullptr, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
        const Clock::time_point opened = Clock::now();
        const pid_t second = StartProgram("/proc/self/exe", false, -1);
        const Clock::time_point until = killed + std::chrono::milliseconds(10 * timeoutMs + gapMs);
        while (firstAnswered == 0 && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        bStop = true;
        engine.join();
        kill(second, SIGKILL);
        waitpid(second, nullptr, 0);
        close(pipeFds[0]);
        close(pipeFds[1]);
        VXAL_IPC_close(pHost);

        if (firstAnswered == 0) {
            std::printf("run %d: no answer within %.1f s of the kill\n", run + 1, Seconds(until - killed));
            fromKill.push_back(Seconds(until - killed));
            continue;
        }
        const Clock::time_point answered{Clock::duration(firstAnswered.load())};
        std::printf("run %d: first answer %.3f s after the kill, %.3f s after the new program started\n", run + 1,
                    Seconds(answered - killed), Seconds(answered - opened));
        fromKill.push_back(Seconds(answered - killed));
    }
    std::sort(fromKill.begin(), fromKill.end());
    std::printf("time-out %u ms, killed %d ms into a message, new program %d ms later: median %.3f s, max %.3f s "
                "after the kill\n",
                timeoutMs, heldMs, gapMs, fromKill[fromKill.size() / 2], fromKill.back());
    return 0;
}
