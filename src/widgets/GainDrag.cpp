#include "widgets/GainDrag.h"

namespace UI_Components {

bool GainDrag::MoveTo(int iGain)
{
    if (iGain == m_iDragged)
        return false;
    m_iDragged = iGain;
    return true;
}

bool GainDrag::TakeReport()
{
    if (m_iDragged == m_iLastSent)
        return false;
    m_iLastSent = m_iDragged;
    return true;
}

bool GainDrag::Finish(int& iShownGain)
{
    m_bDragging = false;
    if (m_iDragged != m_iLastSent)
        return true;
    iShownGain = m_iDragged;
    return false;
}

} // namespace UI_Components
