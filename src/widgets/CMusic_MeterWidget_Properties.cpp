#include "widgets/CMusic_MeterWidget_Properties.h"

#include "shell/StyleHolder.h"

namespace UI_Components {

CMusic_MeterWidget_Properties* CMusic_MeterWidget_Properties::Instance()
{
    static CMusic_MeterWidget_Properties* const s_pInstance =
        CreateStyleHolder<CMusic_MeterWidget_Properties>(QStringLiteral("Music_Meter"));
    return s_pInstance;
}

} // namespace UI_Components
