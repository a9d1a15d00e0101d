#pragma once

// The music engine's start-up as the program's window runs it, for screen
// tests on the device simulator: the LED object and the rotary overlay laid
// over an 800 x 480 window that the test owns.

#include "engine/CQuarnaMusic_EngineStartup.h"
#include "shell/CQuarna_hardware.h"

#include <memory>

class QWidget;

namespace Navigator {
class CRotaryButtonWidget;
}

namespace quarna_test {

class CScreenEngineStartup : public oem_ui_process::music_engine::CQuarnaMusic_EngineStartup {
public:
    // The overlay becomes a child of pWindow, which must outlive Stop.
    explicit CScreenEngineStartup(QWidget* pWindow);
    ~CScreenEngineStartup() override;

    // The LED object once Start has made it; the settings navigator lends it
    // to its pages.
    const std::shared_ptr<CQuarna_hardware>& Leds() const { return m_ptrLeds; }

protected:
    bool CreateLedObject(std::shared_ptr<ITriggerHardware>& ptrTriggerHardware,
                         std::shared_ptr<oem_ui_process::quarna_engine::ISettingsHardware>& ptrSettingsHardware) override;
    oem_ui_process::music_engine::IRotaryOverlay* CreateRotaryOverlay() override;
    void InitRotaryOverlay() override;

private:
    QWidget* m_pWindow;
    std::shared_ptr<CQuarna_hardware> m_ptrLeds;
    Navigator::CRotaryButtonWidget* m_pOverlay = nullptr;
};

} // namespace quarna_test
