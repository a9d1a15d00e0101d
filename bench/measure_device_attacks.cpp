// The simulated device under hostile clients that keep its connections
// waiting on themselves, while an ordinary client (a fresh connection: a
// handshake, then one device write whose acknowledgement it waits for) tries
// every half second. For each attack: the share of the ordinary client's
// tries served within five seconds during the attack (goal: 90 % at least),
// the time from the attack's end until a try is served again (goal: two
// seconds at most) and the simulator's peak resident size during the attack
// above its idle figure (goal: 512 MB at most).
//
//   measure_device_attacks [CONNECTIONS [SECONDS [SIMULATOR]]]
//
// Each attack runs against a simulator of its own (SIMULATOR, by default the
// one built beside this program, "--cometd 0 --music"), for SECONDS (20)
// after its CONNECTIONS (520) attacking connections are open:
//   pipelined  each sends 100 pipelined queries of the engine's state and
//              never reads;
//   large      each queries a value of 3.5 MiB and never reads;
//   polls      each holds a poll of one and the same client;
//   churn      80 connections a second, each sending that poll and closing
//              at once (CONNECTIONS plays no part).
// An attacking connection that the simulator closes is opened again, at
// most 80 a second in all, so that the attack keeps its strength.
//
//   measure_device_attacks burst [SIMULATOR [BASELINE]]
//
// The burst (also the last case of the run above): 12,000 connections opened
// as fast as the system lets us issue them, held open and silent, to a
// simulator of its own, then one ordinary client, tried again until served.
// Its wait runs from the last connect issued to its acknowledged write, and
// its service from its connection to that write (goal: 0.5 s at most in
// each of three bursts); the simulator's processor time runs from the
// burst's start to the ordinary client's end (the median of three). With
// BASELINE, another simulator build meets the same bursts in the same run,
// the two taking turns, and the processor time may be at most twice the
// baseline's.
//
// Prints one JSON line per case (and, for the full run, a summary); exit
// code 0 only when every goal holds, 2 when the burst cannot run (too few
// open files allowed, or a simulator that does not serve).

#include "ChildProcess.h"
#include "ResidentSampler.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr double kServedShareGoal = 0.9;
constexpr long kRecoveryLimitMs = 2000;
constexpr long kAboveIdleLimitKiB = 512 * 1024;
// The sampler ends a simulator beyond this, so that a run without bounds
// cannot take the machine.
constexpr long kResidentCapKiB = 6L * 1024 * 1024;
constexpr std::size_t kLargeValueBytes = 3584 * 1024;
constexpr auto kProbeInterval = 500ms;
constexpr auto kProbeDeadline = 5s;
constexpr int kReopensPerSecond = 80;
constexpr int kBurstConnections = 12000;
// From the ordinary client's connection to its acknowledged write. Its
// connect itself may wait a second or more whatever the simulator does: the
// listen queue is full right after the burst, and the system drops the
// attempt and tries again a second later.
constexpr long kBurstWaitLimitMs = 500;
constexpr int kBurstRuns = 3;
constexpr double kBurstProcessorRatioLimit = 2.0;
// An ordinary client not served by then counts as never served.
constexpr auto kBurstGiveUp = 30s;
// Our own descriptors beside the burst: the ordinary client, the pipes to
// the simulator, the standard streams.
constexpr rlim_t kSpareDescriptors = 64;

enum class Attack { Pipelined, Large, Polls, Churn };

const char* Name(Attack attack)
{
    switch (attack) {
    case Attack::Pipelined:
        return "pipelined";
    case Attack::Large:
        return "large";
    case Attack::Polls:
        return "polls";
    case Attack::Churn:
        return "churn";
    }
    return "";
}

long MillisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
}

std::string Post(const std::string& body)
{
    return "POST /cometd HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string Message(const std::string& channel, const std::string& clientId, const std::string& rest)
{
    return R"([{"channel":")" + channel + R"(","id":"m","clientId":")" + clientId + "\"" + rest + "}]";
}

const std::string kHandshake =
    R"([{"channel":"/meta/handshake","version":"1.0","supportedConnectionTypes":["long-polling"],"id":"1"}])";

// A non-blocking socket whose connection to 127.0.0.1:port is under way,
// or -1.
int StartConnect(std::uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A connection to 127.0.0.1:port, or -1 when none was made within a second.
int ConnectTo(std::uint16_t port)
{
    const int fd = StartConnect(port);
    if (fd < 0)
        return -1;
    pollfd p{fd, POLLOUT, 0};
    int error = 0;
    socklen_t size = sizeof error;
    if (::poll(&p, 1, 1000) != 1 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends what the socket takes now; an attacker does not wait.
void SendNow(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

// Sends the request and reads one reply (head and Content-Length body)
// before the deadline; the reply's body, or empty.
std::string Exchange(int fd, const std::string& request, Clock::time_point until)
{
    std::size_t done = 0;
    std::string received;
    while (Clock::now() < until) {
        const bool sending = done < request.size();
        pollfd p{fd, static_cast<short>(sending ? POLLOUT : POLLIN), 0};
        const int left = std::max(1L, MillisecondsBetween(Clock::now(), until));
        if (::poll(&p, 1, left) <= 0)
            continue;
        if (sending) {
            const ssize_t n = ::send(fd, request.data() + done, request.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return std::string();
            done += static_cast<std::size_t>(n);
            continue;
        }
        char chunk[16 * 1024];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return std::string();
        received.append(chunk, static_cast<std::size_t>(n));
        const std::size_t headEnd = received.find("\r\n\r\n");
        if (headEnd == std::string::npos)
            continue;
        const std::size_t at = received.find("Content-Length: ");
        if (at == std::string::npos || at > headEnd)
            return std::string();
        const std::size_t length = std::strtoul(received.c_str() + at + 16, nullptr, 10);
        if (received.size() >= headEnd + 4 + length)
            return received.compare(0, 13, "HTTP/1.1 200 ") == 0 ? received.substr(headEnd + 4, length)
                                                                   : std::string();
    }
    return std::string();
}

std::string ClientIdOf(const std::string& body)
{
    const std::string key = R"("clientId":")";
    const std::size_t at = body.find(key);
    if (at == std::string::npos)
        return std::string();
    const std::size_t end = body.find('"', at + key.size());
    return end == std::string::npos ? std::string() : body.substr(at + key.size(), end - at - key.size());
}

// The ordinary client's try: served when its write is acknowledged within
// the deadline. When `connected` is given, it receives the moment the
// connection was made.
bool Served(std::uint16_t port, Clock::duration deadline = kProbeDeadline, Clock::time_point* connected = nullptr)
{
    const Clock::time_point until = Clock::now() + deadline;
    const int fd = ConnectTo(port);
    if (fd < 0)
        return false;
    if (connected)
        *connected = Clock::now();
    const std::string clientId = ClientIdOf(Exchange(fd, Post(kHandshake), until));
    bool served = false;
    if (!clientId.empty()) {
        const std::string ack =
            Exchange(fd,
                     Post(Message("/service/ravenna/settings", clientId,
                                  R"(,"data":{"path":"$.identity.serial","value":"QS-000002"})")),
                     until);
        served = ack.find(R"("channel":"/service/ravenna/settings","successful":true)") != std::string::npos;
    }
    ::close(fd);
    return served;
}

// The attacking connections, kept open (and opened again when closed) on a
// thread of their own until Stop.
class Attackers {
public:
    Attackers(Attack attack, std::uint16_t port, std::string clientId, int connections)
        : m_attack(attack), m_port(port), m_clientId(std::move(clientId)), m_fds(static_cast<std::size_t>(connections), -1)
    {
        if (attack == Attack::Pipelined) {
            for (int q = 0; q < 100; ++q)
                m_bytes += Post(Message("/service/ravenna/query", m_clientId,
                                        R"(,"data":{"query":"$._oem_ui_process_engine"})"));
        } else if (attack == Attack::Large) {
            m_bytes = Post(Message("/service/ravenna/query", m_clientId, R"(,"data":{"query":"$.identity.firmware"})"));
        } else {
            m_bytes = Post(Message("/meta/connect", m_clientId, R"(,"connectionType":"long-polling")"));
        }
    }
    ~Attackers() { Stop(); }

    // Opens every connection, then keeps them up.
    void Start()
    {
        if (m_attack != Attack::Churn) {
            for (int& fd : m_fds)
                Open(fd);
        }
        m_thread = std::thread([this] { Run(); });
    }

    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (int& fd : m_fds) {
            if (fd >= 0)
                ::close(fd);
            fd = -1;
        }
    }

    long Opened() const { return m_opened; }

private:
    void Open(int& fd)
    {
        fd = ConnectTo(m_port);
        if (fd < 0)
            return;
        ++m_opened;
        SendNow(fd, m_bytes);
    }

    void Run()
    {
        const auto slot = std::chrono::microseconds(1000000 / kReopensPerSecond);
        Clock::time_point next = Clock::now();
        while (!m_stop) {
            if (m_attack == Attack::Churn) {
                int fd = -1;
                Open(fd);
                if (fd >= 0)
                    ::close(fd);
                next += slot;
                std::this_thread::sleep_until(next);
                continue;
            }
            // Connections the simulator has closed, opened again at the
            // rate allowed.
            std::vector<pollfd> watched;
            for (int fd : m_fds)
                watched.push_back(pollfd{fd, POLLRDHUP, 0});
            ::poll(watched.data(), watched.size(), 50);
            for (std::size_t i = 0; i < m_fds.size() && !m_stop; ++i) {
                const bool bGone = m_fds[i] < 0 || (watched[i].revents & (POLLRDHUP | POLLHUP | POLLERR));
                if (!bGone || Clock::now() < next)
                    continue;
                if (m_fds[i] >= 0)
                    ::close(m_fds[i]);
                Open(m_fds[i]);
                next = std::max(next + slot, Clock::now() - 1s);
            }
        }
    }

    const Attack m_attack;
    const std::uint16_t m_port;
    const std::string m_clientId;
    std::vector<int> m_fds;
    std::string m_bytes;
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_opened{0};
    std::thread m_thread;
};

struct Figures {
    int tries = 0;
    int served = 0;
    long recoveryMs = -1;
    long idleKiB = -1;
    long peakKiB = -1;
    long opened = 0;
    bool capHit = false;
};

bool Measure(Attack attack, int connections, int seconds, const char* simulatorPath, Figures& figures)
{
    ChildProcess simulator;
    const std::uint16_t port = StartCometdSimulator(simulator, simulatorPath);
    if (port == 0) {
        std::fprintf(stderr, "measure_device_attacks: the simulator did not start\n");
        return false;
    }
    if (attack == Attack::Large &&
        simulator.Drive(R"({"apply":{"path":"$.identity.firmware","value":")" + std::string(kLargeValueBytes, 'f') +
                            "\"}}",
                        60s) != R"({"ok":"apply"})") {
        std::fprintf(stderr, "measure_device_attacks: the large value was not set\n");
        return false;
    }
    // The attackers' client: queries and polls need a known client.
    const int owner = ConnectTo(port);
    const std::string clientId =
        owner < 0 ? std::string() : ClientIdOf(Exchange(owner, Post(kHandshake), Clock::now() + 10s));
    if (owner >= 0)
        ::close(owner);
    if (clientId.empty() || !Served(port)) {
        std::fprintf(stderr, "measure_device_attacks: the simulator does not serve\n");
        return false;
    }
    std::this_thread::sleep_for(1s);
    figures.idleKiB = ResidentKiB(simulator.Pid());
    ResidentSampler sampler(simulator.Pid(), kResidentCapKiB, 20ms);

    {
        Attackers attackers(attack, port, clientId, connections);
        sampler.NextPhase();
        attackers.Start();
        const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
        for (Clock::time_point next = Clock::now(); next < end; next += kProbeInterval) {
            std::this_thread::sleep_until(next);
            ++figures.tries;
            figures.served += Served(port) ? 1 : 0;
        }
        attackers.Stop();
        figures.opened = attackers.Opened();
    }
    figures.peakKiB = sampler.NextPhase();
    figures.capHit = sampler.CapHit();

    const Clock::time_point ended = Clock::now();
    while (MillisecondsBetween(ended, Clock::now()) < 30000) {
        if (Served(port)) {
            figures.recoveryMs = MillisecondsBetween(ended, Clock::now());
            break;
        }
    }
    simulator.Stop();
    return true;
}

// Whether this process may hold the burst's connections; raises its soft
// limit on open files to the hard one when that is needed and enough.
bool BurstFitsDescriptorLimit()
{
    const rlim_t needed = kBurstConnections + kSpareDescriptors;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    if (limit.rlim_cur >= needed)
        return true;
    if (limit.rlim_max >= needed) {
        limit.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &limit) == 0)
            return true;
    }
    std::fprintf(stderr,
                 "measure_device_attacks: the burst needs %lu open files, but the limit is %lu (hard %lu); "
                 "raise it (ulimit -n %lu) and run again\n",
                 static_cast<unsigned long>(needed), static_cast<unsigned long>(limit.rlim_cur),
                 static_cast<unsigned long>(limit.rlim_max), static_cast<unsigned long>(needed));
    return false;
}

struct BurstFigures {
    int failedConnects = 0;
    long issueMs = -1;
    int tries = 0;
    // Until the served try's connection was made: what the listen queue
    // (full after a burst, the kernel drops connection attempts and the
    // client tries again a second later) adds to the wait.
    long connectMs = -1;
    long waitMs = -1;
    long processorMs = -1;
};

bool MeasureBurst(const char* simulatorPath, BurstFigures& figures)
{
    ChildProcess simulator;
    const std::uint16_t port = StartCometdSimulator(simulator, simulatorPath);
    if (port == 0 || !Served(port)) {
        std::fprintf(stderr, "measure_device_attacks: the simulator %s does not serve\n", simulatorPath);
        return false;
    }
    std::vector<int> fds;
    fds.reserve(kBurstConnections);
    const long processorBefore = ProcessorMs(simulator.Pid());
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kBurstConnections; ++i) {
        const int fd = StartConnect(port);
        if (fd >= 0)
            fds.push_back(fd);
        else
            ++figures.failedConnects;
    }
    const Clock::time_point issued = Clock::now();
    figures.issueMs = MillisecondsBetween(start, issued);
    // Tried again only when no connection was made or it was closed: a
    // connected client waits for its answers.
    bool bServed = false;
    Clock::time_point connected;
    while (!bServed && Clock::now() - issued < kBurstGiveUp) {
        ++figures.tries;
        bServed = Served(port, issued + kBurstGiveUp - Clock::now(), &connected);
    }
    const Clock::time_point end = Clock::now();
    const long processorAfter = ProcessorMs(simulator.Pid());
    figures.processorMs = processorBefore < 0 || processorAfter < 0 ? -1 : processorAfter - processorBefore;
    figures.connectMs = bServed ? MillisecondsBetween(issued, connected) : -1;
    figures.waitMs = bServed ? MillisecondsBetween(issued, end) : -1;
    // Reset rather than closed, so that no run leaves thousands of ports
    // waiting out their time for the next one.
    const linger reset{1, 0};
    for (int fd : fds) {
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::close(fd);
    }
    simulator.Stop();
    return true;
}

std::string JsonString(const char* text)
{
    std::string quoted = "\"";
    for (const char* c = text; *c; ++c) {
        if (*c == '"' || *c == '\\')
            quoted += '\\';
        quoted += *c;
    }
    return quoted + '"';
}

std::string BurstJson(const char* simulatorPath, const BurstFigures& figures)
{
    return "\"simulator\":" + JsonString(simulatorPath) +
           ",\"connects_failed\":" + std::to_string(figures.failedConnects) +
           ",\"issue_ms\":" + std::to_string(figures.issueMs) + ",\"tries\":" + std::to_string(figures.tries) +
           ",\"connect_ms\":" + std::to_string(figures.connectMs) + ",\"wait_ms\":" + std::to_string(figures.waitMs) +
           ",\"processor_ms\":" + std::to_string(figures.processorMs);
}

// The burst met by a fresh simulator of each build kBurstRuns times, the
// builds taking turns; the run of median processor time stands for each.
BurstFigures MedianRun(std::vector<BurstFigures> runs)
{
    std::sort(runs.begin(), runs.end(),
              [](const BurstFigures& a, const BurstFigures& b) { return a.processorMs < b.processorMs; });
    return runs[runs.size() / 2];
}

// Runs the burst against the simulator (and the baseline, when given) and
// prints its line; whether its goals hold, or -1 when it could not run.
int RunBurst(const char* simulatorPath, const char* baselinePath)
{
    if (!BurstFitsDescriptorLimit())
        return -1;
    std::vector<BurstFigures> runs;
    std::vector<BurstFigures> baselineRuns;
    long slowestServedMs = 0;
    for (int run = 0; run < kBurstRuns; ++run) {
        runs.emplace_back();
        if (!MeasureBurst(simulatorPath, runs.back()))
            return -1;
        // Never served counts as -1 for good.
        const BurstFigures& last = runs.back();
        if (last.waitMs < 0 || slowestServedMs < 0)
            slowestServedMs = -1;
        else
            slowestServedMs = std::max(slowestServedMs, last.waitMs - last.connectMs);
        if (baselinePath) {
            baselineRuns.emplace_back();
            if (!MeasureBurst(baselinePath, baselineRuns.back()))
                return -1;
        }
    }
    const BurstFigures figures = MedianRun(runs);
    bool bHolds = slowestServedMs >= 0 && slowestServedMs <= kBurstWaitLimitMs && figures.processorMs >= 0;
    std::string line = "{\"attack\":\"burst\",\"connections\":" + std::to_string(kBurstConnections) +
                       ",\"runs\":" + std::to_string(kBurstRuns) + "," + BurstJson(simulatorPath, figures) +
                       ",\"slowest_served_ms\":" + std::to_string(slowestServedMs) +
                       ",\"served_limit_ms\":" + std::to_string(kBurstWaitLimitMs);
    if (baselinePath) {
        const BurstFigures baseline = MedianRun(baselineRuns);
        // A tick of the system clock at least, so that an idle baseline
        // gives a ratio.
        const double ratio =
            static_cast<double>(figures.processorMs) / static_cast<double>(std::max(baseline.processorMs, 10L));
        bHolds = bHolds && baseline.processorMs >= 0 && ratio <= kBurstProcessorRatioLimit;
        char ratios[96];
        std::snprintf(ratios, sizeof ratios, ",\"processor_ratio\":%.2f,\"ratio_limit\":%.1f", ratio,
                      kBurstProcessorRatioLimit);
        line += ",\"baseline\":{" + BurstJson(baselinePath, baseline) + "}" + ratios;
    }
    line += std::string(",\"holds\":") + (bHolds ? "true" : "false") + "}";
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return bHolds ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "burst") {
        if (argc > 4) {
            std::fprintf(stderr, "usage: measure_device_attacks burst [SIMULATOR [BASELINE]]\n");
            return 2;
        }
        const int holds = RunBurst(argc > 2 ? argv[2] : QUARNA_DEVICESIM_PATH, argc > 3 ? argv[3] : nullptr);
        return holds < 0 ? 2 : holds ? 0 : 1;
    }
    const long connections = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 520;
    const long seconds = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 20;
    const char* simulatorPath = argc > 3 ? argv[3] : QUARNA_DEVICESIM_PATH;
    if (connections <= 0 || seconds <= 0) {
        std::fprintf(stderr, "usage: measure_device_attacks [CONNECTIONS [SECONDS [SIMULATOR]]]\n"
                             "       measure_device_attacks burst [SIMULATOR [BASELINE]]\n");
        return 2;
    }
    bool bAllHold = true;
    double lowestShare = 1.0;
    long longestRecovery = 0;
    long mostAboveIdle = 0;
    for (Attack attack : {Attack::Pipelined, Attack::Large, Attack::Polls, Attack::Churn}) {
        Figures figures;
        if (!Measure(attack, static_cast<int>(connections), static_cast<int>(seconds), simulatorPath, figures))
            return 1;
        const double share = figures.tries ? static_cast<double>(figures.served) / figures.tries : 0.0;
        const long aboveIdle = figures.peakKiB - figures.idleKiB;
        const bool bHolds = !figures.capHit && share >= kServedShareGoal && figures.recoveryMs >= 0 &&
                            figures.recoveryMs <= kRecoveryLimitMs && aboveIdle <= kAboveIdleLimitKiB;
        bAllHold = bAllHold && bHolds;
        lowestShare = std::min(lowestShare, share);
        longestRecovery = figures.recoveryMs < 0 ? -1 : std::max(longestRecovery, figures.recoveryMs);
        mostAboveIdle = std::max(mostAboveIdle, aboveIdle);
        std::printf("{\"attack\":\"%s\",\"connections_opened\":%ld,\"tries\":%d,\"served\":%d,\"share\":%.3f,"
                    "\"recovery_ms\":%ld,\"idle_kib\":%ld,\"peak_kib\":%ld,\"above_idle_mb\":%.1f,"
                    "\"cap_hit\":%s,\"holds\":%s}\n",
                    Name(attack), figures.opened, figures.tries, figures.served, share, figures.recoveryMs,
                    figures.idleKiB, figures.peakKiB, aboveIdle / 1024.0, figures.capHit ? "true" : "false",
                    bHolds ? "true" : "false");
        std::fflush(stdout);
    }
    const int burstHolds = RunBurst(simulatorPath, nullptr);
    if (burstHolds < 0)
        return 2;
    bAllHold = bAllHold && burstHolds;
    std::printf("{\"summary\":{\"lowest_share\":%.3f,\"share_goal\":%.2f,\"longest_recovery_ms\":%ld,"
                "\"recovery_limit_ms\":%ld,\"most_above_idle_mb\":%.1f,\"above_idle_limit_mb\":%ld,\"holds\":%s}}\n",
                lowestShare, kServedShareGoal, longestRecovery, kRecoveryLimitMs, mostAboveIdle / 1024.0,
                kAboveIdleLimitKiB / 1024, bAllHold ? "true" : "false");
    return bAllHold ? 0 : 1;
}
