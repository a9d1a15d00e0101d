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
    void Publish(const std::string& channel, const JsonValue& changes) override;
    const std::string& GetEngineRootPath() const override;
    bool IsOSCOutputEnabled() const override;
    void SendOSCText(const std::string& text) override;
    int GetShownBusId() const override;

    CDeviceChangeRecorder& Link() { return m_link; }
    const CDeviceChangeRecorder& Link() const { return m_link; }
    void SetOSCOutputEnabled(bool bEnabled) { m_bOSCOutputEnabled = bEnabled; }
    void SetShownBusId(int busId) { m_shownBusId = busId; }
    const std::vector<std::string>& OSCTexts() const { return m_oscTexts; }

    // What the mixer published: the channel and the compact text of its
    // array of changes.
    struct Publication {
        std::string channel;
        std::string text;
    };
    const std::vector<Publication>& Publications() const { return m_publications; }
    void ClearPublications() { m_publications.clear(); }

private:
    CDeviceChangeRecorder m_link;
    const std::string m_root = "$._oem_ui_process_engine";
    bool m_bOSCOutputEnabled = false;
    int m_shownBusId = 0;
    std::vector<std::string> m_oscTexts;
    std::vector<Publication> m_publications;
};

} // namespace quarna_test
