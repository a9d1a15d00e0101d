#include "widgets/CConfirmInfo.h"

#include "widgets/CSettingsMessageBox.h"

int CConfirmInfo::Ask(QWidget* pParent) const
{
    return UI_Components::CSettingsMessageBox::MessageBox(text, informativeText, pParent);
}
