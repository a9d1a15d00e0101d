#include "engine/EngineRoute.h"

#include "json/JsonPath.h"

namespace oem_ui_process::music_engine {

namespace {

struct Row {
    const char* prefix;
    EEngineRoute route;
};

constexpr Row kRows[] = {
    {"rotary_button", EEngineRoute::RotaryButton},
    {"onboard_pages", EEngineRoute::OnboardPages},
    {"presets", EEngineRoute::Presets},
    {"subsets", EEngineRoute::Subsets},
    {"quarna_settings", EEngineRoute::QuarnaSettings},
    {"actuatoring.actions", EEngineRoute::ActuatoringActions},
    {"actuatoring", EEngineRoute::Actuatoring},
    {"remote_hw_event", EEngineRoute::RemoteHwEvent},
    {"music.actions", EEngineRoute::MusicActions},
    {"music.mixer", EEngineRoute::MusicMixer},
    {"music.remote_control", EEngineRoute::RemoteControl},
    {"music.controls", EEngineRoute::MusicControls},
    {"music.inputs_settings", EEngineRoute::InputsSettings},
};

} // namespace

EEngineRoute FindEngineRoute(std::string_view rel, bool bHasRotaryOverlay, std::string_view& rest)
{
    for (const Row& row : kRows) {
        if (row.route == EEngineRoute::RotaryButton && !bHasRotaryOverlay)
            continue;
        if (PathStartsWith(rel, row.prefix, rest))
            return row.route;
    }
    rest = {};
    return EEngineRoute::None;
}

} // namespace oem_ui_process::music_engine
