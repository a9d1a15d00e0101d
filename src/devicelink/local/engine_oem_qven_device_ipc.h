#pragma once

#include "devicelink/local/engine_oem_qven_device_ipc_callback.h"
#include "devicelink/local/oem_qven_device_ipc.h"

namespace oem_ui_process {

// The local engine channel with its engine callback in the same object: a
// derived class answers the device engine's requests by implementing the
// callback's operations.
class engine_oem_qven_device_ipc : public oem_qven_device_ipc, public engine_oem_qven_device_ipc_callback {
public:
    engine_oem_qven_device_ipc();
    ~engine_oem_qven_device_ipc() override;
};

} // namespace oem_ui_process
