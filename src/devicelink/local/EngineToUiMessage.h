#pragma once

#include <cstdint>

namespace oem_ui_process {

// Messages from the device engine process to the application on the local
// channel. Payload layouts: oem_qven_payload.h.
enum EngineToUiMessage : uint32_t {
    EngineToUi_Publish = 1,
    EngineToUi_Shutdown = 2,
    EngineToUi_Configure = 3,
    EngineToUi_SendCommand = 4,
    EngineToUi_SendQuery = 5,
    EngineToUi_GetStorageDir = 6,
    EngineToUi_Load = 7,
    EngineToUi_Save = 8,
    EngineToUi_Delete = 9,
    EngineToUi_IsPresent = 10,
    EngineToUi_GetIOs = 11,
    EngineToUi_ResetToFactory = 12,
    EngineToUi_Recall = 13,
    EngineToUi_Store = 14,
};

} // namespace oem_ui_process
