#include "devicelink/qt_oem_qven_device_ipc_interface.h"

namespace oem_ui_process {

qt_oem_qven_device_ipc_interface::qt_oem_qven_device_ipc_interface()
{
    RegisterJsonDocumentMetaTypes();
}

qt_oem_qven_device_ipc_interface::~qt_oem_qven_device_ipc_interface() = default;

} // namespace oem_ui_process
