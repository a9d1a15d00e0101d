#pragma once

// One accepted connection of the simulator: reads HTTP or RTSP requests
// ("POST /cometd RTSP/1.1" or "HTTP/1.1") with a Content-Length body, and
// writes raw bytes back. Blocking; a shutdown of the socket from another
// thread ends a read in progress.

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

class SimHttpConnection {
public:
    static constexpr std::size_t kMaxHeadBytes = 64 * 1024;
    static constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;

    enum class ReadResult { Request, Closed, Malformed };

    explicit SimHttpConnection(int fd) : m_fd(fd) {}

    ReadResult Read(SimHttpRequest& request, std::string& error);
    bool Write(const std::string& bytes);

private:
    bool Fill();

    int m_fd;
    std::string m_buffer;
};
