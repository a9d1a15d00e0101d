// The rotary configuration documents and the value descriptor.

#include "StdoutCapture.h"

#include "engine/CControlValueInfo.h"
#include "engine/CRotaryConfig.h"
#include "engine/CRotaryState.h"

#include "json/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Navigator::CControlValueInfo;
using Navigator::CRotaryConfig;
using Navigator::CRotaryState;
using testing::HasSubstr;

CControlValueInfo Value(const std::string& path)
{
    return CControlValueInfo(path, "gain", -10, 10, 0.5, 0, -20, true, 1.5);
}

TEST(RotaryConfig, OneSetOfEightValuesInTheOverlaysOrder)
{
    const SharedJsonDocument config =
        CRotaryConfig::MakeConfig(1, 1, {Value("$.a.b!")}, CRotaryConfig::kOverlayOn, "Gain", 10, "%i dB");
    ASSERT_TRUE(config);
    std::string expected = R"({"mode":1,"control":{"main":{"value_settings":{"type":1,"algo":0},)"
                           R"("display":{"overlay":true,"title":"Gain","divider":10,"formater":"%i dB"},)"
                           R"("values":[{"path":"$.a.b!","name":"gain","min":-10,"max":10,"step":0.5,)"
                           R"("default":0,"off":-20,"default_dead_zone":true,"multiplier":1.5})";
    for (int i = 1; i < 8; ++i)
        expected += R"(,{"path":""})";
    EXPECT_EQ(JsonToString(*config), expected + "]}}}");
}

TEST(RotaryConfig, SetNameAndOverlayFlagFollowTheArguments)
{
    struct Row {
        int mode;
        int overlay;
        const char* set;
        const char* display;
    };
    const Row rows[] = {
        {1, CRotaryConfig::kOverlayUnchanged, "main", R"({"title":"T","divider":1,"formater":"%i"})"},
        {2, CRotaryConfig::kOverlayOff, "alternate", R"({"overlay":false,"title":"T","divider":1,"formater":"%i"})"},
        {3, CRotaryConfig::kOverlayOn, "alternate", R"({"overlay":true,"title":"T","divider":1,"formater":"%i"})"},
        {6, CRotaryConfig::kOverlayUnchanged, "alternate", R"({"title":"T","divider":1,"formater":"%i"})"},
        {0, CRotaryConfig::kOverlayUnchanged, "", R"({"title":"T","divider":1,"formater":"%i"})"},
        {7, CRotaryConfig::kOverlayUnchanged, "", R"({"title":"T","divider":1,"formater":"%i"})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        const SharedJsonDocument config = CRotaryConfig::MakeConfig(row.mode, 0, {}, row.overlay, "T", 1, "%i");
        const JsonValue& control = JsonFindMember(*config, "control");
        ASSERT_EQ(control.MemberCount(), 1u);
        EXPECT_EQ(std::string(control.MemberBegin()->name.GetString()), row.set);
        EXPECT_EQ(JsonToString(JsonFindMember(control.MemberBegin()->value, "display")), row.display);
    }
}

TEST(RotaryConfig, ValueCountIsLimitedToEight)
{
    const std::vector<CControlValueInfo> eight(8, Value("$.x"));
    const SharedJsonDocument full = CRotaryConfig::MakeConfig(1, 0, eight, 0, "", 1, "%i");
    ASSERT_TRUE(full);
    EXPECT_THAT(JsonToString(*full), testing::Not(HasSubstr(R"({"path":""})")));

    quarna_test::StdoutCapture capture;
    EXPECT_FALSE(CRotaryConfig::MakeConfig(1, 0, std::vector<CControlValueInfo>(9, Value("$.x")), 0, "", 1, "%i"));
    EXPECT_THAT(capture.Text(), HasSubstr("too many values"));
}

TEST(RotaryConfig, ModeAndOverlayDocuments)
{
    EXPECT_EQ(JsonToString(*CRotaryConfig::MakeModeConfig(6)), R"({"mode":6})");
    EXPECT_EQ(JsonToString(*CRotaryConfig::MakeOverlayConfig(true)),
              R"({"control":{"main":{"display":{"overlay":true}}}})");
}

TEST(ControlValueInfo, OthersFlagAndClear)
{
    CControlValueInfo info = Value("$.nodes!");
    EXPECT_TRUE(info.m_bOthers);
    EXPECT_FALSE(Value("$.nodes").m_bOthers);
    EXPECT_FALSE(Value("").m_bOthers);

    info.Clear();
    EXPECT_EQ(info.m_strPath, "");
    EXPECT_EQ(info.m_strName, "");
    EXPECT_EQ(info.m_max, 0);
    EXPECT_EQ(info.m_step, 0);
    EXPECT_EQ(info.m_off, 0);
    // Kept through a clear.
    EXPECT_TRUE(info.m_bOthers);
    EXPECT_TRUE(info.m_bDefaultDeadZone);
    EXPECT_EQ(info.m_multiplier, 1.5);
}

JsonDocument ParseConfig(const std::string& text)
{
    JsonDocument document;
    EXPECT_TRUE(JsonParse(document, text).ok) << text;
    return document;
}

std::string StateText(const CRotaryState& state)
{
    JsonDocument document;
    state.ToJson(document, document.GetAllocator());
    return JsonToString(document);
}

// What a built configuration reads back as: the overlay's own form puts
// "display" first, keeps the flag false when the builder left it out and
// drops the filler.
TEST(RotaryState, BuiltConfigurationsReadBackIntoTheNamedSet)
{
    const std::string value = R"({"path":"$.a.b!","name":"gain","min":-10,"max":10,"step":0.5,"default":0,)"
                              R"("off":-20,"default_dead_zone":true,"multiplier":1.5})";
    const std::string empty = R"({"display":{"overlay":false,"title":"","formater":"%i","divider":1},)"
                              R"("value_settings":{"type":0,"algo":0},"values":[]})";
    struct Row {
        int mode;
        int overlay;
        int expectedMode;
        bool bMain;
        const char* overlayText;
    };
    const Row rows[] = {
        {1, CRotaryConfig::kOverlayOn, 1, true, "true"},
        {1, CRotaryConfig::kOverlayUnchanged, 1, true, "false"},
        {3, CRotaryConfig::kOverlayOff, 3, false, "false"},
        {5, CRotaryConfig::kOverlayOn, 5, false, "true"},
        // A release is never kept: the main set is still empty.
        {6, CRotaryConfig::kOverlayOn, 0, false, "true"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        const SharedJsonDocument config =
            CRotaryConfig::MakeConfig(row.mode, 1, {Value("$.a.b!"), Value("$.c")}, row.overlay, "Gain \u00e9", 10,
                                      "%.1f dB");
        CRotaryState state;
        EXPECT_TRUE(state.ReadJson(*config));
        const std::string set = std::string(R"({"display":{"overlay":)") + row.overlayText +
                                ",\"title\":\"Gain \u00e9\"" R"(,"formater":"%.1f dB","divider":10},)"
                                R"("value_settings":{"type":1,"algo":0},"values":[)" +
                                value + "," + R"({"path":"$.c")" + value.substr(value.find(",\"name\"")) + "]}";
        const std::string expected = R"({"mode":)" + std::to_string(row.expectedMode) + R"(,"control":{"main":)" +
                                     (row.bMain ? set : empty) + R"(,"alternate":)" + (row.bMain ? empty : set) +
                                     "}}";
        EXPECT_EQ(StateText(state), expected);
        EXPECT_TRUE(state.m_main.m_values.empty() || state.m_main.m_values[0].m_bOthers);
        // The same document again changes nothing, but a release, which is
        // never kept, is read again.
        EXPECT_EQ(state.ReadJson(*config), row.mode == 6);
    }
}

TEST(RotaryState, ReadingKeepsWhatTheDocumentLeavesOut)
{
    CRotaryState state;
    ASSERT_TRUE(state.ReadJson(ParseConfig(
        R"({"mode":1,"control":{"main":{"values":[{"path":"$.a","name":"x","multiplier":2,"step":3}]}}})")));
    state.m_main.m_values[0].m_current = 42;

    // Only "mode": the sets stay; the same mode again is no change.
    EXPECT_FALSE(state.ReadJson(ParseConfig(R"({"mode":1})")));
    EXPECT_TRUE(state.ReadJson(ParseConfig(R"({"mode":null})")));
    EXPECT_EQ(state.m_mode, 0);

    // A second value is new: its missing members take the record's defaults;
    // the first keeps its multiplier, its step and its current value.
    ASSERT_TRUE(state.ReadJson(ParseConfig(R"({"control":{"main":{"values":[{"path":"$.a!","min":-5},)"
                                     R"({"path":"$.b","name":"y"},{"path":""},{"path":"$.c","name":"z"}]}}})")));
    ASSERT_EQ(state.m_main.m_values.size(), 2u);
    const auto& first = state.m_main.m_values[0];
    EXPECT_EQ(first.m_multiplier, 2);
    EXPECT_EQ(first.m_step, 3);
    EXPECT_EQ(first.m_min, -5);
    EXPECT_EQ(first.m_current, 42);
    EXPECT_TRUE(first.m_bOthers);
    const auto& second = state.m_main.m_values[1];
    EXPECT_EQ(second.m_multiplier, 1);
    EXPECT_EQ(second.m_step, 1);
    EXPECT_FALSE(second.m_bOthers);

    // A "display" with the overlay flag only leaves title and format alone.
    ASSERT_TRUE(state.ReadJson(ParseConfig(R"({"control":{"main":{"display":{"title":"T","formater":"%d"}}}})")));
    ASSERT_TRUE(state.ReadJson(*CRotaryConfig::MakeOverlayConfig(true)));
    EXPECT_TRUE(state.m_main.m_bOverlay);
    EXPECT_EQ(state.m_main.m_qsTitle, QStringLiteral("T"));
    EXPECT_EQ(state.m_main.m_strFormater, "%d");

    // A configuration without values (the filler only) empties the set; a
    // "values" that is no array leaves it.
    EXPECT_FALSE(state.ReadJson(ParseConfig(R"({"control":{"main":{"values":{"path":"$.x"}}}})")));
    EXPECT_EQ(state.m_main.m_values.size(), 2u);
    ASSERT_TRUE(state.ReadJson(*CRotaryConfig::MakeConfig(1, 0, {}, 0, "T", 1, "%d")));
    EXPECT_TRUE(state.m_main.m_values.empty());
}

TEST(RotaryState, ReleaseFollowsTheMainSet)
{
    CRotaryState state;
    ASSERT_TRUE(state.ReadJson(*CRotaryConfig::MakeConfig(3, 0, {Value("$.a")}, 0, "", 1, "%i")));
    EXPECT_TRUE(state.ReadJson(*CRotaryConfig::MakeModeConfig(6)));
    EXPECT_EQ(state.m_mode, 0);

    ASSERT_TRUE(state.ReadJson(*CRotaryConfig::MakeConfig(1, 0, {Value("$.a")}, 0, "", 1, "%i")));
    ASSERT_TRUE(state.ReadJson(*CRotaryConfig::MakeModeConfig(4)));
    EXPECT_TRUE(state.ReadJson(*CRotaryConfig::MakeModeConfig(6)));
    EXPECT_EQ(state.m_mode, 1);
}

TEST(RotaryState, MembersOfTheWrongKindArePassedOver)
{
    CRotaryState state;
    quarna_test::StdoutCapture capture;
    EXPECT_TRUE(state.ReadJson(ParseConfig(R"({"mode":2,"control":{"main":5,"alternate":{"value_settings":[1],)"
                                     R"("display":"x","values":[{"path":"$.a","name":"x"},7,{"path":"$.b"}]}}})")));
    EXPECT_THAT(capture.Text(), HasSubstr("not an object [type]"));
    EXPECT_EQ(state.m_mode, 2);
    EXPECT_EQ(state.m_main.m_values.size(), 0u);
    EXPECT_EQ(state.m_alternate.m_values.size(), 1u);
    EXPECT_EQ(state.m_alternate.m_type, 0);

    CRotaryState untouched;
    EXPECT_FALSE(untouched.ReadJson(ParseConfig("[1,2]")));
    EXPECT_FALSE(untouched.ReadJson(ParseConfig(R"({"control":"main"})")));
}

TEST(RotaryConfig, IsControlledReadsTheSetOfTheMode)
{
    const std::string values = R"("values":[7,{"path":"$.p"},{"path":"$.p","name":"other"},{"path":"$.p","name":"n"}])";
    struct Row {
        const char* label;
        std::string path;
        std::string value;
        bool answer;
        bool controlled;
    };
    const std::string engine = "$._oem_ui_process_engine";
    const Row rows[] = {
        {"whole tree, main set", "$", R"({"_oem_ui_process_engine":{"rotary_button":{"mode":1,"control":{"main":{)" +
                                          values + "}}}}}",
         true, true},
        {"the node itself, alternate set", engine + ".rotary_button",
         R"({"mode":5,"control":{"alternate":{)" + values + "}}}", true, true},
        {"mode names the other set", engine + ".rotary_button", R"({"mode":2,"control":{"main":{)" + values + "}}}",
         false, false},
        {"mode 0 controls nothing", engine + ".rotary_button", R"({"mode":0,"control":{"main":{)" + values + "}}}",
         true, false},
        {"mode null controls nothing", engine + ".rotary_button", R"({"mode":null})", true, false},
        {"unknown mode", engine + ".rotary_button", R"({"mode":9,"control":{"main":{)" + values + "}}}", false, false},
        {"no mode", engine + ".rotary_button", R"({"control":{"main":{)" + values + "}}}", false, false},
        {"set without values", engine + ".rotary_button", R"({"mode":1,"control":{"main":{}}})", false, false},
        {"an unrelated change", "$._modules", R"([{"id":1}])", false, false},
        {"below the node", engine + ".rotary_button.mode", "1", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        JsonDocument change(rapidjson::kObjectType);
        JsonAddStringMember(change, "path", row.path, change.GetAllocator());
        JsonValue value;
        JsonCopyFrom(value, ParseConfig(row.value), change.GetAllocator());
        change.AddMember("value", value, change.GetAllocator());
        bool bControlled = true;
        EXPECT_EQ(CRotaryConfig::IsControlled(change, "$.p", "n", bControlled), row.answer);
        if (row.answer) {
            EXPECT_EQ(bControlled, row.controlled);
        }
    }
    // Another name at the same path is not controlled.
    JsonDocument change = ParseConfig(R"({"path":"$._oem_ui_process_engine.rotary_button","value":{"mode":1,)"
                                R"("control":{"main":{"values":[{"path":"$.p","name":"n"}]}}}})");
    bool bControlled = true;
    EXPECT_TRUE(CRotaryConfig::IsControlled(change, "$.p", "m", bControlled));
    EXPECT_FALSE(bControlled);
}

} // namespace
