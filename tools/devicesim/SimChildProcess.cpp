#include "SimChildProcess.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Closes every descriptor from 3 up; only async-signal-safe calls, for the
// child between fork and exec. `limit` is the highest descriptor plus one,
// for kernels without close_range.
void CloseInherited(int limit)
{
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, 3U, UINT_MAX, 0U) == 0)
        return;
#endif
    for (int fd = 3; fd < limit; ++fd)
        ::close(fd);
}

int DescriptorLimit()
{
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > INT_MAX)
        return 65536;
    return static_cast<int>(limit.rlim_cur);
}

// Whether the child ended within `timeout` (reaped then).
bool AwaitChild(pid_t child, std::chrono::milliseconds timeout)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    int status = 0;
#ifdef SYS_pidfd_open
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0U));
    if (pidfd >= 0) {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd readable{pidfd, POLLIN, 0};
            const int ready = ::poll(&readable, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
            if (ready < 0 && errno == EINTR)
                continue;
            break;
        }
        ::close(pidfd);
        return ::waitpid(child, &status, WNOHANG) == child;
    }
#endif
    // Without a process descriptor: looked at every few milliseconds.
    for (;;) {
        if (::waitpid(child, &status, WNOHANG) == child)
            return true;
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

pid_t StartSimChild(std::vector<std::string> argv, bool silent)
{
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    const pid_t parent = ::getpid();
    const int limit = DescriptorLimit();
    const pid_t child = ::fork();
    if (child == 0) {
        // Only async-signal-safe calls from here to exec.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(127);
        CloseInherited(limit);
        if (silent) {
            const int devNull = ::open("/dev/null", O_WRONLY);
            if (devNull >= 0 && devNull != STDOUT_FILENO) {
                ::dup2(devNull, STDOUT_FILENO);
                ::close(devNull);
            }
        }
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    return child > 0 ? child : -1;
}

void EndSimChild(pid_t& child, std::chrono::milliseconds grace)
{
    if (child <= 0)
        return;
    ::kill(child, SIGTERM);
    if (!AwaitChild(child, grace)) {
        ::kill(child, SIGKILL);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    child = -1;
}
