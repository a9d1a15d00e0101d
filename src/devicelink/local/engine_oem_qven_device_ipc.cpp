#include "devicelink/local/engine_oem_qven_device_ipc.h"

namespace oem_ui_process {

engine_oem_qven_device_ipc::engine_oem_qven_device_ipc()
    : oem_qven_device_ipc(this)
{
}

engine_oem_qven_device_ipc::~engine_oem_qven_device_ipc()
{
    // The callbacks are about to go: no message may reach them any more.
    Close();
}

} // namespace oem_ui_process
