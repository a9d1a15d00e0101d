#pragma once

// Makes the engine's OSC ports. The engine owns the I/O service on which the
// ports run and the callback that receives their datagrams; a factory only
// builds a port on them, so that tests can record what the engine opens.

#include <boost/asio/io_context.hpp>

#include <memory>

namespace oem_ui_process::music_engine {

class COSCPort_transport_callback;
class IOSCPort;

class IOSCPortFactory {
public:
    virtual ~IOSCPortFactory() = default;

    // A new, not yet opened port; empty when none could be made. The callback
    // outlives the port.
    virtual std::shared_ptr<IOSCPort> CreateOSCPort(boost::asio::io_context& ioService,
                                                    COSCPort_transport_callback* pCallback) = 0;
};

} // namespace oem_ui_process::music_engine
