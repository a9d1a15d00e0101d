#pragma once

#include <cstdint>

namespace oem_ui_process {

// Messages from the application to the device engine process on the local
// channel. 105 and 106 are not used. Payload layouts: oem_qven_payload.h.
enum EOEMUIP_MessageId : uint32_t {
    EOEMUIP_OEM_ready = 100,
    EOEMUIP_OEM_get_config = 101,
    EOEMUIP_OEM_set_config = 102,
    EOEMUIP_OEM_send_command = 103,
    EOEMUIP_OEM_query = 104,
    EOEMUIP_OEM_engine_publish = 107,
    EOEMUIP_OEM_engine_io_changed = 108,
    EOEMUIP_OEM_engine_loaded = 109,
};

} // namespace oem_ui_process
