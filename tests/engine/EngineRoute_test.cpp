// The dispatcher's route table: which owner a path below the engine root
// reaches, and the rest of the path that the owner receives.

#include "engine/EngineRoute.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using oem_ui_process::music_engine::EEngineRoute;
using oem_ui_process::music_engine::FindEngineRoute;

struct RouteCase {
    const char* rel;
    bool bOverlay;
    EEngineRoute route;
    const char* rest;
};

const RouteCase kRouteCases[] = {
    {"rotary_button", true, EEngineRoute::RotaryButton, ""},
    {"rotary_button.control", true, EEngineRoute::RotaryButton, "control"},
    // Without an overlay the rotary section belongs to nobody.
    {"rotary_button", false, EEngineRoute::None, ""},
    {"onboard_pages.Music_MonitorWidget", false, EEngineRoute::OnboardPages, "Music_MonitorWidget"},
    {"presets[?(@.id==3)][0]", false, EEngineRoute::Presets, "[?(@.id==3)][0]"},
    {"subsets.eq[?(@.id==1)][0]", false, EEngineRoute::Subsets, "eq[?(@.id==1)][0]"},
    {"quarna_settings.user_interface", false, EEngineRoute::QuarnaSettings, "user_interface"},
    // "actuatoring.actions" is tested before "actuatoring".
    {"actuatoring.actions.create_default", false, EEngineRoute::ActuatoringActions, "create_default"},
    {"actuatoring.triggers[?(@.id==0)][0]", false, EEngineRoute::Actuatoring, "triggers[?(@.id==0)][0]"},
    {"actuatoring", false, EEngineRoute::Actuatoring, ""},
    {"remote_hw_event.trigger_event", false, EEngineRoute::RemoteHwEvent, "trigger_event"},
    {"music.actions.some_action", false, EEngineRoute::MusicActions, "some_action"},
    {"music.mixer.strips[?(@.id==3)][0].sends[?(@.id==0)][0]", false, EEngineRoute::MusicMixer,
     "strips[?(@.id==3)][0].sends[?(@.id==0)][0]"},
    {"music.remote_control.osc.input1", false, EEngineRoute::RemoteControl, "osc.input1"},
    {"music.controls", false, EEngineRoute::MusicControls, ""},
    {"music.inputs_settings", false, EEngineRoute::InputsSettings, ""},
    // Plain text prefixes: what follows the prefix is not looked at.
    {"presetsX", false, EEngineRoute::Presets, "X"},
    {"music", false, EEngineRoute::None, ""},
    {"unknown.section", true, EEngineRoute::None, ""},
};

void PrintTo(const RouteCase& c, std::ostream* os)
{
    *os << '"' << c.rel << '"' << (c.bOverlay ? " with overlay" : "");
}

class EngineRoute : public testing::TestWithParam<RouteCase> {};

TEST_P(EngineRoute, FirstMatchingPrefixWins)
{
    const RouteCase& c = GetParam();
    std::string_view rest = "untouched";
    EXPECT_EQ(FindEngineRoute(c.rel, c.bOverlay, rest), c.route);
    EXPECT_EQ(std::string(rest), c.rest);
}

INSTANTIATE_TEST_SUITE_P(Rows, EngineRoute, testing::ValuesIn(kRouteCases),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

} // namespace
