#include "actuators/ITriggerStyle.h"

namespace {
ITriggerStyle* s_pTriggerStyle = nullptr;
} // namespace

void SetTriggerStyle(ITriggerStyle* pStyle)
{
    s_pTriggerStyle = pStyle;
}

ITriggerStyle* GetTriggerStyle()
{
    return s_pTriggerStyle;
}
