#pragma once

// Real key events on the X display of $DISPLAY, sent through the XTest
// extension as a keyboard would send them, and the server's keyboard
// auto-repeat. Kept apart from the Qt code: the X headers define names
// such as KeyPress and None as macros.

#include <string>

class CXKeySender {
public:
    CXKeySender();
    ~CXKeySender(); // restores the auto-repeat it found

    CXKeySender(const CXKeySender&) = delete;
    CXKeySender& operator=(const CXKeySender&) = delete;

    // False without a display or without the XTest extension.
    bool IsOpen() const { return m_pDisplay != nullptr; }

    // Auto-repeat on (after iDelay ms, every iInterval ms) or off.
    void SetAutoRepeat(bool bOn, int iDelay, int iInterval);
    // The pointer to a point of the screen, so that keys reach the window
    // there when no window has the focus.
    void MovePointer(int iX, int iY);
    // A key by its X name ("F1"); false for a name X does not know.
    bool Press(const std::string& strKey);
    bool Release(const std::string& strKey);

private:
    bool Send(const std::string& strKey, bool bPress);

    struct _XDisplay* m_pDisplay = nullptr;
    bool m_bRestore = false;
    bool m_bWasOn = true;
    unsigned int m_uDelay = 0;
    unsigned int m_uInterval = 0;
};
