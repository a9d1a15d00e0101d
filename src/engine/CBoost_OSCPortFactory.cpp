#include "engine/CBoost_OSCPortFactory.h"

#include "engine/CBoost_OSCPort.h"

namespace oem_ui_process::music_engine {

std::shared_ptr<IOSCPort> CBoost_OSCPortFactory::CreateOSCPort(boost::asio::io_context& ioService,
                                                               COSCPort_transport_callback* pCallback)
{
    return CBoost_OSCPort::CreateOSCPort(ioService, pCallback);
}

} // namespace oem_ui_process::music_engine
