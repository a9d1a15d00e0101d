#include "widgets/CFaderWidget_Properties.h"

#include "shell/StyleHolder.h"

namespace UI_Components {

CFaderWidget_Properties* CFaderWidget_Properties::Instance()
{
    static CFaderWidget_Properties* const s_pInstance =
        CreateStyleHolder<CFaderWidget_Properties>(QStringLiteral("FaderGain"));
    return s_pInstance;
}

} // namespace UI_Components
