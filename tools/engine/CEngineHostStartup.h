#pragma once

// The engine start-up of the headless host: the shell's LED object, which
// only stores what it is told, the headless rotary overlay, and a printer
// of what the engine publishes.

#include "CHeadlessRotaryOverlay.h"

class CPublicationPrinter;

#include "engine/CQuarnaMusic_EngineStartup.h"

class CEngineHostStartup : public oem_ui_process::music_engine::CQuarnaMusic_EngineStartup {
    Q_OBJECT

public:
    // The printer watches the link from its creation on.
    explicit CEngineHostStartup(CPublicationPrinter& printer);
    ~CEngineHostStartup() override;

signals:
    // The local link's channel was stopped by the device engine process: the
    // host hears nothing more. Emitted on the channel's worker thread.
    void signalChannelStopped();

protected:
    std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc_interface> CreateDeviceLink() override;
    bool CreateLedObject(std::shared_ptr<ITriggerHardware>& ptrTriggerHardware,
                         std::shared_ptr<oem_ui_process::quarna_engine::ISettingsHardware>& ptrSettingsHardware)
        override;
    oem_ui_process::music_engine::IRotaryOverlay* CreateRotaryOverlay() override;

private:
    CPublicationPrinter& m_Printer;
    CHeadlessRotaryOverlay m_Overlay;
};
