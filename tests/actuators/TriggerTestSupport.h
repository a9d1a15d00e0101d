#pragma once

// The front panel as the main window builds it, for the trigger and remote
// event tests: style definitions with a delay the test chooses, the LED
// object, seven keys and the GPIO trigger in one map.

#include "actuators/CQuarna_Trigger.h"
#include "actuators/CQuarna_Trigger_GPIO.h"
#include "actuators/CQuarna_Trigger_Key.h"
#include "shell/CQuarna_Defs.h"
#include "shell/CQuarna_hardware.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace quarna_test {

class CTestDefs : public Quarna_Defs::CQuarna_Defs {
public:
    explicit CTestDefs(int iLongPressDelay)
        : m_iLongPressDelay(iLongPressDelay)
    {
    }
    int GetLongPressDelay() const override { return m_iLongPressDelay; }

private:
    int m_iLongPressDelay;
};

// Replaces g_pDefs as the main window does: the new object is in place before
// the old one goes. Also hands the triggers their style source, as start-up
// does before the first trigger is created.
void InstallDefs(Quarna_Defs::CQuarna_Defs* pDefs);

// A delay that no test waits for: presses released within a test stay short.
constexpr int kNeverLongPress = 600000;

// Keys "K0" to "K6" (ids 0 to 6, F1 to F7, index n) and "GPIO" (id 200, F11),
// all sharing one initialised LED object.
class FrontPanel {
public:
    FrontPanel();

    CQuarna_Trigger_Key* Key(int iId) const;
    CQuarna_Trigger_GPIO* Gpio() const;

    std::shared_ptr<CQuarna_hardware> m_ptrHardware;
    QObject m_Owner;
    QMap<int, CQuarna_Trigger*> m_Triggers;
};

// Records a trigger's key signals as lines "pressed 3", "long 3",
// "released 3 true", in the order they come.
class KeySignalRecorder {
public:
    explicit KeySignalRecorder(CQuarna_Trigger* pTrigger);

    std::vector<std::string> m_Lines;

private:
    QObject m_Context;
};

} // namespace quarna_test
