#pragma once

// The GPIO connector as a trigger of the actuator engine.
//
// As an input (type 1, GPI) it listens to the GPIO front-panel trigger: a
// press or release runs or sets its actuator's actions by the switch mode.
// As an output (type 2, GPO) it evaluates its actuator's actions against
// every set notification of the device link and shows the boolean result as
// the front-panel trigger's look, whose blinking flag is the output level.

#include "actuators/CTrigger.h"

#include <QMetaObject>
#include <QTimer>

#include <cstdint>
#include <string>

class CQuarna_Trigger;

namespace oem_ui_process {

// "gpi"."switch": what a press and a release of the connector do.
enum EGPISwitchMode : std::uint8_t {
    GPISwitch_Pulse = 0,          // press: trigger; release: nothing
    GPISwitch_State = 1,          // press: set false; release: set true
    GPISwitch_StateInverted = 2,  // press: set true; release: set false
};

// "gpo"."gate": how the evaluated state becomes the output level and colour.
enum EGPOGateMode : std::uint8_t {
    GPOGate_Off = 0,        // NOT state, green
    GPOGate_On = 1,         // state, green
    GPOGate_Momentary = 2,  // a pulse on every boolean state, red
    GPOGate_Alternate = 3,  // state, blue
};

class CGPIO_Trigger : public CTrigger {
    Q_OBJECT

public:
    // How long the momentary output stays up.
    static constexpr int kPulseMs = 50;

    // The map and the front-panel trigger are not owned and must outlive the
    // trigger. Id and actuator_id -1, no name.
    CGPIO_Trigger(const std::string& strPath, CActuators* pOwner, CQuarna_Trigger* pGPIOTrigger);
    // Id and actuator_id both the given id.
    CGPIO_Trigger(const std::string& strPath, CActuators* pOwner, CQuarna_Trigger* pGPIOTrigger, int iId,
                  const std::string& strName);
    ~CGPIO_Trigger() override;

    // Moves the connections with the type: the front-panel trigger's key
    // signals for GPI, the pulse timer for GPO.
    void SetType(std::uint8_t uType) override;
    // Adds "gpi" {"switch"} or (without "gpi") "gpo" {"gate"} to the base's
    // members; the paths "gpi" and "gpo" take those objects alone. When
    // something changed and a publish list is given, appends the change.
    bool UpdateByPath(bool bStorage, const std::string& strPath, const JsonValue& value,
                      const SharedJsonDocument& ptrjsPublish) override;
    // Adds "gpi" for type 1 and "gpo" for type 2.
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const override;

    std::uint8_t GetSwitch() const { return m_uSwitch; }
    std::uint8_t GetGate() const { return m_uGate; }
    const QTimer& GetPulseTimer() const { return m_PulseTimer; }

public slots:
    void slotSet(const SharedConstJsonDocument& ptrjsDocument) override;
    void slotKeyPressed(int iTriggerId);
    void slotKeyLongPressed(int iTriggerId);
    void slotKeyReleased(int iTriggerId, bool bLongPressed);
    void slotTimeout();

private:
    bool ApplySwitch(const JsonValue& gpi);
    bool ApplyGate(const JsonValue& gpo);
    void ConnectKeys();
    void DisconnectKeys();
    void ConnectPulse();
    void DisconnectPulse();

    CQuarna_Trigger* m_pGPIOTrigger;
    std::uint8_t m_uSwitch = GPISwitch_Pulse;
    std::uint8_t m_uGate = GPOGate_Off;
    QTimer m_PulseTimer;
    QMetaObject::Connection m_KeyPressedConnection;
    QMetaObject::Connection m_KeyLongPressedConnection;
    QMetaObject::Connection m_KeyReleasedConnection;
    QMetaObject::Connection m_PulseConnection;
};

} // namespace oem_ui_process
