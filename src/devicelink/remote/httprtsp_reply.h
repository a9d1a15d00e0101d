#pragma once

// One reply read by the client.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace httprtsp {

class reply {
public:
    std::string version; // "HTTP/1.1", "RTSP/1.0", ...
    int status = 0;
    std::string reason;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name (compared without regard to case), or
    // null.
    const std::string* header(std::string_view name) const;
};

} // namespace httprtsp
