#include "shell/CDefsTriggerStyle.h"

#include "shell/CQuarna_Defs.h"

QString CDefsTriggerStyle::GetTriggerButtonStyleSheet() const
{
    return g_pDefs->GetTriggerButtonStyleSheet();
}

int CDefsTriggerStyle::GetLongPressDelay() const
{
    return g_pDefs->GetLongPressDelay();
}
