#pragma once

// The music look the monitor's widgets are drawn with.

#include "shell/CQuarnaMusic_Defs.h"

namespace Navigator::Music_MonitorWidget_private {

// The program's style definitions when they are the music ones, else a
// music look of its own (tools and tests that install the plain one).
const Quarna_Defs::CQuarnaMusic_Defs& MonitorDefs();

} // namespace Navigator::Music_MonitorWidget_private
