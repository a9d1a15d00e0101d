#include "widgets/CDotProgressIndicatorWidget_Properties.h"

#include "shell/StyleHolder.h"

namespace UI_Components {

CDotProgressIndicatorWidget_Properties* CDotProgressIndicatorWidget_Properties::Instance()
{
    static CDotProgressIndicatorWidget_Properties* const s_pHolder =
        CreateStyleHolder<CDotProgressIndicatorWidget_Properties>();
    return s_pHolder;
}

} // namespace UI_Components
