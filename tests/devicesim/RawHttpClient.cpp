#include "RawHttpClient.h"
#include "TransferAll.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quarna_test {

RawHttpClient::~RawHttpClient()
{
    Close();
}

bool RawHttpClient::Connect(std::uint16_t port, int receiveBuffer)
{
    Close();
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd >= 0 && receiveBuffer > 0)
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    m_closed = false;
    m_buffer.clear();
    return m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

bool RawHttpClient::Send(const std::string& bytes)
{
    return quarna_test::TransferAll(bytes.size(), [&](std::size_t done) {
        return ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    });
}

bool RawHttpClient::Receive(Deadline until)
{
    if (m_closed)
        return false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{m_fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char chunk[16 * 1024];
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_closed = true;
            m_reset = n < 0 && errno == ECONNRESET;
            return false;
        }
        m_buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
}

std::string RawHttpClient::ReadReply(Deadline until)
{
    for (;;) {
        const std::size_t headEnd = m_buffer.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            std::size_t length = 0;
            const std::string head = m_buffer.substr(0, headEnd + 2);
            for (std::size_t at = head.find("\r\n"); at != std::string::npos && at + 2 < head.size();
                 at = head.find("\r\n", at + 2)) {
                if (strncasecmp(head.c_str() + at + 2, "Content-Length:", 15) == 0)
                    length = std::stoul(head.substr(at + 17));
            }
            if (m_buffer.size() >= headEnd + 4 + length) {
                std::string reply = m_buffer.substr(0, headEnd + 4 + length);
                m_buffer.erase(0, reply.size());
                return reply;
            }
        }
        if (!Receive(until))
            return std::string();
    }
}

bool RawHttpClient::ReadUntilClosed(Deadline until, std::string& received)
{
    while (Receive(until)) {
    }
    received += m_buffer;
    m_buffer.clear();
    return m_closed;
}

bool RawHttpClient::Take(std::size_t bytes, Deadline until)
{
    const std::size_t wanted = m_buffer.size() + bytes;
    while (m_buffer.size() < wanted) {
        if (!Receive(until))
            return false;
    }
    return true;
}

bool RawHttpClient::ResetFollows(Deadline until)
{
    while (!m_reset && m_fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        // Nothing asked for: only an error or a hang-up wakes the wait, and
        // after an end of stream both come from a reset alone.
        pollfd p{m_fd, 0, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length);
        m_reset = error == ECONNRESET || error == EPIPE || (p.revents & (POLLERR | POLLHUP)) != 0;
        return m_reset;
    }
    return m_reset;
}

void RawHttpClient::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void RawHttpClient::Reset()
{
    if (m_fd >= 0) {
        const linger abort{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
    Close();
}

} // namespace quarna_test
