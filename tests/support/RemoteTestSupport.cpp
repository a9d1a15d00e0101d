#include "RemoteTestSupport.h"

#include "devicelink/remote/zeroconf_browser_listener.h"
#include "devicelink/remote/zeroconf_dns_sd_client.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace quarna_test {

RefusedPort::RefusedPort()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind a socket on 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = std::to_string(ntohs(address.sin_port));
}

RefusedPort::~RefusedPort()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int ThreadCount()
{
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] != '.')
                ++count;
        }
        closedir(tasks);
    }
    return count;
}

namespace {

bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= rest.size();) {
        const std::size_t end = std::min(rest.find(':', start), rest.size());
        const std::string dir = rest.substr(start, end - start);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

class IgnoringListener : public zeroconf::browser_listener {
public:
    void Add(const std::string&, const std::string&, std::uint16_t) override {}
    void Rmv(const std::string&) override {}
};

} // namespace

std::string UniqueServiceName(const char* what)
{
    return std::string("quarna-") + what + "-" + std::to_string(::getpid());
}

std::string DnsSdUnavailableReason()
{
    auto probe = zeroconf::dns_sd_client::create(-1)->browse("", "_http._tcp", "",
                                                             std::make_shared<IgnoringListener>(), false);
    if (!probe)
        return "no avahi daemon is reachable";
    if (!OnPath("avahi-publish"))
        return "avahi-publish cannot be run";
    return std::string();
}

Announcement::Announcement(const std::string& name, const std::string& port)
{
    std::vector<std::string> argv = {"avahi-publish", "-s", name, "_http._tcp", port};
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), environ) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

Announcement::~Announcement()
{
    Withdraw();
}

void Announcement::Withdraw()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

} // namespace quarna_test
