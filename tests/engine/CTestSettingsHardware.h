#pragma once

// Front-panel hardware for the settings tests: records the LED intensities
// it is given.

#include "engine/ISettingsHardware.h"

#include <vector>

namespace quarna_test {

class CTestSettingsHardware : public oem_ui_process::quarna_engine::ISettingsHardware {
public:
    bool SetLedIntensity(std::uint8_t intensity) override
    {
        m_Intensities.push_back(intensity);
        return true;
    }

    std::vector<int> m_Intensities;
};

} // namespace quarna_test
