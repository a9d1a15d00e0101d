#include "widgets/CCheckedFineWidget.h"

namespace UI_Components {

void CCheckedFineWidget::SetChecked(bool bChecked)
{
    m_bChecked = bChecked;
    update();
}

void CCheckedFineWidget::SetFineGain(bool bFineGain)
{
    m_bFineGain = bFineGain;
    update();
}

} // namespace UI_Components
