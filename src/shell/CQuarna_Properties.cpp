#include "shell/CQuarna_Properties.h"

#include "shell/StyleHolder.h"

namespace Navigator {

CQuarna_Properties* CQuarna_Properties::Instance()
{
    static CQuarna_Properties* const s_pInstance = CreateStyleHolder<CQuarna_Properties>();
    return s_pInstance;
}

} // namespace Navigator
