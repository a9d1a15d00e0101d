#pragma once

// The music engine started in a benchmark process as the program starts
// it, without the LED object and with a stand-in rotary overlay; and the
// trigger style the engine's keys ask for.

#include "actuators/ITriggerStyle.h"
#include "engine/CQuarnaMusic_EngineStartup.h"
#include "engine/CRotaryOverlayNotifier.h"
#include "engine/IRotaryOverlay.h"

class BenchTriggerStyle final : public ITriggerStyle {
public:
    QString GetTriggerButtonStyleSheet() const override { return QString(); }
    int GetLongPressDelay() const override { return 800; }
};

class BenchOverlay final : public oem_ui_process::music_engine::IRotaryOverlay {
public:
    bool Configure(bool, const std::string&, const JsonValue&) override { return false; }
    void ToJson(bool, JsonValue& value, MemoryPoolAllocator& allocator) override;
    oem_ui_process::music_engine::CRotaryOverlayNotifier& GetRotaryNotifier() override { return m_Notifier; }

private:
    oem_ui_process::music_engine::CRotaryOverlayNotifier m_Notifier;
};

class BenchEngineStartup final : public oem_ui_process::music_engine::CQuarnaMusic_EngineStartup {
public:
    ~BenchEngineStartup() override { Stop(); }

protected:
    bool CreateLedObject(std::shared_ptr<ITriggerHardware>&,
                         std::shared_ptr<oem_ui_process::quarna_engine::ISettingsHardware>&) override
    {
        return true;
    }
    oem_ui_process::music_engine::IRotaryOverlay* CreateRotaryOverlay() override { return &m_Overlay; }

private:
    BenchOverlay m_Overlay;
};
