// The rotary configuration documents and the value descriptor.

#include "StdoutCapture.h"

#include "engine/CControlValueInfo.h"
#include "engine/CRotaryConfig.h"

#include "json/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Navigator::CControlValueInfo;
using Navigator::CRotaryConfig;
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

} // namespace
