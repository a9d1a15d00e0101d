#pragma once

// The receiver of the datagrams that an OSC input port takes from the
// network. The port calls it on the engine's I/O thread, so an implementation
// must not block there nor touch main-thread state directly.

namespace oem_ui_process::music_engine {

class COSCPort_transport_callback {
public:
    virtual ~COSCPort_transport_callback() = default;

    // One datagram, valid for the duration of the call only.
    virtual void OnPacket(const char* pData, int length) = 0;
};

} // namespace oem_ui_process::music_engine
