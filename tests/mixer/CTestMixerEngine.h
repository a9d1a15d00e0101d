#pragma once

// An engine for the mixer tests: the mixer's device writes are recorded, OSC
// texts are collected, and the root and the shown bus are whatever the test
// sets.

#include "mixer/IMixerEngine.h"

#include "CDeviceChangeRecorder.h"

#include <string>
#include <vector>

namespace quarna_test {

class CTestMixerEngine : public oem_ui_process::music_engine::IMixerEngine {
public:
    CTestMixerEngine();
    ~CTestMixerEngine() override;

    void SetOnDevice(const std::string& path, const JsonValue& value) override;
    const std::string& GetEngineRootPath() const override;
    bool IsOSCOutputEnabled() const override;
    void SendOSCText(const std::string& text) override;
    int GetShownBusId() const override;

    CDeviceChangeRecorder& Link() { return m_link; }
    const CDeviceChangeRecorder& Link() const { return m_link; }
    void SetOSCOutputEnabled(bool bEnabled) { m_bOSCOutputEnabled = bEnabled; }
    void SetShownBusId(int busId) { m_shownBusId = busId; }
    const std::vector<std::string>& OSCTexts() const { return m_oscTexts; }

private:
    CDeviceChangeRecorder m_link;
    const std::string m_root = "$._oem_ui_process_engine";
    bool m_bOSCOutputEnabled = false;
    int m_shownBusId = 0;
    std::vector<std::string> m_oscTexts;
};

} // namespace quarna_test
