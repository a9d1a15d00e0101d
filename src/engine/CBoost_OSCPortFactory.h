#pragma once

// The engine's port factory of the running program: real UDP ports.

#include "engine/IOSCPortFactory.h"

namespace oem_ui_process::music_engine {

class CBoost_OSCPortFactory : public IOSCPortFactory {
public:
    std::shared_ptr<IOSCPort> CreateOSCPort(boost::asio::io_context& ioService,
                                            COSCPort_transport_callback* pCallback) override;
};

} // namespace oem_ui_process::music_engine
