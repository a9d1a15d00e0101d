#pragma once

// Reads HTTP or RTSP requests ("POST /cometd RTSP/1.1" or "HTTP/1.1") out of
// the bytes of one connection as they arrive, in whatever pieces. A body comes
// with one Content-Length (digits only) or chunked; either is bounded by
// kMaxBodyBytes. Anything that would let the two ends disagree on where a
// request ends (a second or signed length, a length beside a transfer coding,
// an unknown coding, a bad chunk size) is malformed: the connection cannot go
// on after it.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct SimHttpRequest {
    std::string line; // the request line as received
    std::string method;
    std::string uri;
    std::string version;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

class SimHttpRequestParser {
public:
    static constexpr std::size_t kMaxHeadBytes = 64 * 1024;
    static constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;

    enum class Result { Request, Incomplete, Malformed };

    void Append(const char* data, std::size_t size);

    // The next whole request. Incomplete: more bytes are needed. Malformed:
    // `error` says why, and `request` holds what was read of it.
    Result Next(SimHttpRequest& request, std::string& error);

    // Bytes of a request that is not complete yet.
    bool Pending() const { return m_stage != Stage::Head || !m_buffer.empty(); }
    // Bytes received and not yet taken into a request.
    std::size_t Buffered() const { return m_buffer.size(); }
    // The protocol version that the request line of that request names,
    // once the line is whole; else empty.
    std::string PendingVersion() const;

private:
    enum class Stage { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer };

    Result ParseHead(std::size_t headEnd, std::string& error);
    Result Fail(SimHttpRequest& request, std::string& error, std::string why);
    // Where the pattern starts in the buffer, or npos; a search that failed
    // goes on where it stopped.
    std::size_t Find(const std::string& pattern);
    void Consume(std::size_t n);
    // Moves up to m_remaining buffered bytes into the body.
    void TakeBody();

    std::string m_buffer;
    Stage m_stage = Stage::Head;
    SimHttpRequest m_request;
    std::size_t m_remaining = 0;
    std::size_t m_trailerBytes = 0;
    std::size_t m_searched = 0;
};
