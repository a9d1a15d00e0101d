#pragma once

// Where the wheel and key input of a remote control goes. Qt's input events
// and the focused widget belong to the GUI, which the engine and this library
// do not link; the shell implements this by posting the events to the focused
// widget, and whoever creates both hands it in.

class IRemoteInputTarget {
public:
    virtual ~IRemoteInputTarget() = default;

    // One wheel movement of iDelta (120 per notch).
    virtual void PostWheel(int iDelta) = 0;
    // One key stroke, press and release, of a Qt key code.
    virtual void PostKeyStroke(int iKey) = 0;
};
