#include "actuators/ITriggerStyle.h"

namespace {
// Constant-initialised, so it is valid before any static constructor of a
// higher layer installs its source.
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
