#pragma once

// One OSC UDP port as the engine drives it: opened once with Init and closed
// with Destroy before it is released.

#include <cstdint>
#include <string>

namespace oem_ui_process::music_engine {

class IOSCPort {
public:
    virtual ~IOSCPort() = default;

    // bReceive: a receiving port bound on `address` (0: every local IPv4
    // address); otherwise a sending port towards it. The address is in host
    // order; -1 as buffer size keeps the system's default.
    virtual bool Init(bool bReceive, std::uint32_t address, std::uint16_t port, const std::string& strName,
                      bool bSynchronous, int receiveBufferSize) = 0;
    // Sends one datagram to address:port (host order); false when it did
    // not go out whole.
    virtual bool SendPacket(std::uint32_t address, std::uint16_t port, const char* pData, int length) = 0;
    // Closes the socket and waits until no handler of the port runs any more.
    virtual void Destroy() = 0;
};

} // namespace oem_ui_process::music_engine
