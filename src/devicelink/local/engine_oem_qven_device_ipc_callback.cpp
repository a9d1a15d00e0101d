#include "devicelink/local/engine_oem_qven_device_ipc_callback.h"

namespace oem_ui_process {

engine_oem_qven_device_ipc_callback::~engine_oem_qven_device_ipc_callback() = default;

} // namespace oem_ui_process
