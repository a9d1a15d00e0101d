#include "CXKeySender.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

CXKeySender::CXKeySender()
{
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        return;
    int iEvent = 0, iError = 0, iMajor = 0, iMinor = 0;
    if (!XTestQueryExtension(pDisplay, &iEvent, &iError, &iMajor, &iMinor)) {
        XCloseDisplay(pDisplay);
        return;
    }
    m_pDisplay = pDisplay;
}

CXKeySender::~CXKeySender()
{
    if (!m_pDisplay)
        return;
    if (m_bRestore) {
        XKeyboardControl control{};
        control.auto_repeat_mode = m_bWasOn ? AutoRepeatModeOn : AutoRepeatModeOff;
        XChangeKeyboardControl(m_pDisplay, KBAutoRepeatMode, &control);
        XkbSetAutoRepeatRate(m_pDisplay, XkbUseCoreKbd, m_uDelay, m_uInterval);
    }
    XCloseDisplay(m_pDisplay);
}

void CXKeySender::SetAutoRepeat(bool bOn, int iDelay, int iInterval)
{
    if (!m_pDisplay)
        return;
    if (!m_bRestore) {
        XKeyboardState state{};
        XGetKeyboardControl(m_pDisplay, &state);
        m_bWasOn = state.global_auto_repeat == AutoRepeatModeOn;
        XkbGetAutoRepeatRate(m_pDisplay, XkbUseCoreKbd, &m_uDelay, &m_uInterval);
        m_bRestore = true;
    }
    XKeyboardControl control{};
    control.auto_repeat_mode = bOn ? AutoRepeatModeOn : AutoRepeatModeOff;
    XChangeKeyboardControl(m_pDisplay, KBAutoRepeatMode, &control);
    XkbSetAutoRepeatRate(m_pDisplay, XkbUseCoreKbd, static_cast<unsigned>(iDelay), static_cast<unsigned>(iInterval));
    XSync(m_pDisplay, False);
}

void CXKeySender::MovePointer(int iX, int iY)
{
    if (!m_pDisplay)
        return;
    XTestFakeMotionEvent(m_pDisplay, -1, iX, iY, CurrentTime);
    XSync(m_pDisplay, False);
}

bool CXKeySender::Press(const std::string& strKey)
{
    return Send(strKey, true);
}

bool CXKeySender::Release(const std::string& strKey)
{
    return Send(strKey, false);
}

bool CXKeySender::Send(const std::string& strKey, bool bPress)
{
    if (!m_pDisplay)
        return false;
    const KeySym sym = XStringToKeysym(strKey.c_str());
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(m_pDisplay, sym);
    if (code == 0)
        return false;
    XTestFakeKeyEvent(m_pDisplay, code, bPress ? True : False, CurrentTime);
    XSync(m_pDisplay, False);
    return true;
}
