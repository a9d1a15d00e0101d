#pragma once

// The triggers' style source in the application: it asks whatever g_pDefs
// holds at the moment of each call, so definitions replaced at start-up are
// seen at once. Whoever creates the definitions and the triggers installs it
// (SetTriggerStyle) before the first trigger is created.

#include "actuators/ITriggerStyle.h"

class CDefsTriggerStyle final : public ITriggerStyle {
public:
    QString GetTriggerButtonStyleSheet() const override;
    int GetLongPressDelay() const override;
};
