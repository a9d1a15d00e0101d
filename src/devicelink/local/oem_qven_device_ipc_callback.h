#pragma once

#include "json/RapidJson.h"

#include <string>

namespace oem_ui_process {

// What the local engine channel hands to its owner: the device engine's
// publications and its request to end the application.
class oem_qven_device_ipc_callback {
public:
    virtual ~oem_qven_device_ipc_callback();

    virtual void publish(const std::string& strChannel, const SharedConstJsonDocument& ptrjsDocument) = 0;
    // True when the application agrees to end.
    virtual bool shutdown();
    // The device engine process has ended the channel with its stop
    // message; the channel's worker has stopped. Called on that worker just
    // before it ends. Nothing by default.
    virtual void channel_stopped();
};

} // namespace oem_ui_process
