// The front-panel keys through the engine: their looks as the mixer and the
// shown bus change, the bus choice of keys 1 to 4, talk in toggle and latch
// mode, and the mute key.

#include "EngineTestSupport.h"

#include "json/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quarna_test::EngineTest;
using testing::ElementsAre;
using testing::IsEmpty;

const char* const kCutCleared =
    R"({"path":"$._modules[?(@.id==158)][0].custom.ins.channels[0]","value":{"cut":false}})";

std::string BusRel(int id)
{
    return "music.mixer.busses[?(@.id==" + std::to_string(id) + ")][0]";
}

class EngineKeys : public EngineTest {
protected:
    void SetUp() override
    {
        StartEngine();
        // Every bus starts without outputs and black, so that each case
        // builds exactly the routing it shows.
        for (int id = 0; id < 12; ++id)
            Change(BusRel(id), R"({"left_output_id":-1,"right_output_id":-1,"color":"#000000","mute":false})");
        Show(0);
        TakePublished();
        TakeSets();
    }

    void Show(int busId)
    {
        Change("onboard_pages.Music_MonitorWidget", R"({"send_id":)" + std::to_string(busId) + "}");
    }

    void Press(int key)
    {
        m_Panel.Key(key)->slotKeyPressed();
        m_Panel.Key(key)->slotKeyReleased();
    }

    // The Sets on the talk microphone's module since the records were last
    // cleared; the engine's own comes after the mixer's.
    std::vector<std::string> TalkMicrophoneSets()
    {
        std::vector<std::string> sets;
        for (const auto& record : m_ptrLink->Sets()) {
            if (record.text.find("id==158") != std::string::npos)
                sets.push_back(record.text);
        }
        return sets;
    }

    std::string Bus(int id, const char* member) { return At(BusRel(id) + "." + member); }

    std::string Background(int key) { return m_Panel.Key(key)->GetBackgroundColor().GetName().toStdString(); }
    std::vector<std::string> Backgrounds()
    {
        std::vector<std::string> colors;
        for (int key = 1; key <= 6; ++key)
            colors.push_back(Background(key));
        return colors;
    }
};

struct LookCase {
    const char* name;
    std::vector<std::pair<int, const char*>> busses;
    int shown;
    std::vector<std::string> keys1to6;
};

TEST_F(EngineKeys, LooksFollowTheBussesAndTheShownBus)
{
    const LookCase cases[] = {
        {"nothing routed", {}, 0, {"#000000", "#000000", "#000000", "#000000", "#505050", "#505050"}},
        {"plain bus on key 3, not shown",
         {{2, R"({"left_output_id":4,"right_output_id":5})"}},
         0,
         {"#000000", "#000000", "#505050", "#000000", "#505050", "#505050"}},
        {"muted plain bus, right output only",
         {{2, R"({"right_output_id":7,"mute":true})"}},
         0,
         {"#000000", "#000000", "#000000", "#600000", "#505050", "#505050"}},
        // Five eighths of the colour, whatever the mute.
        {"coloured muted bus",
         {{2, R"({"left_output_id":4,"color":"#ff8040","mute":true})"}},
         0,
         {"#000000", "#000000", "#9f5028", "#000000", "#505050", "#505050"}},
        {"two coloured busses on key 1: the later wins",
         {{4, R"({"left_output_id":0,"color":"#00ff00"})"}, {3, R"({"right_output_id":1,"color":"#ff0000"})"}},
         0,
         {"#009f00", "#000000", "#000000", "#000000", "#505050", "#505050"}},
        {"shown bus on key 2, muted",
         {{2, R"({"left_output_id":2,"color":"#ff0000","mute":true})"}},
         2,
         {"#000000", "#c00000", "#000000", "#000000", "#505050", "#ff0000"}},
        {"shown bus on key 2", {{2, R"({"left_output_id":2})"}}, 2,
         {"#000000", "#ffffff", "#000000", "#000000", "#505050", "#505050"}},
        {"shown bus that does not exist", {{2, R"({"left_output_id":6,"mute":true})"}}, 40,
         {"#000000", "#000000", "#000000", "#600000", "#505050", "#505050"}},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const auto& [id, value] : c.busses)
            Change(BusRel(id), value);
        Show(c.shown);
        EXPECT_EQ(Backgrounds(), c.keys1to6);
    }
}

TEST_F(EngineKeys, FullLooksCarryPicturesAndLeaveTheGpioAlone)
{
    Change(BusRel(2), R"({"left_output_id":4,"color":"#804020"})");
    const auto gpio = m_Panel.Gpio();
    const std::string gpioBefore = gpio->GetBackgroundColor().GetName().toStdString();
    const bool bGpioEnabled = gpio->IsEnabled();

    Change("music.controls", R"({"button_id":2})");

    struct Face {
        int key;
        const char* picture;
        const char* text;
        QPoint offset;
        const char* textColor;
        const char* blinkOff;
    };
    const Face faces[] = {
        {1, ":/Speaker", "A", {0, 10}, "#000000", "#000000"},
        {2, ":/Speaker", "B", {0, 10}, "#000000", "#000000"},
        {3, ":/Headphone", "1", {0, 16}, "#502814", "#000000"},
        {4, ":/Headphone", "2", {0, 16}, "#000000", "#000000"},
        {5, ":/Talk_Transparent", "", {0, 0}, "#ffffff", "#505050"},
        {6, ":/Mute_Transparent", "", {0, 0}, "#ffffff", "#606060"},
    };
    for (const Face& face : faces) {
        SCOPED_TRACE(face.key);
        const auto key = m_Panel.Key(face.key);
        EXPECT_EQ(key->GetImageUrl().toStdString(), face.picture);
        EXPECT_EQ(key->GetText().toStdString(), face.text);
        EXPECT_EQ(key->GetTextTranslate(), face.offset);
        EXPECT_EQ(key->GetTextColor().GetName().toStdString(), face.textColor);
        EXPECT_EQ(key->GetBackgroundColorBlinkOff().GetName().toStdString(), face.blinkOff);
        EXPECT_FALSE(key->IsBlinking());
    }
    // The home key has no music role: black and hidden.
    EXPECT_FALSE(m_Panel.Key(0)->IsEnabled());
    EXPECT_EQ(Background(0), "#000000");
    EXPECT_EQ(gpio->GetBackgroundColor().GetName().toStdString(), gpioBefore);
    EXPECT_EQ(gpio->IsEnabled(), bGpioEnabled);

    // The short form resets the blink-off colour to black.
    Show(0);
    EXPECT_EQ(m_Panel.Key(5)->GetBackgroundColorBlinkOff().GetName().toStdString(), "#000000");
}

TEST_F(EngineKeys, KeysOneToFourShowTheFirstBusOnTheirOutputs)
{
    Change(BusRel(5), R"({"right_output_id":5})");
    Change(BusRel(2), R"({"left_output_id":4})");
    Press(3);
    EXPECT_EQ(At("onboard_pages.Music_MonitorWidget.send_id"), "2");
    EXPECT_EQ(Background(3), "#ffffff");

    // No bus on key 4: nothing changes.
    TakePublished();
    Press(4);
    EXPECT_THAT(TakePublished(), IsEmpty());
    EXPECT_EQ(At("onboard_pages.Music_MonitorWidget.send_id"), "2");
}

TEST_F(EngineKeys, TalkTogglesWithoutLatch)
{
    Press(5);
    for (int id = 2; id <= 6; ++id)
        EXPECT_EQ(Bus(id, "talking_to_cue"), "true") << id;
    EXPECT_EQ(Background(5), "#4040ff");
    const std::vector<std::string> cuts = TalkMicrophoneSets();
    ASSERT_FALSE(cuts.empty());
    EXPECT_EQ(cuts.back(), kCutCleared);
    TakeSets();

    // The release changed nothing; the next press stops talk and leaves the
    // microphone's cut alone.
    Press(5);
    for (int id = 2; id <= 6; ++id)
        EXPECT_EQ(Bus(id, "talking_to_cue"), "false") << id;
    EXPECT_EQ(Background(5), "#505050");
    EXPECT_THAT(TalkMicrophoneSets(), IsEmpty());
}

TEST_F(EngineKeys, TalkLatchTalksWhileTheKeyIsHeld)
{
    Change("music.mixer.settings", R"({"talk_latch":true})");
    Change(BusRel(3), R"({"talking_to_cue":true})");
    TakePublished();
    TakeSets();

    m_Panel.Key(5)->slotKeyPressed();
    const std::vector<std::string> cuts = TalkMicrophoneSets();
    // Bus 3 already talks: no change for it.
    std::vector<std::string> published;
    for (const std::string& change : TakePublished()) {
        if (change.find(".busses[") != std::string::npos && change.find("talking_to_cue") != std::string::npos)
            published.push_back(change.substr(0, change.find(R"(,"value")")));
    }
    std::vector<std::string> expected;
    for (const int id : {2, 4, 5, 6})
        expected.push_back(R"({"path":")" + std::string(quarna_test::kRoot) + "." + BusRel(id) + R"(")");
    EXPECT_EQ(published, expected);
    EXPECT_EQ(Background(5), "#4040ff");
    ASSERT_FALSE(cuts.empty());
    EXPECT_EQ(cuts.back(), kCutCleared);

    m_Panel.Key(5)->slotKeyReleased();
    for (int id = 2; id <= 6; ++id)
        EXPECT_EQ(Bus(id, "talking_to_cue"), "false") << id;
    EXPECT_EQ(Background(5), "#505050");
    EXPECT_THAT(TalkMicrophoneSets(), IsEmpty());
}

TEST_F(EngineKeys, MuteKeyTogglesTheShownBus)
{
    Show(3);
    Press(6);
    EXPECT_EQ(Bus(3, "mute"), "true");
    EXPECT_EQ(Background(6), "#ff0000");
    Press(6);
    EXPECT_EQ(Bus(3, "mute"), "false");
    EXPECT_EQ(Background(6), "#505050");

    Show(40);
    TakePublished();
    Press(6);
    EXPECT_THAT(TakePublished(), IsEmpty());
}

} // namespace
