// The dispatcher through the engine: owners reached and what is published,
// the onboard pages with the mix-alt mute pair, the selected control and the
// rotary encoder, paths that are not below the root, and the configured
// number of AES67 inputs.

#include "EngineTestSupport.h"
#include "StdoutCapture.h"

#include "engine/RavennaInputs.h"

#include "json/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using quarna_test::EngineTest;
using quarna_test::kRoot;
using quarna_test::ParseJson;
using quarna_test::StdoutCapture;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::string Abs(const std::string& rel)
{
    return std::string(kRoot) + "." + rel;
}

std::string ChangeText(const std::string& path, const std::string& value)
{
    return R"({"path":")" + path + R"(","value":)" + value + "}";
}

std::vector<std::string> Paths(const std::vector<std::string>& changes)
{
    std::vector<std::string> paths;
    for (const std::string& change : changes)
        paths.push_back(JsonReadStdString(JsonFindMember(*ParseJson(change), "path")));
    return paths;
}

struct OwnerCase {
    const char* rel;
    const char* value;
    std::vector<std::string> publishedRels;
};

void PrintTo(const OwnerCase& c, std::ostream* os)
{
    *os << c.rel << " " << c.value;
}

class EngineOwners : public EngineTest, public testing::WithParamInterface<OwnerCase> {};

TEST_P(EngineOwners, ChangeReachesItsOwnerAndIsPublishedOnce)
{
    StartEngine();
    const OwnerCase& c = GetParam();
    Change(c.rel, c.value);
    std::vector<std::string> expected;
    for (const std::string& rel : c.publishedRels)
        expected.push_back(Abs(rel));
    // One publication holds every change of the dispatch.
    EXPECT_LE(m_ptrLink->Publishes().size(), 1u);
    EXPECT_EQ(Paths(TakePublished()), expected);
}

const OwnerCase kOwnerCases[] = {
    {"quarna_settings.user_interface", R"({"led_dim":128})", {"quarna_settings.user_interface"}},
    {"onboard_pages.IO_MetersWidget", R"({"inputs_scroll_pos":3})", {"onboard_pages.IO_MetersWidget"}},
    {"music.mixer.settings", R"({"dim_level":-30})", {"music.mixer.settings"}},
    {"music.inputs_settings", R"({"ravenna_inputs":8})", {"music.inputs_settings"}},
    {"music.remote_control.osc.input1", R"({"port":"9000"})", {"music.remote_control.osc.input1"}},
    // Sections and changes that publish nothing.
    {"music.actions.some_action", R"({"run":true})", {}},
    {"music.inputs_settings", R"({"other":1})", {}},
    {"music.remote_control.midi", R"({"enabled":true})", {}},
    {"actuatoring.actions.create_default", "[]", {}},
    {"no_such_section", "{}", {}},
};

INSTANTIATE_TEST_SUITE_P(Rows, EngineOwners, testing::ValuesIn(kOwnerCases),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(EngineTest, ActuatorActionsAndUpdatesReachTheirOwnOperations)
{
    StartEngine();
    Change("actuatoring.actions.create_default", "[]");
    EXPECT_THAT(At("actuatoring.triggers"), HasSubstr(R"("name":"GPO")"));
    Change("actuatoring.triggers[?(@.id==0)][0]", R"({"name":"Door"})");
    EXPECT_THAT(At("actuatoring.triggers"), HasSubstr(R"("name":"Door")"));
}

// A remote client's write of a million entries at a collection used to keep
// the engine's thread for minutes, tracing every entry. It is cut to as many
// entries as the mixer has busses and told in one line, and the engine
// takes the next change as ever.
TEST_F(EngineTest, CollectionWriteOfAMillionEntriesIsCutWithOneLine)
{
    StartEngine();
    const std::string busses = "music.mixer.busses";
    const std::string bus2 = busses + "[?(@.id==2)][0]";
    bool bMute = true;
    for (const char* entry : {"7", R"({"id":4242,"mute":true})"}) {
        std::string array = "[";
        array.reserve(1000000 * (std::char_traits<char>::length(entry) + 1) + 2);
        for (int i = 0; i < 1000000; ++i) {
            if (i)
                array += ',';
            array += entry;
        }
        array += ']';

        StdoutCapture capture;
        Change(busses, array);
        const std::string text = capture.Text();
        EXPECT_THAT(text, HasSubstr(Abs(busses) + ": an array of 1000000 entries cut to the 12 it can hold; "
                                                  "999988 beyond and 12 of those taken refused\n"))
            << entry;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_THAT(TakePublished(), IsEmpty()) << entry;

        const std::string mute = std::string(R"({"mute":)") + (bMute ? "true" : "false") + "}";
        Change(bus2, mute);
        EXPECT_THAT(TakePublished(), ElementsAre(ChangeText(Abs(bus2), mute))) << entry;
        bMute = !bMute;
    }
}

TEST_F(EngineTest, WithoutSendAChangeIsAppliedButNotPublished)
{
    StartEngine();
    Change("onboard_pages.Music_MonitorWidget", R"({"strips_scroll_pos":4})", false);
    EXPECT_THAT(TakePublished(), IsEmpty());
    EXPECT_EQ(At("onboard_pages.Music_MonitorWidget.strips_scroll_pos"), "4");
}

TEST_F(EngineTest, OnboardPagesKeepTheirLayoutButPublishEveryChange)
{
    StartEngine();
    const std::string pages = At("onboard_pages");
    Change("onboard_pages.Music_MoveStripsWidget", R"({"strips_scroll_pos":2})");
    EXPECT_THAT(TakePublished(),
                ElementsAre(ChangeText(Abs("onboard_pages.Music_MoveStripsWidget"), R"({"strips_scroll_pos":2})")));
    EXPECT_EQ(At("onboard_pages"), pages);

    Change("onboard_pages.studio_InputsWidget", R"({"page_index":2,"other":5})");
    EXPECT_EQ(At("onboard_pages.studio_InputsWidget"), R"({"page_index":2})");
}

TEST_F(EngineTest, FirstAnalogPageKeepsItsLinkAndOlderRecordsStillLoad)
{
    // The first analog page's link is kept under ordinal 0; a record stored
    // before it existed loads unchanged and reads that link as off.
    StartEngine();
    Change("onboard_pages.studio_AnalogInWidget", R"({"preamp_link_0":true})");
    EXPECT_EQ(At("onboard_pages.studio_AnalogInWidget.preamp_link_0"), "true");
    Change("onboard_pages.studio_AnalogInWidget", R"({"preamp_link_0":false,"preamp_link_1":true})");
    Change("onboard_pages", R"({"studio_AnalogInWidget":{"preamp_link_2":true}})");
    EXPECT_EQ(At("onboard_pages.studio_AnalogInWidget"),
              R"({"preamp_link_0":false,"preamp_link_1":true,"preamp_link_2":true,)"
              R"("preamp_link_3":false,"preamp_link_4":false,"preamp_link_5":false})");
}

TEST_F(EngineTest, ShownSendMutesTheOtherMonitorBusInMixAltModeOne)
{
    StartEngine();
    struct Row {
        int mixAltMode;
        int sendId;
        std::vector<std::string> sets;
    };
    const std::string bus0 = Abs("music.mixer.busses[?(@.id==0)][0]");
    const std::string bus1 = Abs("music.mixer.busses[?(@.id==1)][0]");
    const Row rows[] = {
        {1, 1, {ChangeText(bus0, R"({"mute":true})"), ChangeText(bus1, R"({"mute":false})")}},
        {1, 0, {ChangeText(bus0, R"({"mute":false})"), ChangeText(bus1, R"({"mute":true})")}},
        {1, 2, {}},
        {0, 1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("mix_alt_mode " + std::to_string(row.mixAltMode) + ", send_id " + std::to_string(row.sendId));
        Change("music.mixer.settings", R"({"mix_alt_mode":)" + std::to_string(row.mixAltMode) + "}");
        TakeSets();
        Change("onboard_pages.Music_MonitorWidget", R"({"send_id":)" + std::to_string(row.sendId) + "}");
        EXPECT_EQ(TakeSets(), row.sets);
        EXPECT_EQ(At("onboard_pages.Music_MonitorWidget.send_id"), std::to_string(row.sendId));
        EXPECT_EQ(m_ptrEngine->GetShownBusId(), row.sendId);
    }
}

TEST_F(EngineTest, SelectedControlBindsTheRotaryEncoder)
{
    StartEngine();
    Change("music.controls", R"({"button_id":1})");

    std::string expected = R"({"mode":1,"control":{"main":{"value_settings":{"type":0,"algo":0},)"
                           R"("display":{"overlay":false,"title":"Speaker A","divider":10,"formater":"%-2.1f dB"},)"
                           R"("values":[{"path":"$._modules[?(@.id==150)][0].custom.outs","name":"attenuation",)"
                           R"("min":-960,"max":0,"step":5,"default":0,"off":0,"default_dead_zone":false,)"
                           R"("multiplier":1})";
    for (int i = 1; i < 8; ++i)
        expected += R"(,{"path":""})";
    expected += "]}}}";
    ASSERT_FALSE(m_Overlay.Calls().empty());
    EXPECT_EQ(m_Overlay.Calls().back().subPath, "");
    EXPECT_EQ(m_Overlay.Calls().back().value, expected);

    // The overlay's report first, from inside the dispatch; then the control.
    EXPECT_THAT(TakePublished(), ElementsAre(ChangeText(Abs("rotary_button"), expected),
                                             ChangeText(Abs("music.controls"), R"({"button_id":1})")));
    EXPECT_EQ(At("music.controls"), R"({"button_id":1})");
    EXPECT_EQ(At("rotary_button"), expected);

    // An id outside the control table binds "Home", which has no output.
    Change("music.controls.button_id", "7");
    EXPECT_THAT(m_Overlay.Calls().back().value, HasSubstr(R"("title":"Home")"));
    EXPECT_THAT(m_Overlay.Calls().back().value, HasSubstr(R"("path":"$._modules[?(@.id==-1)][0].custom.outs")"));
    EXPECT_EQ(At("music.controls"), R"({"button_id":7})");
}

TEST_F(EngineTest, ControlWithoutAnIntegerButtonIdChangesNothing)
{
    StartEngine();
    for (const char* value : {R"({"button_id":"1"})", R"({"button_id":1.5})", R"({"button_id":null})", "{}"}) {
        SCOPED_TRACE(value);
        Change("music.controls", value);
        EXPECT_THAT(m_Overlay.Calls(), IsEmpty());
        EXPECT_THAT(TakePublished(), IsEmpty());
        EXPECT_EQ(At("music.controls"), "");
    }
}

TEST_F(EngineTest, RotaryChangesGoToTheOverlayWhichReportsThem)
{
    StartEngine();
    Change("rotary_button", R"({"mode":4})");
    ASSERT_EQ(m_Overlay.Calls().size(), 1u);
    EXPECT_EQ(m_Overlay.Calls()[0].value, R"({"mode":4})");
    EXPECT_THAT(TakePublished(), ElementsAre(ChangeText(Abs("rotary_button"), R"({"mode":4})")));

    // A part of the node is refused by the overlay: nothing to report.
    Change("rotary_button.mode", "1");
    EXPECT_EQ(m_Overlay.Calls().back().subPath, "mode");
    EXPECT_THAT(TakePublished(), IsEmpty());
}

TEST_F(EngineTest, PathsNotBelowTheRootAreIgnoredWithAWarning)
{
    StartEngine();
    const std::string tree = JsonToString(*Tree());
    for (const std::string& path : {std::string(kRoot), std::string(kRoot) + ".", std::string(kRoot) + "X.onboard_pages",
                                   std::string("$.onboard_pages"), std::string("$"), std::string()}) {
        SCOPED_TRACE(path);
        StdoutCapture capture;
        m_ptrEngine->SetValue(false, path, *ParseJson(R"({"send_id":1})"), true);
        EXPECT_THAT(capture.Text(), HasSubstr("not below the engine root"));
        EXPECT_THAT(TakePublished(), IsEmpty());
    }
    EXPECT_EQ(JsonToString(*Tree()), tree);
}

TEST_F(EngineTest, ConfigureDocumentsWithoutATextPathAreIgnored)
{
    StartEngine();
    for (const char* document : {R"({"path":5,"value":{}})", R"({"value":{}})", "[]", "null"}) {
        SCOPED_TRACE(document);
        StdoutCapture capture;
        EXPECT_TRUE(m_ptrEngine->slotEngine_Configure(ParseJson(document)));
        EXPECT_THAT(capture.Text(), HasSubstr("without a text path"));
        EXPECT_THAT(TakePublished(), IsEmpty());
    }
    EXPECT_TRUE(m_ptrEngine->slotEngine_Configure(SharedConstJsonDocument()));

    EXPECT_TRUE(m_ptrEngine->slotEngine_Configure(
        ParseJson(R"({"path":")" + Abs("onboard_pages.studio_InputsWidget") + R"(","value":{"page_index":1}})")));
    EXPECT_THAT(TakePublished(),
                ElementsAre(ChangeText(Abs("onboard_pages.studio_InputsWidget"), R"({"page_index":1})")));
}

TEST_F(EngineTest, RavennaInputsAreKeptAsGivenAndClampedWhenTheyTakeEffect)
{
    namespace engine = oem_ui_process::music_engine;
    StartEngine();
    Change("music.inputs_settings", R"({"ravenna_inputs":100})");
    EXPECT_THAT(TakePublished(), ElementsAre(ChangeText(Abs("music.inputs_settings"), R"({"ravenna_inputs":100})")));
    EXPECT_EQ(At("music.inputs_settings"), R"({"ravenna_inputs":100})");
    // Only a load puts the count into effect.
    EXPECT_EQ(engine::g_nActiveRavennaInputs, 0);

    StdoutCapture capture;
    EXPECT_EQ(engine::ActivateRavennaInputs(), 48);
    EXPECT_THAT(capture.Text(), HasSubstr("ravenna_inputs 100 out of range"));
    EXPECT_EQ(engine::g_nActiveRavennaInputs, 48);
    EXPECT_EQ(At("music.inputs_settings"), R"({"ravenna_inputs":100})");
}

} // namespace
