#pragma once

// Which owner of the engine tree a change belongs to. Sections are told
// apart by plain text prefixes of the path below the engine root, tested in
// a fixed order; the first match wins. The order matters where one prefix
// begins another: "actuatoring.actions" before "actuatoring".

#include <string_view>

namespace oem_ui_process::music_engine {

enum class EEngineRoute {
    None,
    RotaryButton,
    OnboardPages,
    Presets,
    Subsets,
    QuarnaSettings,
    ActuatoringActions,
    Actuatoring,
    RemoteHwEvent,
    MusicActions,
    MusicMixer,
    RemoteControl,
    MusicControls,
    InputsSettings,
};

// The route of a path below the root (without the root and its dot); rest is
// then the path after the matched prefix, without a dot that directly
// follows it. The rotary overlay's section is only routed when there is an
// overlay; otherwise such a path matches no row.
EEngineRoute FindEngineRoute(std::string_view rel, bool bHasRotaryOverlay, std::string_view& rest);

} // namespace oem_ui_process::music_engine
