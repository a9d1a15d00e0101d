#include "widgets/CDynFaderWidget_Properties.h"

#include "shell/StyleHolder.h"

namespace UI_Components {

CDynFaderWidget_Properties* CDynFaderWidget_Properties::Instance()
{
    static CDynFaderWidget_Properties* const s_pInstance =
        CreateStyleHolder<CDynFaderWidget_Properties>(QStringLiteral("DynFaderGain"));
    return s_pInstance;
}

} // namespace UI_Components
