#pragma once

// The receiver of a DNS-SD browse: told of each service of the browsed type
// once its IPv4 address and port are known, and of each service that leaves.
// Called on the browser's own thread.

#include <cstdint>
#include <string>

namespace zeroconf {

class browser_listener {
public:
    virtual void Add(const std::string& strName, const std::string& strAddress, std::uint16_t port) = 0;
    virtual void Rmv(const std::string& strName) = 0;
    virtual ~browser_listener();
};

} // namespace zeroconf
