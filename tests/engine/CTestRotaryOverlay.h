#pragma once

// A headless stand-in for the rotary-encoder overlay: it records every
// configuration it is given, keeps the last whole-node configuration as its
// state and, like the overlay, signals a change through its notifier.

#include "engine/CRotaryOverlayNotifier.h"
#include "engine/IRotaryOverlay.h"

#include <string>
#include <vector>

namespace quarna_test {

class CTestRotaryOverlay : public oem_ui_process::music_engine::IRotaryOverlay {
public:
    struct Call {
        bool bStorage;
        std::string subPath;
        std::string value; // compact JSON
    };

    bool Configure(bool bStorage, const std::string& strSubPath, const JsonValue& value) override;
    // {"mode": 0, "control": {}} until configured, then the last
    // configuration.
    void ToJson(bool bStorage, JsonValue& value, MemoryPoolAllocator& allocator) override;
    oem_ui_process::music_engine::CRotaryOverlayNotifier& GetRotaryNotifier() override { return m_Notifier; }

    const std::vector<Call>& Calls() const { return m_Calls; }

private:
    oem_ui_process::music_engine::CRotaryOverlayNotifier m_Notifier;
    std::vector<Call> m_Calls;
    std::string m_strState = R"({"mode":0,"control":{}})";
};

} // namespace quarna_test
