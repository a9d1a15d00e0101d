#include "devicelink/local/oem_qven_device_ipc_callback.h"

namespace oem_ui_process {

oem_qven_device_ipc_callback::~oem_qven_device_ipc_callback() = default;

bool oem_qven_device_ipc_callback::shutdown()
{
    return false;
}

void oem_qven_device_ipc_callback::channel_stopped()
{
}

} // namespace oem_ui_process
