#pragma once

// The front-panel hardware as the device UI settings drive it. The shell's
// LED object provides it; the settings hold it through this interface so that
// the engine stays below the shell and runs without it (a null pointer drives
// nothing).

#include <cstdint>

namespace oem_ui_process::quarna_engine {

class ISettingsHardware {
public:
    virtual ~ISettingsHardware() = default;

    // Brightness of all key LEDs.
    virtual bool SetLedIntensity(std::uint8_t intensity) = 0;
};

} // namespace oem_ui_process::quarna_engine
