#pragma once

// The rotary overlay of the headless engine host: no widget, only the state
// that the engine reads and writes. It keeps the last whole-node
// configuration and reports a change through its notifier, as the overlay
// does.

#include "engine/CRotaryOverlayNotifier.h"
#include "engine/IRotaryOverlay.h"

#include <string>

class CHeadlessRotaryOverlay : public oem_ui_process::music_engine::IRotaryOverlay {
public:
    bool Configure(bool bStorage, const std::string& strSubPath, const JsonValue& value) override;
    // {"mode": 0, "control": {}} until configured.
    void ToJson(bool bStorage, JsonValue& value, MemoryPoolAllocator& allocator) override;
    oem_ui_process::music_engine::CRotaryOverlayNotifier& GetRotaryNotifier() override { return m_Notifier; }

private:
    oem_ui_process::music_engine::CRotaryOverlayNotifier m_Notifier;
    std::string m_strState = R"({"mode":0,"control":{}})";
};
