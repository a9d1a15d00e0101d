#include "widgets/CVirtualKeyboardWidget_Properties.h"

#include "shell/StyleHolder.h"

namespace UI_Components {

CVirtualKeyboardWidget_Properties* CVirtualKeyboardWidget_Properties::Instance()
{
    static CVirtualKeyboardWidget_Properties* s_pHolder =
        CreateStyleHolder<CVirtualKeyboardWidget_Properties>(QStringLiteral("VirtualKeyboard"));
    return s_pHolder;
}

} // namespace UI_Components
