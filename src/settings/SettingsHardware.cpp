#include "settings/SettingsHardware.h"

#include "shell/CQuarna_hardware.h"

#include <utility>

namespace Navigator::SettingsRows {

namespace {

// Main thread only, like the navigator that fills it.
std::shared_ptr<CQuarna_hardware>& Held()
{
    static std::shared_ptr<CQuarna_hardware> s_ptrHardware;
    return s_ptrHardware;
}

} // namespace

void SetSettingsHardware(std::shared_ptr<CQuarna_hardware> ptrHardware)
{
    Held() = std::move(ptrHardware);
}

std::shared_ptr<CQuarna_hardware> GetSettingsHardware()
{
    return Held();
}

} // namespace Navigator::SettingsRows
