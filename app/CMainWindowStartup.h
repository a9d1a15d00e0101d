#pragma once

// The engine start-up of the program's main window: the same parts in the
// same order as the headless engine host, with the window's own LED object,
// key triggers and rotary overlay.

#include "engine/CQuarnaMusic_EngineStartup.h"

class Quarna_MainWindow;

class CMainWindowStartup : public oem_ui_process::music_engine::CQuarnaMusic_EngineStartup {
    Q_OBJECT

public:
    explicit CMainWindowStartup(Quarna_MainWindow& window);
    ~CMainWindowStartup() override;

protected:
    std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc_interface> CreateDeviceLink() override;
    bool CreateLedObject(std::shared_ptr<ITriggerHardware>& ptrTriggerHardware,
                         std::shared_ptr<oem_ui_process::quarna_engine::ISettingsHardware>& ptrSettingsHardware)
        override;
    QMap<int, CQuarna_Trigger*>* CreateTriggers(const std::shared_ptr<ITriggerHardware>& ptrTriggerHardware) override;
    oem_ui_process::music_engine::IRotaryOverlay* CreateRotaryOverlay() override;
    void InitRotaryOverlay() override;

private:
    Quarna_MainWindow& m_Window;
};
