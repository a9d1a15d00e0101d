// The simulated device's sessions and queues under clients that stay away or
// poll in numbers. Prints one JSON object:
//   silent  SESSIONS (300) clients handshake and subscribe to the settings,
//           then leave without a disconnect; one more client makes WRITES
//           (1,000) acknowledged writes. The resident growth from before the
//           sessions to after the writes (goal: 256 MB at most), the
//           deliveries queued (as the simulator counts them, else sessions
//           times writes) and the growth per queued delivery.
//   polling POLLERS (500) clients subscribe to the status and poll on while
//           the simulator pushes a status of about 100 bytes (a driver line
//           each) at RATE (100) a second for SECONDS (20). The peak resident size above idle
//           (goal: 512 MB at most), the share of the documents that reached
//           the pollers, and how many newcomers (a fresh connection, a
//           handshake, an acknowledged write, within 5 s) were served of
//           those that tried every 4 s.
//
//   measure_device_sessions [SIMULATOR [SESSIONS WRITES POLLERS RATE SECONDS]]
//
// SIMULATOR is the one built beside this program by default, run as
// "--cometd 0 --music" through StartCometdSimulator, a fresh one for each
// part. Exit code 0 only when
// every goal holds.

#include "ChildProcess.h"
#include "ResidentSampler.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using SessionsClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr long kSilentGrowthGoalKiB = 256 * 1024;
constexpr long kPollingAboveIdleGoalKiB = 512 * 1024;
constexpr long kSessionsResidentCapKiB = 6L * 1024 * 1024;
constexpr auto kNewcomerEvery = 4s;
constexpr auto kNewcomerDeadline = 5s;

std::string SessionsPost(const std::string& body)
{
    return "POST /cometd HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string SessionsMessage(const std::string& channel, const std::string& clientId, const std::string& rest)
{
    return R"([{"channel":")" + channel + R"(","id":"m","clientId":")" + clientId + "\"" + rest + "}]";
}

// A blocking connection to 127.0.0.1:port, or -1.
int SessionsConnect(std::uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Takes one whole reply off the front of `buffer` into `reply`; false while
// it is not whole.
bool TakeReply(std::string& buffer, std::string& reply)
{
    const std::size_t headEnd = buffer.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return false;
    const std::size_t length = buffer.find("Content-Length: ");
    const std::size_t bodySize =
        length != std::string::npos && length < headEnd ? std::strtoul(buffer.c_str() + length + 16, nullptr, 10) : 0;
    if (buffer.size() < headEnd + 4 + bodySize)
        return false;
    reply = buffer.substr(headEnd + 4, bodySize);
    buffer.erase(0, headEnd + 4 + bodySize);
    return true;
}

// Sends a request and waits for its reply's body; empty on failure.
std::string Ask(int fd, const std::string& request, SessionsClock::time_point until)
{
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        return std::string();
    std::string buffer;
    std::string reply;
    while (!TakeReply(buffer, reply)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - SessionsClock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            return std::string();
        char chunk[16 * 1024];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0)
            return std::string();
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
    return reply;
}

// The client id of a handshake on `fd`, and its subscription to `channel`
// when one is given; empty on failure.
std::string Join(int fd, const std::string& channel)
{
    const auto until = SessionsClock::now() + 10s;
    const std::string welcome = Ask(
        fd, SessionsPost(R"([{"channel":"/meta/handshake","version":"1.0","supportedConnectionTypes":["long-polling"],"id":"1"}])"),
        until);
    const std::size_t at = welcome.find(R"("clientId":")");
    if (at == std::string::npos)
        return std::string();
    const std::string clientId = welcome.substr(at + 12, welcome.find('"', at + 12) - at - 12);
    if (!channel.empty() &&
        Ask(fd, SessionsPost(SessionsMessage("/meta/subscribe", clientId, R"(,"subscription":")" + channel + "\"")),
            until)
            .empty())
        return std::string();
    return clientId;
}

bool Acknowledged(const std::string& reply)
{
    return reply.find(R"("channel":"/service/ravenna/settings","successful":true)") != std::string::npos;
}

std::string Write(const std::string& clientId, int n)
{
    return SessionsPost(SessionsMessage("/service/ravenna/settings", clientId,
                                        R"(,"data":{"path":"$.identity.name","value":"bench-)" + std::to_string(n) +
                                            "\"}"));
}

// A fresh connection, a handshake and one acknowledged write in time.
bool Newcomer(std::uint16_t port)
{
    const int fd = SessionsConnect(port);
    if (fd < 0)
        return false;
    const auto until = SessionsClock::now() + kNewcomerDeadline;
    const std::string clientId = Join(fd, std::string());
    const bool served = !clientId.empty() && Acknowledged(Ask(fd, Write(clientId, 0), until)) &&
                        SessionsClock::now() < until;
    ::close(fd);
    return served;
}

long NumberIn(const std::string& line, const char* name)
{
    const std::string key = std::string("\"") + name + "\":";
    const std::size_t at = line.find(key);
    return at == std::string::npos ? -1 : std::strtol(line.c_str() + at + key.size(), nullptr, 10);
}

long Count(const std::string& text, const std::string& what)
{
    long count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

struct SilentResult {
    bool ok = false;
    long idleKiB = 0;
    long growthKiB = 0;
    long acknowledged = 0;
    long deliveries = 0;
    bool counted = false;
};

SilentResult Silent(const char* path, int sessions, int writes)
{
    SilentResult result;
    ChildProcess device;
    const std::uint16_t port = StartCometdSimulator(device, path);
    if (!port)
        return result;
    std::this_thread::sleep_for(1s);
    result.idleKiB = ResidentKiB(device.Pid());
    for (int i = 0; i < sessions; ++i) {
        const int fd = SessionsConnect(port);
        if (fd < 0 || Join(fd, "/ravenna/settings").empty())
            return result;
        ::close(fd);
    }
    const int fd = SessionsConnect(port);
    const std::string writer = fd < 0 ? std::string() : Join(fd, std::string());
    if (writer.empty())
        return result;
    for (int n = 1; n <= writes; ++n)
        result.acknowledged += Acknowledged(Ask(fd, Write(writer, n), SessionsClock::now() + 10s)) ? 1 : 0;
    ::close(fd);
    // Every write's echo is queued once its reports are in: the engine's
    // answer comes on its own time.
    std::this_thread::sleep_for(2s);
    result.growthKiB = ResidentKiB(device.Pid()) - result.idleKiB;
    const std::string counted = device.Drive(R"({"sessions":true})", 5s);
    result.counted = counted.find(R"("ok":"sessions")") != std::string::npos;
    result.deliveries =
        result.counted ? NumberIn(counted, "deliveries") : static_cast<long>(sessions) * std::min(writes, 1000);
    result.ok = true;
    return result;
}

struct PollingResult {
    bool ok = false;
    long idleKiB = 0;
    long aboveIdleKiB = 0;
    long sent = 0;
    long received = 0;
    long forgotten = 0;
    int newcomersServed = 0;
    int newcomersTried = 0;
};

struct Poller {
    int fd = -1;
    std::string clientId;
    std::string buffer;
};

PollingResult Polling(const char* path, int pollers, int rate, int seconds)
{
    PollingResult result;
    ChildProcess device;
    const std::uint16_t port = StartCometdSimulator(device, path);
    if (!port)
        return result;
    std::this_thread::sleep_for(1s);
    result.idleKiB = ResidentKiB(device.Pid());
    std::vector<Poller> all(static_cast<std::size_t>(pollers));
    for (Poller& poller : all) {
        poller.fd = SessionsConnect(port);
        poller.clientId = poller.fd < 0 ? std::string() : Join(poller.fd, "/ravenna/status");
        if (poller.clientId.empty())
            return result;
    }
    const auto poll = [](const Poller& poller) {
        const std::string request =
            SessionsPost(SessionsMessage("/meta/connect", poller.clientId, R"(,"connectionType":"long-polling")"));
        return ::send(poller.fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
    };
    for (const Poller& poller : all)
        poll(poller);

    std::atomic<bool> stop{false};
    std::thread reader([&] {
        std::vector<pollfd> fds(all.size());
        while (!stop) {
            for (std::size_t i = 0; i < all.size(); ++i)
                fds[i] = {all[i].fd, POLLIN, 0};
            if (::poll(fds.data(), fds.size(), 100) <= 0)
                continue;
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                Poller& poller = all[i];
                char chunk[64 * 1024];
                const ssize_t n = ::read(poller.fd, chunk, sizeof chunk);
                if (n <= 0) {
                    // Closed by the device: polls again on a new connection.
                    ::close(poller.fd);
                    poller.buffer.clear();
                    poller.fd = SessionsConnect(port);
                    if (poller.fd >= 0)
                        poll(poller);
                    continue;
                }
                poller.buffer.append(chunk, static_cast<std::size_t>(n));
                std::string reply;
                while (TakeReply(poller.buffer, reply)) {
                    result.received += Count(reply, R"("channel":"/ravenna/status")");
                    if (reply.find("402::Unknown client") != std::string::npos) {
                        ++result.forgotten;
                        continue;
                    }
                    poll(poller);
                }
            }
        }
    });

    ResidentSampler sampler(device.Pid(), kSessionsResidentCapKiB, 50ms);
    sampler.NextPhase();
    std::atomic<bool> flooding{true};
    std::thread newcomers([&] {
        auto next = SessionsClock::now() + kNewcomerEvery;
        while (flooding) {
            std::this_thread::sleep_until(next);
            next += kNewcomerEvery;
            if (!flooding)
                break;
            ++result.newcomersTried;
            result.newcomersServed += Newcomer(port) ? 1 : 0;
        }
    });
    // The device's own pushes, one driver line each, at the rate asked
    // (a late one is sent at once, so that the count holds).
    const auto period = std::chrono::duration_cast<SessionsClock::duration>(std::chrono::duration<double>(1.0 / rate));
    auto next = SessionsClock::now();
    for (long n = 0; n < static_cast<long>(rate) * seconds; ++n) {
        std::this_thread::sleep_until(next);
        next += period;
        const std::string push = R"({"push":"/ravenna/status","data":{"sequence":)" + std::to_string(n) +
                                 R"(,"state":"running","detail":"a status of about a hundred bytes, as sent"}})";
        if (device.Drive(push, 10s).find(R"("ok":"push")") != std::string::npos)
            ++result.sent;
    }
    flooding = false;
    newcomers.join();
    result.aboveIdleKiB = sampler.NextPhase() - result.idleKiB;
    // What is still on its way arrives.
    std::this_thread::sleep_for(2s);
    stop = true;
    reader.join();
    for (const Poller& poller : all) {
        if (poller.fd >= 0)
            ::close(poller.fd);
    }
    result.ok = result.sent > 0 && !sampler.CapHit();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : QUARNA_DEVICESIM_PATH;
    const int sessions = argc > 2 ? std::atoi(argv[2]) : 300;
    const int writes = argc > 3 ? std::atoi(argv[3]) : 1000;
    const int pollers = argc > 4 ? std::atoi(argv[4]) : 500;
    const int rate = argc > 5 ? std::atoi(argv[5]) : 100;
    const int seconds = argc > 6 ? std::atoi(argv[6]) : 20;

    const SilentResult silent = Silent(path, sessions, writes);
    const PollingResult polling = Polling(path, pollers, rate, seconds);
    const bool silentHolds = silent.ok && silent.growthKiB <= kSilentGrowthGoalKiB && silent.acknowledged == writes;
    const bool pollingHolds = polling.ok && polling.aboveIdleKiB <= kPollingAboveIdleGoalKiB &&
                              polling.newcomersTried > 0 && polling.newcomersServed == polling.newcomersTried;
    const double perDelivery =
        silent.deliveries > 0 ? static_cast<double>(silent.growthKiB) * 1024.0 / static_cast<double>(silent.deliveries)
                              : 0.0;
    const double share = polling.sent > 0 ? static_cast<double>(polling.received) /
                                                (static_cast<double>(polling.sent) * pollers)
                                          : 0.0;
    std::printf("{\"silent\":{\"sessions\":%d,\"writes\":%d,\"acknowledged\":%ld,\"idle_kib\":%ld,"
                "\"growth_kib\":%ld,\"goal_kib\":%ld,\"queued_deliveries\":%ld,\"deliveries_counted\":%s,"
                "\"bytes_per_delivery\":%.0f,\"holds\":%s},\n"
                " \"polling\":{\"pollers\":%d,\"rate\":%d,\"seconds\":%d,\"sent\":%ld,\"idle_kib\":%ld,"
                "\"above_idle_kib\":%ld,\"goal_kib\":%ld,\"received_share\":%.3f,\"forgotten_polls\":%ld,"
                "\"newcomers_served\":%d,\"newcomers_tried\":%d,\"holds\":%s}}\n",
                sessions, writes, silent.acknowledged, silent.idleKiB, silent.growthKiB, kSilentGrowthGoalKiB,
                silent.deliveries, silent.counted ? "true" : "false", perDelivery, silentHolds ? "true" : "false",
                pollers, rate, seconds, polling.sent, polling.idleKiB, polling.aboveIdleKiB, kPollingAboveIdleGoalKiB,
                share, polling.forgotten, polling.newcomersServed, polling.newcomersTried,
                pollingHolds ? "true" : "false");
    return silentHolds && pollingHolds ? 0 : 1;
}
