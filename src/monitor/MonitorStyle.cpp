#include "monitor/MonitorStyle.h"

namespace Navigator::Music_MonitorWidget_private {

const Quarna_Defs::CQuarnaMusic_Defs& MonitorDefs()
{
    if (const auto* pDefs = dynamic_cast<const Quarna_Defs::CQuarnaMusic_Defs*>(g_pDefs))
        return *pDefs;
    static const Quarna_Defs::CQuarnaMusic_Defs s_fallback;
    return s_fallback;
}

} // namespace Navigator::Music_MonitorWidget_private
