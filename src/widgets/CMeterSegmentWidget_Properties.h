#pragma once

// The style holder of every segment meter, filled by the application sheet's
// "UI_Components--CMeterSegmentWidget_Properties" block.

#include "widgets/CMeterBarStyleHolder.h"

namespace UI_Components {

class CMeterSegmentWidget_Properties : public CMeterBarStyleHolder {
    Q_OBJECT

public:
    // Created (object name "MeterSegment") and polished on first use; never
    // deleted, as paint code may read it until the process ends.
    static CMeterSegmentWidget_Properties* Instance();
};

} // namespace UI_Components
