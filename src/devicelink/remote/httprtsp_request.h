#pragma once

// One HTTP or RTSP request: what the client sends, and what it hands to its
// request handler when the peer sends a request of its own.

#include <string>
#include <utility>
#include <vector>

namespace httprtsp {

class request {
public:
    request() = default;
    request(std::string method, std::string uri, std::string version);

    std::string method;
    std::string uri;
    std::string version; // "RTSP/1.1", "HTTP/1.1", ...
    // In the order in which they are written; a name may repeat.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Sending it twice does what sending it once does. Such a request is sent
    // again when a kept-alive connection ended without a reply even though
    // the peer may have read it; any other only when the peer's reset proves
    // that it was never read.
    bool idempotent = false;

    void add_header(std::string name, std::string value);

    // The wire form: the request line, the headers that the version calls for
    // ("Connection: Keep-Alive" for "RTSP/1.1", "Host" for HTTP), the caller's
    // headers, "Content-Length" and the body. `host` is "address:port".
    std::string to_wire(const std::string& host) const;
};

} // namespace httprtsp
