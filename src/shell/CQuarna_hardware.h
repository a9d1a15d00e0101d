#pragma once

// The seven RGB LEDs of the front panel (one per key): for each, its colour,
// its intensity and the driver registers that light it. This program only
// stores what it is told; the device handle through which a hardware build
// would write the registers is never opened here. Shared by shared pointer
// between the main window, the triggers, the engine and the settings pages.

#include "actuators/ITriggerHardware.h"
#include "engine/ISettingsHardware.h"

#include <array>
#include <atomic>
#include <cstdint>

class CQuarna_hardware : public ITriggerHardware, public oem_ui_process::quarna_engine::ISettingsHardware {
public:
    static constexpr unsigned kLedCount = 7;

    struct LedRecord {
        // Null until Init: setters called before it store their values and
        // report the missing owner.
        CQuarna_hardware* m_pQuarna_hardware = nullptr;
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
        std::uint8_t intensity = 128;
        // Driver registers of the red, green and blue components.
        std::array<std::uint8_t, 3> registers{};
        std::uint8_t chipAddress = 0;
    };

    CQuarna_hardware();
    ~CQuarna_hardware() override;

    // The records point back at the object, which therefore cannot be copied.
    CQuarna_hardware(const CQuarna_hardware&) = delete;
    CQuarna_hardware& operator=(const CQuarna_hardware&) = delete;

    // Owns every record, clears the colours and writes the register numbers
    // and chip addresses; the intensity stays. Cannot fail.
    bool Init();

    bool SetLedColor(std::uint8_t index, int color) override;
    bool SetLedIntensity(std::uint8_t intensity) override;
    // No GPIO output is driven in this program.
    bool SetGpioState(bool bState) override;

    // Closes the device handle when one is open.
    void Close();

    // One LED's record; null for an index above 6.
    const LedRecord* GetLed(unsigned index) const;

private:
    std::array<LedRecord, kLedCount> m_Leds;
    // File descriptor of the LED driver device; -1 when none is open.
    std::atomic<int> m_hDevice{-1};
};
