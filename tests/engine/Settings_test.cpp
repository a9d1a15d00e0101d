// The device UI settings and the fan controller.

#include "CTestSettingsHardware.h"
#include "StdoutCapture.h"

#include "engine/CFanController.h"
#include "engine/CQuarnaSettings.h"

#include "json/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

using oem_ui_process::quarna_engine::CFanController;
using oem_ui_process::quarna_engine::CQuarnaSettings;
using testing::ElementsAre;
using testing::IsEmpty;

const std::string kPath = "$._oem_ui_process_engine.quarna_settings";

SharedJsonDocument Parse(const std::string& text)
{
    SharedJsonDocument document = NewJsonDocument();
    EXPECT_TRUE(JsonParse(*document, text)) << text;
    return document;
}

SharedJsonDocument NewList()
{
    SharedJsonDocument list = NewJsonDocument();
    list->SetArray();
    return list;
}

std::vector<std::string> Texts(const SharedJsonDocument& list)
{
    std::vector<std::string> texts;
    for (const JsonValue& change : list->GetArray())
        texts.push_back(JsonToString(change));
    return texts;
}

struct FanCase {
    const char* name;
    int coolingMode;
    std::vector<int> readings;
    std::vector<int> levels; // after each reading
};

class FanCurve : public testing::TestWithParam<FanCase> {};

TEST_P(FanCurve, LevelFollowsTheReadingsWithHysteresis)
{
    const FanCase& c = GetParam();
    CFanController fan;
    fan.SetCoolingMode(static_cast<std::uint8_t>(c.coolingMode));
    fan.ApplyCurve();
    std::vector<int> levels;
    for (const int reading : c.readings) {
        fan.Update(reading);
        levels.push_back(fan.GetLevel());
    }
    EXPECT_EQ(levels, c.levels);
}

const FanCase kFanCases[] = {
    // 51 after 52 while rising is a one-degree wobble and ignored; 49 then
    // counts as falling, evaluated two degrees higher.
    {"Mode1", 1, {40, 50, 52, 51, 49}, {0, 104, 132, 132, 118}},
    {"Mode1Extremes", 1, {60, 42}, {176, 0}},
    {"Mode0", 0, {55, 60, 47}, {104, 176, 0}},
    {"Mode2", 2, {35, 40, 27}, {159, 255, 0}},
    {"OtherMode", 200, {35}, {159}},
    // A rise of one degree after a fall is ignored too.
    {"FallThenSmallRise", 1, {54, 50, 51}, {161, 132, 132}},
    // Device readings are unchecked: the extremes of the integer range must
    // neither overflow nor leave the curve.
    {"IntegerExtremes", 1, {INT_MAX, INT_MIN, INT_MAX}, {176, 0, 176}},
};

INSTANTIATE_TEST_SUITE_P(Curves, FanCurve, testing::ValuesIn(kFanCases),
                         [](const testing::TestParamInfo<FanCase>& info) { return std::string(info.param.name); });

TEST(FanController, TalkSwitchesToTheQuietCurveOnlyWithStopOnTalk)
{
    CFanController fan;
    fan.Update(57);
    EXPECT_EQ(fan.GetLevel(), 176);

    fan.SetTalking(true);
    fan.ApplyCurve();
    EXPECT_EQ(fan.GetLevel(), 176);

    fan.SetStopOnTalk(true);
    fan.ApplyCurve();
    EXPECT_EQ(fan.GetLevel(), 80); // 55..60 with 16..176, from the last reading

    fan.SetTalking(false);
    fan.ApplyCurve();
    EXPECT_EQ(fan.GetLevel(), 176);
}

TEST(FanController, CurveChangeBeforeAnyReadingWritesNothing)
{
    CFanController fan;
    fan.SetCoolingMode(2);
    fan.ApplyCurve();
    EXPECT_EQ(fan.GetLevel(), CFanController::kNoLevel);
}

class Settings : public testing::Test {
protected:
    std::vector<std::string> Set(const std::string& path, const std::string& value)
    {
        const SharedJsonDocument list = NewList();
        settings.SetValue(false, path, *Parse(value), list);
        return Texts(list);
    }

    std::string Json() const
    {
        JsonDocument document(rapidjson::kObjectType);
        settings.ToJson(false, document, document.GetAllocator());
        return JsonToString(document);
    }

    std::shared_ptr<quarna_test::CTestSettingsHardware> hardware = std::make_shared<quarna_test::CTestSettingsHardware>();
    CQuarnaSettings settings{kPath, hardware};
};

// The power-over-Ethernet reading, which denies PoE here, is taken at Init:
// the first tree never claims it.
TEST_F(Settings, DefaultsInMemberOrder)
{
    ASSERT_TRUE(settings.Init());
    EXPECT_EQ(Json(), R"({"user_interface":{"tft_dim":255,"led_dim":255,"timezone":363},)"
                      R"("button_option":{"talkback_latch_option":2},"psu":{"PoE":false},)"
                      R"("fan":{"cooling_mode":1,"stop_on_talk":false}})");
}

TEST_F(Settings, ChangesAreAppliedAndEchoedExactlyAsReceived)
{
    EXPECT_THAT(Set("user_interface", R"({"led_dim":128})"),
                ElementsAre(R"({"path":")" + kPath + R"(.user_interface","value":{"led_dim":128}})"));
    EXPECT_THAT(hardware->m_Intensities, ElementsAre(128));
    // The same value again changes nothing.
    EXPECT_THAT(Set("user_interface", R"({"led_dim":128})"), IsEmpty());
    EXPECT_THAT(hardware->m_Intensities, ElementsAre(128));

    const std::string whole = R"({"user_interface":{"tft_dim":100,"led_dim":128},"button_option":)"
                              R"({"talkback_latch_option":1},"fan":{"cooling_mode":0,"stop_on_talk":true}})";
    EXPECT_THAT(Set("", whole), ElementsAre(R"({"path":")" + kPath + R"(","value":)" + whole + "}"));
    EXPECT_EQ(Json(), R"({"user_interface":{"tft_dim":100,"led_dim":128,"timezone":363},)"
                      R"("button_option":{"talkback_latch_option":1},"psu":{"PoE":true},)"
                      R"("fan":{"cooling_mode":0,"stop_on_talk":true}})");
    EXPECT_EQ(settings.GetFanController()->GetCurve().t0, 50);
}

TEST_F(Settings, ChangesThatChangeNothingEchoNothing)
{
    Set("fan", R"({"stop_on_talk":true})");
    for (const auto& [path, value] : std::vector<std::pair<std::string, std::string>>{
             {"fan", R"({"stop_on_talk":true})"},
             {"fan", R"({"cooling_mode":1})"},
             // Only whole groups are read, not single members.
             {"user_interface.led_dim", "64"},
             {"psu", R"({"PoE":false})"},
             {"user_interface", "7"},
         }) {
        SCOPED_TRACE(path + " " + value);
        EXPECT_THAT(Set(path, value), IsEmpty());
    }
    EXPECT_THAT(hardware->m_Intensities, IsEmpty());
}

// Without Init the start value stands until the first tick reads the supply.
TEST_F(Settings, FirstTickPublishesTheSettingsOnce)
{
    const SharedJsonDocument first = NewList();
    settings.Tick(first);
    ASSERT_EQ(first->Size(), 1u);
    EXPECT_EQ(JsonToString((*first)[0]), R"({"path":")" + kPath + R"(","value":)" + Json() + "}");
    EXPECT_FALSE(settings.GetPoE());

    const SharedJsonDocument second = NewList();
    settings.Tick(second);
    EXPECT_EQ(second->Size(), 0u);
}

TEST_F(Settings, TemperatureOfModuleZeroDrivesTheFan)
{
    settings.UpdateTemperature(Parse(R"({"path":"$","value":{"_modules":[{"id":3,"state":{"temperature":90}},)"
                                     R"({"id":0,"state":{"temperature":50}}]}})"));
    EXPECT_EQ(settings.GetFanController()->GetLevel(), 104);
    // A change of module 0's state alone, at its own path.
    settings.UpdateTemperature(Parse(R"({"path":"$._modules[?(@.id==0)][0].state","value":{"temperature":60}})"));
    EXPECT_EQ(settings.GetFanController()->GetLevel(), 176);
    for (const char* status : {R"({"path":"$","value":{"_modules":[{"id":1,"state":{"temperature":20}}]}})",
                               R"({"path":"$","value":{"_modules":[{"id":0,"state":{}}]}})", R"({"value":{}})",
                               R"({"path":7,"value":{}})", "[]"}) {
        SCOPED_TRACE(status);
        settings.UpdateTemperature(Parse(status));
        EXPECT_EQ(settings.GetFanController()->GetLevel(), 176);
    }
}

TEST_F(Settings, TalkRecomputesTheFanWhenStopOnTalkIsSet)
{
    Set("fan", R"({"stop_on_talk":true})");
    settings.GetFanController()->Update(57);
    settings.SetTalking(true);
    EXPECT_EQ(settings.GetFanController()->GetLevel(), 80);
    settings.SetTalking(false);
    EXPECT_EQ(settings.GetFanController()->GetLevel(), 176);
}

} // namespace
