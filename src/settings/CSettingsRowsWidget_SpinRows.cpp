// The page's entry points for the rows edited with spin buttons.

#include "settings/CSettingsRowsWidget_Impl.h"

#include "settings/CRow_DateTime.h"

namespace Navigator::SettingsRows {

QWidget* CSettingsRowsWidget_Impl::addRowDateTime(const QString& qsStyleSheet)
{
    return Append(new CRow_DateTime(qsStyleSheet, this));
}

} // namespace Navigator::SettingsRows
