#include "stripsetup/CIO_Properties.h"

#include "shell/StyleHolder.h"

namespace Navigator {

CIO_Properties* CIO_Properties::Instance()
{
    static CIO_Properties* const s_pInstance = CreateStyleHolder<CIO_Properties>();
    return s_pInstance;
}

} // namespace Navigator
