#include "CKeyRepeatPairing.h"

CKeyRepeatPairing::CKeyRepeatPairing(QObject* parent)
    : QObject(parent)
{
    m_Timer.setSingleShot(true);
    m_Timer.setInterval(kPairMilliseconds);
    connect(&m_Timer, &QTimer::timeout, this, &CKeyRepeatPairing::slotTimeout);
}

CKeyRepeatPairing::Verdict CKeyRepeatPairing::Release(unsigned long ulTimestamp)
{
    // Two releases in a row: the first cannot have been a repeat.
    if (m_bHolding)
        slotTimeout();
    if (ulTimestamp == 0)
        return Verdict::kAct;
    m_bHolding = true;
    m_ulTimestamp = ulTimestamp;
    m_Timer.start();
    return Verdict::kHold;
}

CKeyRepeatPairing::Verdict CKeyRepeatPairing::Press(unsigned long ulTimestamp)
{
    if (!m_bHolding)
        return Verdict::kAct;
    if (ulTimestamp == m_ulTimestamp) {
        m_bHolding = false;
        m_Timer.stop();
        return Verdict::kDrop;
    }
    slotTimeout();
    return Verdict::kAct;
}

void CKeyRepeatPairing::slotTimeout()
{
    m_Timer.stop();
    if (!m_bHolding)
        return;
    m_bHolding = false;
    emit signalRelease();
}
