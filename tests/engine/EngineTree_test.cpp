// The engine object: its tree after Init, for storage and live, the whole
// tree published at the root, Init without an overlay, Stop, and a
// destruction with OSC ports open.

#include "EngineTestSupport.h"

#include "engine/CQuarnaSettings.h"
#include "mixer/CMixer.h"
#include "mixer/CStrips.h"

#include "json/Json.h"

#include <QCoreApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using quarna_test::EngineTest;
using quarna_test::MemberNames;
using quarna_test::ParseJson;
using quarna_test::TextAt;
using testing::ElementsAre;

TEST_F(EngineTest, DefaultTreeLiveAndForStorage)
{
    StartEngine();
    const std::vector<std::string> sections = {"onboard_pages",   "music",   "rotary_button", "quarna_settings",
                                               "remote_hw_event", "presets", "subsets",       "actuatoring"};
    for (const bool bStorage : {false, true}) {
        SCOPED_TRACE(bStorage ? "storage" : "live");
        const SharedJsonDocument tree = Tree(bStorage);
        std::vector<std::string> expected = sections;
        if (bStorage)
            expected.erase(expected.begin() + 2);
        EXPECT_EQ(MemberNames(*tree), expected);
        EXPECT_THAT(MemberNames(JsonFindMember(*tree, "music")),
                    ElementsAre("actions", "mixer", "inputs_settings", "remote_control"));
        EXPECT_EQ(TextAt(*tree, "$.onboard_pages"),
                  R"({"Quarna_PeeringWidget":{"devices_scroll_pos":0},)"
                  R"("Music_MonitorWidget":{"send_id":0,"mix_display_mode":0,"strips_scroll_pos":0},)"
                  R"("IO_MetersWidget":{"inputs_scroll_pos":0,"outputs_scroll_pos":0},)"
                  R"("studio_InputsWidget":{"page_index":0},)"
                  R"("studio_AnalogInWidget":{"preamp_link_0":false,"preamp_link_1":false,"preamp_link_2":false,)"
                  R"("preamp_link_3":false,"preamp_link_4":false,"preamp_link_5":false}})");
        EXPECT_EQ(TextAt(*tree, "$.music.actions"), R"({"some_action":{}})");
        EXPECT_EQ(TextAt(*tree, "$.music.inputs_settings"), R"({"ravenna_inputs":0})");
        EXPECT_EQ(TextAt(*tree, "$.music.remote_control"),
                  R"({"osc":{"input1":{"enabled":false,"port":"9990"},)"
                  R"("output1":{"enabled":false,"address":"0.0.0.0","port":"9995"}}})");
        EXPECT_EQ(TextAt(*tree, "$.quarna_settings.psu"), R"({"PoE":false})");
        EXPECT_THAT(TextAt(*tree, "$.music.mixer.settings"), testing::HasSubstr(R"("mix_alt_mode":0)"));
    }
    EXPECT_EQ(TextAt(*Tree(false), "$.rotary_button"), R"({"mode":0,"control":{}})");
}

TEST_F(EngineTest, TreeCanBeProducedRepeatedlyWithoutGrowing)
{
    // Sections are reset before their owners fill them: a second export into
    // the same value must not append a second copy of any member.
    StartEngine();
    const SharedJsonDocument tree = Tree();
    const std::string first = JsonToString(*tree);
    m_ptrEngine->ToJson(false, *tree, tree->GetAllocator());
    EXPECT_EQ(JsonToString(*tree), first);
}

TEST_F(EngineTest, PublishStateAndPublishChange)
{
    StartEngine();
    m_ptrEngine->PublishState();
    const std::vector<std::string> published = TakePublished();
    ASSERT_EQ(published.size(), 1u);
    const SharedJsonDocument change = ParseJson(published[0]);
    EXPECT_EQ(JsonReadString(JsonFindMember(*change, "path")), quarna_test::kRoot);
    EXPECT_EQ(JsonToString(JsonFindMember(*change, "value")), JsonToString(*Tree(false)));

    m_ptrEngine->PublishChange("/ravenna/settings", "$._oem_ui_process_engine.music.x", *ParseJson("[1,2]"));
    EXPECT_THAT(TakePublished(), ElementsAre(R"({"path":"$._oem_ui_process_engine.music.x","value":[1,2]})"));
}

TEST_F(EngineTest, InitWithoutOverlayFailsAfterBuildingTheOwners)
{
    m_ptrEngine = MakeEngine(false);
    EXPECT_FALSE(m_ptrEngine->Init("quarna_desk"));
    EXPECT_TRUE(m_ptrEngine->GetSettings());
    EXPECT_TRUE(m_ptrEngine->GetRemoteHardwareEvent());
    EXPECT_TRUE(m_ptrEngine->GetMixer());

    // Without an overlay a rotary path belongs to no section.
    Change("rotary_button", R"({"mode":1})");
    EXPECT_TRUE(TakePublished().empty());
}

TEST_F(EngineTest, InitWithoutSharedOwnerFailsAtTheMixer)
{
    // The mixer keeps a weak link to its engine: an engine that no shared
    // pointer holds cannot hand one out, and Init must fail instead of
    // throwing.
    oem_ui_process::music_engine::CQuarnaMusic_Engine engine(m_ptrLink, m_ptrHardware, &m_Panel.m_Triggers,
                                                             &m_Overlay, m_ptrActuators);
    EXPECT_FALSE(engine.Init("quarna_desk"));
    EXPECT_TRUE(engine.GetSettings());
    EXPECT_FALSE(engine.GetMixer());
}

TEST_F(EngineTest, StopClosesPortsClearsTheMixerAndDisconnects)
{
    StartEngine();
    Change("music.remote_control.osc.input1", R"({"enabled":true})");
    m_ptrPorts->ClearCalls();
    TakePublished();

    m_ptrEngine->Stop();
    EXPECT_THAT(m_ptrPorts->Calls(), ElementsAre("destroy OSC Input"));
    EXPECT_FALSE(m_ptrEngine->GetMixer()->GetStrips());

    m_ptrLink->Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalEngine_Configure,
                    ParseJson(R"({"path":"$._oem_ui_process_engine.onboard_pages","value":{}})"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(TakePublished().empty());
}

TEST_F(EngineTest, DestroyedWithOpenPortsClosesThemWhileTheIOServiceRuns)
{
    StartEngine();
    Change("music.remote_control.osc.input1", R"({"enabled":true})");
    Change("music.remote_control.osc.output1", R"({"enabled":true,"address":"127.0.0.1"})");
    ASSERT_EQ(m_ptrPorts->LivePorts(), 2);
    m_ptrPorts->ClearCalls();

    m_ptrEngine.reset();
    EXPECT_THAT(m_ptrPorts->Calls(), ElementsAre("destroy OSC Input", "destroy OSC Output"));
    EXPECT_EQ(m_ptrPorts->LivePorts(), 0);
}

TEST_F(EngineTest, DestructionCutsTheDeviceLinkBeforeReleasingAnything)
{
    // The link's thread calls some engine slots directly. Once destruction
    // has begun (here: while the ports are being closed) no request may reach
    // the engine any more.
    StartEngine();
    Change("music.remote_control.osc.input1", R"({"enabled":true})");
    std::vector<bool> answers;
    m_ptrPorts->SetOnDestroy([this, &answers] {
        answers.push_back(m_ptrLink->Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalEngine_is_present));
    });
    ASSERT_TRUE(m_ptrLink->Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalEngine_is_present));

    m_ptrEngine.reset();
    EXPECT_THAT(answers, ElementsAre(false));
}

} // namespace
