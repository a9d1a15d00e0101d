#include "widgets/CGainWidget_Properties.h"

#include "shell/StyleHolder.h"

namespace UI_Components {

CGainWidget_Properties* CGainWidget_Properties::Instance()
{
    static CGainWidget_Properties* const s_pInstance = CreateStyleHolder<CGainWidget_Properties>();
    return s_pInstance;
}

} // namespace UI_Components
