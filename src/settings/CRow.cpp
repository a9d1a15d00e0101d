#include "settings/CRow.h"

namespace Navigator::SettingsRows {

bool CRow::addParam(CParamBase* /*pParam*/)
{
    return false;
}

} // namespace Navigator::SettingsRows
