#include "settings/CSettingsRowsWidget.h"

namespace Navigator {

bool CSettingsRowsWidget::IsScrollable()
{
    return true;
}

} // namespace Navigator
