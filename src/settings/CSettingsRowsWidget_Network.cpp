#include "settings/CSettingsRowsWidget_Impl.h"

#include "settings/CRow_IPAddress.h"

namespace Navigator::SettingsRows {

QWidget* CSettingsRowsWidget_Impl::addRowIPAddress(int iInterfaceIndex, const QString& qsSpinStyleSheet,
                                                   const QString& qsButtonStyleSheet)
{
    return Append(new CRow_IPAddress(iInterfaceIndex, qsSpinStyleSheet, qsButtonStyleSheet, this));
}

} // namespace Navigator::SettingsRows
