#pragma once

// The style holder of every scalable meter, filled by the application sheet's
// "UI_Components--CMeterScalableWidget_Properties" block.

#include "widgets/CMeterBarStyleHolder.h"

namespace UI_Components {

class CMeterScalableWidget_Properties : public CMeterBarStyleHolder {
    Q_OBJECT

public:
    // Created (object name "MeterScalable") and polished on first use; never
    // deleted, as paint code may read it until the process ends.
    static CMeterScalableWidget_Properties* Instance();
};

} // namespace UI_Components
