#include "SimHttpConnection.h"

#include <cerrno>
#include <cstdlib>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

std::string Trim(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r'))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace

bool SimHttpConnection::Fill()
{
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        m_buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
}

SimHttpConnection::ReadResult SimHttpConnection::Read(SimHttpRequest& request, std::string& error)
{
    std::size_t headEnd;
    for (;;) {
        headEnd = m_buffer.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            headEnd += 4;
            break;
        }
        if (m_buffer.size() > kMaxHeadBytes) {
            error = "request head too large";
            return ReadResult::Malformed;
        }
        if (!Fill()) {
            if (m_buffer.empty())
                return ReadResult::Closed;
            error = "connection closed inside a request";
            return ReadResult::Malformed;
        }
    }
    const std::string head = m_buffer.substr(0, headEnd);
    m_buffer.erase(0, headEnd);

    request = SimHttpRequest();
    std::size_t lineEnd = head.find("\r\n");
    request.line = head.substr(0, lineEnd);
    const std::size_t sp1 = request.line.find(' ');
    const std::size_t sp2 = sp1 == std::string::npos ? sp1 : request.line.find(' ', sp1 + 1);
    if (sp2 == std::string::npos) {
        error = "malformed request line";
        return ReadResult::Malformed;
    }
    request.method = request.line.substr(0, sp1);
    request.uri = request.line.substr(sp1 + 1, sp2 - sp1 - 1);
    request.version = request.line.substr(sp2 + 1);
    if (request.version.compare(0, 7, "RTSP/1.") != 0 && request.version.compare(0, 7, "HTTP/1.") != 0) {
        error = "unknown protocol " + request.version;
        return ReadResult::Malformed;
    }

    std::size_t length = 0;
    std::size_t start = lineEnd + 2;
    while (start < head.size()) {
        const std::size_t end = head.find("\r\n", start);
        const std::string line = head.substr(start, end - start);
        start = end + 2;
        if (line.empty())
            continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) {
            error = "malformed header line";
            return ReadResult::Malformed;
        }
        std::string name = Trim(line.substr(0, colon));
        std::string value = Trim(line.substr(colon + 1));
        if (strcasecmp(name.c_str(), "Content-Length") == 0) {
            char* endp = nullptr;
            const unsigned long long parsed = std::strtoull(value.c_str(), &endp, 10);
            if (value.empty() || *endp != '\0' || parsed > kMaxBodyBytes) {
                error = "bad Content-Length";
                return ReadResult::Malformed;
            }
            length = static_cast<std::size_t>(parsed);
        }
        request.headers.emplace_back(std::move(name), std::move(value));
    }
    while (m_buffer.size() < length) {
        if (!Fill()) {
            error = "connection closed inside a request body";
            return ReadResult::Malformed;
        }
    }
    request.body = m_buffer.substr(0, length);
    m_buffer.erase(0, length);
    return ReadResult::Request;
}

bool SimHttpConnection::Write(const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}
