#pragma once

// The front-panel hardware as the layers below the application shell see it:
// the GPIO output and the seven key LEDs. The shell's LED object implements
// it; in remote mode there is none and holders keep a null pointer.

#include <cstdint>

class ITriggerHardware {
public:
    virtual ~ITriggerHardware() = default;

    // Drives the GPIO output level.
    virtual bool SetGpioState(bool bState) = 0;
    // Colour 0xRRGGBB of one key LED, index 0 to 6.
    virtual bool SetLedColor(std::uint8_t index, int color) = 0;
    // Intensity of all key LEDs.
    virtual bool SetLedIntensity(std::uint8_t intensity) = 0;
};
