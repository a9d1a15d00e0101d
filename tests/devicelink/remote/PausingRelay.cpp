#include "PausingRelay.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace quarna_test {

namespace {

sockaddr_in RelayLoopback(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

void RelayNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Appends what can be read; false at the end of the stream, or on an error
// (in `error`).
bool RelayReceive(int fd, std::string& into, int& error)
{
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            into.append(chunk, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        error = n < 0 ? errno : 0;
        return false;
    }
}

// Sends what the socket takes; false on an error (in `error`).
bool RelaySend(int fd, std::string& from, int& error)
{
    while (!from.empty()) {
        const ssize_t n = ::send(fd, from.data(), from.size(), MSG_NOSIGNAL);
        if (n > 0) {
            from.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        error = errno;
        return false;
    }
    return true;
}

} // namespace

PausingRelay::~PausingRelay()
{
    if (m_thread.joinable()) {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_stop = true;
        }
        Wake();
        m_thread.join();
    }
    for (auto& entry : m_pairs)
        Close(entry.second, false, false);
    for (int fd : {m_listener, m_wake[0], m_wake[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool PausingRelay::Start(std::uint16_t target, int targetReceiveBuffer, std::string& error)
{
    m_target = target;
    m_targetReceiveBuffer = targetReceiveBuffer;
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = RelayLoopback(0);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 64) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = "relay: cannot listen";
        return false;
    }
    m_port = ntohs(address.sin_port);
    RelayNonBlocking(m_listener);
    m_thread = std::thread([this] { Run(); });
    return true;
}

void PausingRelay::Pause(bool paused)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_paused = paused;
    }
    Wake();
}

void PausingRelay::PassEndsLate(bool late)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_endsLate = late;
    }
    Wake();
}

std::size_t PausingRelay::HeldFromDevice()
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::size_t held = 0;
    for (const auto& entry : m_pairs) {
        int bytes = 0;
        if (entry.second.device >= 0 && ::ioctl(entry.second.device, FIONREAD, &bytes) == 0 && bytes > 0)
            held += static_cast<std::size_t>(bytes);
    }
    return held;
}

void PausingRelay::Wake()
{
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &byte, 1);
}

void PausingRelay::Run()
{
    std::vector<pollfd> fds;
    std::vector<int> keys;
    for (;;) {
        fds.clear();
        keys.clear();
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_stop)
                return;
            fds.push_back({m_listener, POLLIN, 0});
            fds.push_back({m_wake[0], POLLIN, 0});
            for (const auto& entry : m_pairs) {
                const Pair& pair = entry.second;
                const short linkEvents = static_cast<short>((pair.toDevice.empty() && !pair.linkEnded ? POLLIN : 0) |
                                                            (pair.toLink.empty() ? 0 : POLLOUT));
                // Errors are reported whatever is asked for: a reset after an
                // end of stream is seen too.
                const short deviceEvents =
                    static_cast<short>((!m_paused && pair.toLink.empty() && !pair.deviceEnded ? POLLIN : 0) |
                                       (pair.toDevice.empty() ? 0 : POLLOUT));
                fds.push_back({pair.link, linkEvents, 0});
                fds.push_back({pair.device, deviceEvents, 0});
                keys.push_back(entry.first);
            }
        }
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            return;
        char drain[64];
        while (::read(m_wake[0], drain, sizeof drain) > 0) {
        }
        std::lock_guard<std::mutex> guard(m_lock);
        if (fds[0].revents & POLLIN)
            Accept();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const auto it = m_pairs.find(keys[i]);
            if (it != m_pairs.end() && !Serve(it->second, fds[2 + 2 * i].revents, fds[3 + 2 * i].revents))
                m_pairs.erase(it);
        }
    }
}

void PausingRelay::Accept()
{
    for (;;) {
        const int link = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (link < 0)
            return;
        const int device = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = RelayLoopback(m_target);
        if (device >= 0 && m_targetReceiveBuffer > 0)
            ::setsockopt(device, SOL_SOCKET, SO_RCVBUF, &m_targetReceiveBuffer, sizeof m_targetReceiveBuffer);
        if (device < 0 || ::connect(device, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            if (device >= 0)
                ::close(device);
            Pair refused;
            refused.link = link;
            Close(refused, true, false);
            continue;
        }
        RelayNonBlocking(device);
        Pair pair;
        pair.link = link;
        pair.device = device;
        m_pairs.emplace(link, std::move(pair));
    }
}

bool PausingRelay::Serve(Pair& pair, short linkEvents, short deviceEvents)
{
    int error = 0;
    // A reset on either side is passed on as a reset.
    if (deviceEvents & POLLERR) {
        Close(pair, true, false);
        return false;
    }
    if (linkEvents & POLLERR) {
        Close(pair, false, true);
        return false;
    }
    if ((linkEvents & (POLLIN | POLLHUP)) && !pair.linkEnded) {
        const std::size_t before = pair.toDevice.size();
        if (!RelayReceive(pair.link, pair.toDevice, error)) {
            if (error != 0) {
                Close(pair, false, true);
                return false;
            }
            pair.linkEnded = true;
        }
        pair.linkSpokeAfterEnd = pair.linkSpokeAfterEnd || (pair.deviceEnded && pair.toDevice.size() > before);
    }
    if ((deviceEvents & (POLLIN | POLLHUP)) && !pair.deviceEnded && !m_paused &&
        !RelayReceive(pair.device, pair.toLink, error)) {
        if (error != 0) {
            Close(pair, true, false);
            return false;
        }
        pair.deviceEnded = true;
    }
    if (!RelaySend(pair.device, pair.toDevice, error)) {
        Close(pair, true, false);
        return false;
    }
    if (!RelaySend(pair.link, pair.toLink, error)) {
        Close(pair, false, true);
        return false;
    }
    // An end of stream goes behind the bytes before it.
    if (pair.linkEnded && pair.toDevice.empty())
        ::shutdown(pair.device, SHUT_WR);
    if (pair.deviceEnded && pair.toLink.empty() && (!m_endsLate || pair.linkSpokeAfterEnd || pair.linkEnded))
        ::shutdown(pair.link, SHUT_WR);
    if (pair.linkEnded && pair.deviceEnded && pair.toDevice.empty() && pair.toLink.empty()) {
        Close(pair, false, false);
        return false;
    }
    return true;
}

void PausingRelay::Close(Pair& pair, bool resetLink, bool resetDevice)
{
    const linger now{1, 0};
    if (resetLink && pair.link >= 0)
        ::setsockopt(pair.link, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    if (resetDevice && pair.device >= 0)
        ::setsockopt(pair.device, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    for (int* fd : {&pair.link, &pair.device}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

} // namespace quarna_test
