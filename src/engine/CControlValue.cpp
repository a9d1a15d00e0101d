#include "engine/CControlValue.h"

namespace Navigator {

void CControlValue::Clear()
{
    CControlValueInfo::Clear();
    m_current = 0;
}

} // namespace Navigator
