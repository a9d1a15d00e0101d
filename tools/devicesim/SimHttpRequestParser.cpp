#include "SimHttpRequestParser.h"

#include <charconv>
#include <strings.h>

namespace {

// A chunk-size line with its extensions; real clients send a few bytes.
constexpr std::size_t kMaxChunkLine = 4096;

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

bool IsNamed(const std::string& name, const char* wanted)
{
    return strcasecmp(name.c_str(), wanted) == 0;
}

// Digits only: "+5", "-5", "5, 5" and " " are refused rather than read the
// lenient way strtoul would.
bool ParseLength(const std::string& text, std::size_t& out)
{
    unsigned long long value = 0;
    const char* last = text.data() + text.size();
    const std::from_chars_result read = std::from_chars(text.data(), last, value);
    if (read.ptr != last || (read.ec != std::errc() && read.ec != std::errc::result_out_of_range))
        return false;
    // Only "too large" matters beyond the limit.
    out = read.ec == std::errc() && value <= SimHttpRequestParser::kMaxBodyBytes
              ? static_cast<std::size_t>(value)
              : SimHttpRequestParser::kMaxBodyBytes + 1;
    return true;
}

// The third word of a request line, or empty.
std::string VersionOf(const std::string& line)
{
    const std::size_t sp1 = line.find(' ');
    const std::size_t sp2 = sp1 == std::string::npos ? sp1 : line.find(' ', sp1 + 1);
    return sp2 == std::string::npos ? std::string() : line.substr(sp2 + 1);
}

} // namespace

std::string SimHttpRequestParser::PendingVersion() const
{
    if (m_stage != Stage::Head)
        return m_request.version;
    const std::size_t lineEnd = m_buffer.find("\r\n");
    return lineEnd == std::string::npos ? std::string() : VersionOf(m_buffer.substr(0, lineEnd));
}

void SimHttpRequestParser::Append(const char* data, std::size_t size)
{
    m_buffer.append(data, size);
}

std::size_t SimHttpRequestParser::Find(const std::string& pattern)
{
    const std::size_t at = m_buffer.find(pattern, m_searched);
    // Bytes that came in ones must not make each look scan all before it.
    if (at == std::string::npos && m_buffer.size() >= pattern.size())
        m_searched = m_buffer.size() - pattern.size() + 1;
    return at;
}

void SimHttpRequestParser::Consume(std::size_t n)
{
    m_buffer.erase(0, n);
    m_searched = 0;
}

SimHttpRequestParser::Result SimHttpRequestParser::Fail(SimHttpRequest& request, std::string& error, std::string why)
{
    error = std::move(why);
    request = std::move(m_request);
    m_request = SimHttpRequest();
    m_stage = Stage::Head;
    Consume(m_buffer.size());
    return Result::Malformed;
}

void SimHttpRequestParser::TakeBody()
{
    const std::size_t n = m_remaining < m_buffer.size() ? m_remaining : m_buffer.size();
    m_request.body.append(m_buffer, 0, n);
    Consume(n);
    m_remaining -= n;
}

SimHttpRequestParser::Result SimHttpRequestParser::ParseHead(std::size_t headEnd, std::string& error)
{
    const std::string head = m_buffer.substr(0, headEnd);
    Consume(headEnd);

    SimHttpRequest& request = m_request;
    const std::size_t lineEnd = head.find("\r\n");
    request.line = head.substr(0, lineEnd);
    const std::size_t sp1 = request.line.find(' ');
    const std::size_t sp2 = sp1 == std::string::npos ? sp1 : request.line.find(' ', sp1 + 1);
    if (sp2 == std::string::npos) {
        error = "malformed request line";
        return Result::Malformed;
    }
    request.method = request.line.substr(0, sp1);
    request.uri = request.line.substr(sp1 + 1, sp2 - sp1 - 1);
    request.version = VersionOf(request.line);
    if (request.version.compare(0, 7, "RTSP/1.") != 0 && request.version.compare(0, 7, "HTTP/1.") != 0) {
        error = "unknown protocol " + request.version;
        return Result::Malformed;
    }

    bool hasLength = false;
    bool chunked = false;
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
            return Result::Malformed;
        }
        std::string name = Trim(line.substr(0, colon));
        std::string value = Trim(line.substr(colon + 1));
        if (IsNamed(name, "Content-Length")) {
            if (hasLength) {
                error = "duplicate Content-Length";
                return Result::Malformed;
            }
            if (!ParseLength(value, length)) {
                error = "bad Content-Length";
                return Result::Malformed;
            }
            hasLength = true;
        } else if (IsNamed(name, "Transfer-Encoding")) {
            if (chunked || !IsNamed(value, "chunked")) {
                error = "unsupported Transfer-Encoding " + value;
                return Result::Malformed;
            }
            chunked = true;
        }
        request.headers.emplace_back(std::move(name), std::move(value));
    }
    if (hasLength && chunked) {
        error = "both Content-Length and Transfer-Encoding";
        return Result::Malformed;
    }
    if (length > kMaxBodyBytes) {
        error = "request body too large";
        return Result::Malformed;
    }
    m_remaining = length;
    m_stage = chunked ? Stage::ChunkSize : Stage::Body;
    return Result::Incomplete;
}

SimHttpRequestParser::Result SimHttpRequestParser::Next(SimHttpRequest& request, std::string& error)
{
    for (;;) {
        switch (m_stage) {
        case Stage::Head: {
            const std::size_t end = Find("\r\n\r\n");
            if (end == std::string::npos ? m_buffer.size() > kMaxHeadBytes : end + 4 > kMaxHeadBytes) {
                // Too large to read, it still says which protocol to answer
                // in.
                m_request.version = PendingVersion();
                return Fail(request, error, "request head too large");
            }
            if (end == std::string::npos)
                return Result::Incomplete;
            std::string why;
            if (ParseHead(end + 4, why) == Result::Malformed)
                return Fail(request, error, why);
            break;
        }
        case Stage::Body:
            TakeBody();
            if (m_remaining > 0)
                return Result::Incomplete;
            request = std::move(m_request);
            m_request = SimHttpRequest();
            m_stage = Stage::Head;
            return Result::Request;
        case Stage::ChunkSize: {
            const std::size_t end = Find("\r\n");
            if (end == std::string::npos) {
                if (m_buffer.size() > kMaxChunkLine)
                    return Fail(request, error, "chunk size line too long");
                return Result::Incomplete;
            }
            if (end > kMaxChunkLine)
                return Fail(request, error, "chunk size line too long");
            // Hex digits only, no sign.
            unsigned long long size = 0;
            const char* first = m_buffer.data();
            const std::from_chars_result read = std::from_chars(first, first + end, size, 16);
            if (read.ec == std::errc::result_out_of_range ||
                (read.ec == std::errc() && size > kMaxBodyBytes - m_request.body.size()))
                return Fail(request, error, "request body too large");
            if (read.ec != std::errc())
                return Fail(request, error, "malformed chunk size");
            const std::size_t digits = static_cast<std::size_t>(read.ptr - first);
            // Whitespace may stand before an extension; the extension itself
            // means nothing to us.
            std::size_t rest = digits;
            while (rest < end && (m_buffer[rest] == ' ' || m_buffer[rest] == '\t'))
                ++rest;
            if (rest < end && m_buffer[rest] != ';')
                return Fail(request, error, "malformed chunk size");
            Consume(end + 2);
            m_remaining = static_cast<std::size_t>(size);
            m_trailerBytes = 0;
            m_stage = size == 0 ? Stage::Trailer : Stage::ChunkData;
            break;
        }
        case Stage::ChunkData:
            TakeBody();
            if (m_remaining > 0)
                return Result::Incomplete;
            m_stage = Stage::ChunkEnd;
            break;
        case Stage::ChunkEnd:
            if (m_buffer.size() < 2)
                return m_buffer.empty() || m_buffer[0] == '\r' ? Result::Incomplete
                                                               : Fail(request, error, "chunk not ended by CRLF");
            if (m_buffer.compare(0, 2, "\r\n") != 0)
                return Fail(request, error, "chunk not ended by CRLF");
            Consume(2);
            m_stage = Stage::ChunkSize;
            break;
        case Stage::Trailer: {
            const std::size_t end = Find("\r\n");
            if (end == std::string::npos) {
                if (m_trailerBytes + m_buffer.size() > kMaxHeadBytes)
                    return Fail(request, error, "trailer too large");
                return Result::Incomplete;
            }
            if (m_trailerBytes + end + 2 > kMaxHeadBytes)
                return Fail(request, error, "trailer too large");
            Consume(end + 2);
            m_trailerBytes += end + 2;
            if (end != 0)
                break; // a trailer field: tolerated, not kept
            request = std::move(m_request);
            m_request = SimHttpRequest();
            m_stage = Stage::Head;
            return Result::Request;
        }
        }
    }
}
