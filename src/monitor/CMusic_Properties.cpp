#include "monitor/CMusic_Properties.h"

#include "shell/StyleHolder.h"

namespace Navigator {

CMusic_Properties* CMusic_Properties::Instance()
{
    static CMusic_Properties* const s_pInstance = CreateStyleHolder<CMusic_Properties>();
    return s_pInstance;
}

} // namespace Navigator
