#pragma once

// The front-panel LED object as the settings side sees it: the settings
// navigator puts it here while it exists, and the debug page hands it to its
// LED colour row. Empty whenever no settings navigator exists, and always in
// remote mode.

#include <memory>

class CQuarna_hardware;

namespace Navigator::SettingsRows {

// Replaces what was held before; an empty pointer empties it.
void SetSettingsHardware(std::shared_ptr<CQuarna_hardware> ptrHardware);
std::shared_ptr<CQuarna_hardware> GetSettingsHardware();

} // namespace Navigator::SettingsRows
