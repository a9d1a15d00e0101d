#include "shell/CQuarna_Defs.h"

#include <cstdlib>

Quarna_Defs::CQuarna_Defs* g_pDefs = nullptr;

namespace {

void DeleteDefs()
{
    delete g_pDefs;
}

// Ownership, not wiring: whatever g_pDefs holds at exit is deleted then.
[[maybe_unused]] const bool s_bDeleteAtExit = [] {
    std::atexit(DeleteDefs);
    return true;
}();

} // namespace

namespace Quarna_Defs {

CQuarna_Defs::CQuarna_Defs() = default;

CQuarna_Defs::~CQuarna_Defs() = default;

QString CQuarna_Defs::GetTriggerButtonStyleSheet() const
{
    return QStringLiteral("     border: 0px solid #303030;"
                          "     border-radius: 0px;"
                          "     color: #FFFFFF;"
                          "     font: 30px \"Arial\";");
}

int CQuarna_Defs::GetLongPressDelay() const
{
    return 333;
}

} // namespace Quarna_Defs
