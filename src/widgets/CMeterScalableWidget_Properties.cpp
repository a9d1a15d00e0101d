#include "widgets/CMeterScalableWidget_Properties.h"

#include "shell/StyleHolder.h"

namespace UI_Components {

CMeterScalableWidget_Properties* CMeterScalableWidget_Properties::Instance()
{
    static CMeterScalableWidget_Properties* const s_pInstance = CreateStyleHolder<CMeterScalableWidget_Properties>(QStringLiteral("MeterScalable"));
    return s_pInstance;
}

} // namespace UI_Components
