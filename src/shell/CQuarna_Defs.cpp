#include "shell/CQuarna_Defs.h"

#include "actuators/ITriggerStyle.h"

#include <cstdlib>

Quarna_Defs::CQuarna_Defs* g_pDefs = nullptr;

namespace {

// The triggers sit below this library and cannot name the definitions; they
// reach them through this source, which asks whatever g_pDefs holds at the
// moment of each call.
class CDefsTriggerStyle final : public ITriggerStyle {
public:
    QString GetTriggerButtonStyleSheet() const override { return g_pDefs->GetTriggerButtonStyleSheet(); }
    int GetLongPressDelay() const override { return g_pDefs->GetLongPressDelay(); }
};

CDefsTriggerStyle s_DefsTriggerStyle;

void DeleteDefs()
{
    delete g_pDefs;
}

[[maybe_unused]] const bool s_bRegistered = [] {
    SetTriggerStyle(&s_DefsTriggerStyle);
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
