#include "widgets/CMeterSegmentWidget_Properties.h"

#include "shell/StyleHolder.h"

namespace UI_Components {

CMeterSegmentWidget_Properties* CMeterSegmentWidget_Properties::Instance()
{
    static CMeterSegmentWidget_Properties* const s_pInstance = CreateStyleHolder<CMeterSegmentWidget_Properties>(QStringLiteral("MeterSegment"));
    return s_pInstance;
}

} // namespace UI_Components
