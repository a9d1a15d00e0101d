#include "devicelink/remote/httprtsp_message_reader.h"

#include <strings.h>

#include <utility>
#include <vector>

namespace httprtsp {

namespace {

bool IsProtocolVersion(const std::string& text, bool majorOneOnly)
{
    const bool known = text.compare(0, 5, "HTTP/") == 0 || text.compare(0, 5, "RTSP/") == 0;
    if (!known)
        return false;
    return !majorOneOnly || text.compare(5, 2, "1.") == 0;
}

bool EqualsNoCase(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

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

std::vector<std::string> SplitLines(const std::string& head)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < head.size()) {
        std::size_t end = head.find('\n', start);
        if (end == std::string::npos)
            end = head.size();
        std::string line = head.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Digits only, without overflow: anything longer than the body cap fails
// anyway.
bool ParseLength(const std::string& text, std::size_t limit, std::size_t& out, bool& tooLarge)
{
    if (text.empty())
        return false;
    std::size_t value = 0;
    tooLarge = false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        if (!tooLarge) {
            value = value * 10 + static_cast<std::size_t>(c - '0');
            tooLarge = value > limit;
        }
    }
    out = value;
    return true;
}

// Where the head ends (the index after the blank line), or npos.
std::size_t HeadEnd(const std::string& buffer, std::size_t limit)
{
    const std::size_t scan = buffer.size() < limit ? buffer.size() : limit;
    for (std::size_t i = 0; i < scan; ++i) {
        if (buffer[i] != '\n')
            continue;
        if (i + 1 < buffer.size() && buffer[i + 1] == '\n')
            return i + 2;
        if (i + 2 < buffer.size() && buffer[i + 1] == '\r' && buffer[i + 2] == '\n')
            return i + 3;
    }
    return std::string::npos;
}

} // namespace

message_reader::message_reader(std::size_t max_header, std::size_t max_body)
    : m_maxHeader(max_header), m_maxBody(max_body)
{
}

message_reader::state message_reader::fail(std::string why)
{
    m_error = std::move(why);
    m_state = state::failed;
    return m_state;
}

message_reader::state message_reader::feed(const char* data, std::size_t size)
{
    if (m_state == state::failed)
        return m_state;
    m_received += size;
    m_buffer.append(data, size);
    return parse();
}

message_reader::state message_reader::finish()
{
    if (m_state == state::failed || m_state == state::reply_complete || m_state == state::request_complete)
        return m_state;
    if (m_haveHead && m_toClose) {
        m_reply.body = std::move(m_buffer);
        m_buffer.clear();
        m_state = state::reply_complete;
        return m_state;
    }
    return fail(m_received == 0 ? "connection closed before a reply" : "connection closed inside a message");
}

message_reader::state message_reader::next()
{
    if (m_state == state::failed)
        return m_state;
    m_haveHead = false;
    m_toClose = false;
    m_bodyLength = 0;
    m_reply = reply();
    m_request = request();
    m_state = state::need_more;
    return parse();
}

bool message_reader::parse_head(const std::string& head)
{
    const std::vector<std::string> lines = SplitLines(head);
    std::size_t first = 0;
    // A stray line end between messages is tolerated.
    while (first < lines.size() && lines[first].empty())
        ++first;
    if (first >= lines.size()) {
        fail("empty message head");
        return false;
    }
    const std::string& start = lines[first];
    const std::size_t sp1 = start.find(' ');
    const std::string token = start.substr(0, sp1);
    std::vector<std::pair<std::string, std::string>>* headers = nullptr;
    if (IsProtocolVersion(token, true)) {
        // Status line: version, three digits, optional reason.
        if (sp1 == std::string::npos || start.size() < sp1 + 4) {
            fail("malformed status line");
            return false;
        }
        int status = 0;
        for (std::size_t i = sp1 + 1; i < sp1 + 4; ++i) {
            if (start[i] < '0' || start[i] > '9') {
                fail("malformed status line");
                return false;
            }
            status = status * 10 + (start[i] - '0');
        }
        if (start.size() > sp1 + 4 && start[sp1 + 4] != ' ') {
            fail("malformed status line");
            return false;
        }
        m_isReply = true;
        m_reply.version = token;
        m_reply.status = status;
        m_reply.reason = start.size() > sp1 + 5 ? start.substr(sp1 + 5) : std::string();
        headers = &m_reply.headers;
    } else {
        // A request of the peer's: method, URI, version.
        const std::size_t sp2 = sp1 == std::string::npos ? sp1 : start.find(' ', sp1 + 1);
        if (sp1 == 0 || sp2 == std::string::npos || !IsProtocolVersion(start.substr(sp2 + 1), false)) {
            fail("malformed status line");
            return false;
        }
        m_isReply = false;
        m_request.method = token;
        m_request.uri = start.substr(sp1 + 1, sp2 - sp1 - 1);
        m_request.version = start.substr(sp2 + 1);
        headers = &m_request.headers;
    }

    bool haveLength = false;
    for (std::size_t i = first + 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty())
            continue;
        const std::size_t colon = line.find(':');
        if (colon == 0 || colon == std::string::npos || line[0] == ' ' || line[0] == '\t') {
            fail("malformed header line");
            return false;
        }
        std::string name = Trim(line.substr(0, colon));
        std::string value = Trim(line.substr(colon + 1));
        if (EqualsNoCase(name, "Content-Length")) {
            std::size_t length = 0;
            bool tooLarge = false;
            if (!ParseLength(value, m_maxBody, length, tooLarge)) {
                fail("malformed Content-Length");
                return false;
            }
            if (tooLarge) {
                fail("body larger than the limit");
                return false;
            }
            if (haveLength && length != m_bodyLength) {
                fail("conflicting Content-Length");
                return false;
            }
            haveLength = true;
            m_bodyLength = length;
        } else if (EqualsNoCase(name, "Transfer-Encoding") && !EqualsNoCase(value, "identity")) {
            fail("unsupported transfer encoding");
            return false;
        }
        headers->emplace_back(std::move(name), std::move(value));
    }
    const bool bodyless = m_isReply && ((m_reply.status >= 100 && m_reply.status < 200) || m_reply.status == 204 ||
                                        m_reply.status == 304);
    // A reply without a length runs to the end of the connection; a request
    // without one has no body.
    m_toClose = !haveLength && m_isReply && !bodyless;
    if (!haveLength)
        m_bodyLength = 0;
    return true;
}

message_reader::state message_reader::parse()
{
    if (m_state != state::need_more)
        return m_state;
    if (!m_haveHead) {
        const std::size_t end = HeadEnd(m_buffer, m_maxHeader);
        if (end == std::string::npos || end > m_maxHeader) {
            if (m_buffer.size() >= m_maxHeader)
                return fail("message head larger than the limit");
            return m_state;
        }
        const std::string head = m_buffer.substr(0, end);
        m_buffer.erase(0, end);
        if (!parse_head(head))
            return m_state;
        m_haveHead = true;
    }
    if (m_toClose) {
        if (m_buffer.size() > m_maxBody)
            return fail("body larger than the limit");
        return m_state;
    }
    if (m_buffer.size() < m_bodyLength)
        return m_state;
    std::string body = m_buffer.substr(0, m_bodyLength);
    m_buffer.erase(0, m_bodyLength);
    if (m_isReply) {
        m_reply.body = std::move(body);
        m_state = state::reply_complete;
    } else {
        m_request.body = std::move(body);
        m_state = state::request_complete;
    }
    return m_state;
}

} // namespace httprtsp
