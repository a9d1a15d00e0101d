#pragma once

// Remote wheel and key input as local input: posted, not sent, to the widget
// that has the focus, so that the events pass the application's event filter
// on their way, which maps the wheel and the function keys like local input.
// Without a focused widget the input is dropped.

#include "actuators/IRemoteInputTarget.h"

class CFocusInputTarget final : public IRemoteInputTarget {
public:
    void PostWheel(int iDelta) override;
    void PostKeyStroke(int iKey) override;
};
