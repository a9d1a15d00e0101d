#pragma once

// The front-panel controls: the keys' roles and the outputs the rotary
// encoder can drive. The output module is the device module whose
// attenuation the control sets (-1: none); the colour index selects an
// entry of the music colour palette.

#include "actuators/CTriggerColor.h"

namespace oem_ui_process::music_engine {

struct SFrontPanelControl {
    int id;
    const char* name;
    int outputModule;
    int colorIndex;
};

// The row of that id; an id that is not listed selects "Home".
const SFrontPanelControl& FindFrontPanelControl(int id);

// The LED colour of a music palette entry (0-11): the key faces and their
// LEDs show these, which differ from the screen colours of the same entry.
// An index outside the palette reads black.
CTriggerColor GetMusicLedColor(int index);

} // namespace oem_ui_process::music_engine
