#pragma once

// The start-up of the music engine in local mode, shared by the headless
// engine host and the program's main window. It builds the parts in the
// order the device engine process relies on:
//   1. the local device link (the engine process must already have created
//      the channel);
//   2. the front-panel LED object (a hook: the object lives in the shell);
//   3. the key triggers K0-K6 with their blink pulse, and the GPIO trigger;
//   4. the actuator engine on the GPIO trigger;
//   5. the rotary overlay (a hook: the window's widget or a stand-in);
//   7. the music engine, which tells the engine process its IO groups and
//      reverb modules during Init;
//   8. Ready, also after an engine that failed: the engine process sends
//      its requests only after it;
//   9. the overlay's own initialisation (a hook).
// Stop takes them down again in the reverse order. Everything runs on the
// main thread.

#include "devicelink/qt_oem_qven_device_ipc_interface.h"

#include <QMap>
#include <QObject>
#include <QTimer>

#include <memory>

class CQuarna_Trigger;
class ITriggerHardware;

namespace oem_ui_process {
class CQuarna_ActuatorEngine;
namespace quarna_engine {
class ISettingsHardware;
} // namespace quarna_engine
} // namespace oem_ui_process

namespace oem_ui_process::music_engine {

class CQuarnaMusic_Engine;
class IOSCPortFactory;
class IRotaryOverlay;

class CQuarnaMusic_EngineStartup : public QObject {
    Q_OBJECT

public:
    static constexpr int kGPIOTriggerId = 200;
    static constexpr const char* kEngineName = "quarna_desk";

    explicit CQuarnaMusic_EngineStartup(QObject* parent = nullptr);
    // Stops what still runs.
    ~CQuarnaMusic_EngineStartup() override;

    // The OSC port factory handed to the engine; the real UDP ports unless
    // set before Start.
    void SetOSCPortFactory(std::shared_ptr<IOSCPortFactory> ptrFactory);

    // Builds the parts in order. False, after a level-3 trace, when a part
    // that the rest needs could not be made; what was built stays until
    // Stop. An engine that fails is traced and does not stop the start.
    bool Start();
    // Engine, actuator engine, triggers, then the device link.
    void Stop();

    std::shared_ptr<qt_oem_qven_device_ipc_interface> GetDeviceLink() const { return m_ptrDeviceIPC; }
    std::shared_ptr<CQuarnaMusic_Engine> GetEngine() const { return m_ptrEngine; }
    std::shared_ptr<CQuarna_ActuatorEngine> GetActuatorEngine() const { return m_ptrActuatorEngine; }
    // Keys 1-6 and the GPIO trigger; the home key is held apart.
    const QMap<int, CQuarna_Trigger*>& GetTriggers() const { return *m_pTriggers; }
    // The home key of the default triggers; null when a subclass made them.
    CQuarna_Trigger* GetHomeTrigger() const { return m_pHomeTrigger; }
    bool GetBlinkState() const { return m_bBlinkState; }

public slots:
    // Every second: flips the blink phase of keys 1-6 and the GPIO trigger.
    void slotPulseTimer();

protected:
    // The link of step 1; the local device link unless overridden.
    virtual std::shared_ptr<qt_oem_qven_device_ipc_interface> CreateDeviceLink();
    // Step 2: the LED object, as the triggers and the engine's settings see
    // it; false when it cannot be made.
    virtual bool CreateLedObject(std::shared_ptr<ITriggerHardware>& ptrTriggerHardware,
                                 std::shared_ptr<quarna_engine::ISettingsHardware>& ptrSettingsHardware) = 0;
    // Step 5: the overlay, owned by the caller and alive until Stop has
    // returned; null when it cannot be made.
    virtual IRotaryOverlay* CreateRotaryOverlay() = 0;
    // Step 9.
    virtual void InitRotaryOverlay();
    // Step 3: the key triggers and the GPIO trigger made with the LED object
    // of step 2, and their blink pulse. Answers the map of keys 1-6 and the
    // GPIO trigger that the actuator engine and the engine use, or null when
    // the triggers cannot be made. The default makes them as children of
    // this object and pulses them itself; a subclass that makes its own keeps
    // the map and the triggers alive until Stop has returned.
    virtual QMap<int, CQuarna_Trigger*>* CreateTriggers(const std::shared_ptr<ITriggerHardware>& ptrTriggerHardware);

private:
    bool CreateDefaultTriggers(const std::shared_ptr<ITriggerHardware>& ptrTriggerHardware);

    std::shared_ptr<qt_oem_qven_device_ipc_interface> m_ptrDeviceIPC;
    std::shared_ptr<ITriggerHardware> m_ptrTriggerHardware;
    std::shared_ptr<quarna_engine::ISettingsHardware> m_ptrSettingsHardware;
    CQuarna_Trigger* m_pHomeTrigger = nullptr;
    QMap<int, CQuarna_Trigger*> m_Triggers;
    // The map in use: the default one above or the subclass's.
    QMap<int, CQuarna_Trigger*>* m_pTriggers = &m_Triggers;
    QTimer m_PulseTimer;
    bool m_bBlinkState = false;
    std::shared_ptr<CQuarna_ActuatorEngine> m_ptrActuatorEngine;
    IRotaryOverlay* m_pRotaryOverlay = nullptr;
    std::shared_ptr<IOSCPortFactory> m_ptrOSCPortFactory;
    std::shared_ptr<CQuarnaMusic_Engine> m_ptrEngine;
};

} // namespace oem_ui_process::music_engine
