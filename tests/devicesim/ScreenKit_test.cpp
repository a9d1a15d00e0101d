// The screen test kit itself: the trees it serves the screens, the
// recording link's echo and the answers to modal boxes.

#include "ScreenTestKit.h"

#include "widgets/CSettingsMessageBox.h"
#include "widgets/CVirtualKeyboardWidget.h"

#include <QMessageBox>

#include <set>

namespace {

using quarna_test::DeviceTreeBuilder;
using quarna_test::MixerFixture;
using quarna_test::ModalAnswer;

const JsonValue* At(const SharedJsonDocument& tree, const std::string& path)
{
    return JsonPathFind("$", static_cast<const JsonValue*>(tree.get()), path);
}

TEST(ScreenFixtures, MixerHoldsEveryStripTypeAGroupALinkAndTheTwelveBusses)
{
    const SharedJsonDocument engine = quarna_test::MusicEngineTree();
    const JsonValue* pMixer = At(engine, "$.music.mixer");
    ASSERT_NE(pMixer, nullptr);
    std::set<int> types;
    for (const JsonValue& strip : JsonFindMember(*pMixer, "strips").GetArray())
        types.insert(JsonFindMember(strip, "type").GetInt());
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(JsonFindMember(*pMixer, "busses").Size(), static_cast<unsigned>(MixerFixture::kBusCount));
    for (const int id : MixerFixture::kGroupedStrips) {
        const JsonValue* pGroup = At(engine, "$.music.mixer.strips[?(@.id==" + std::to_string(id) + ")][0].group_id");
        ASSERT_NE(pGroup, nullptr);
        EXPECT_EQ(pGroup->GetInt(), MixerFixture::kGroup);
    }
    const JsonValue* pLinked = At(
        engine, "$.music.mixer.inputs[?(@.id==" + std::to_string(MixerFixture::kLinkedStrips[0]) + ")][0].linked_input_id");
    ASSERT_NE(pLinked, nullptr);
    EXPECT_EQ(pLinked->GetInt(), MixerFixture::kLinkedStrips[1]);
}

TEST(ScreenFixtures, DeviceTreeTakesTheScreensChanges)
{
    DeviceTreeBuilder builder;
    builder.SampleRate(96000).AnalogInputModule(156, "LINE IN", 4).Hidden(155, true).PeerState(2001, 6).Peer(
        2002, "tiro-b", "154", 2, 2, true);
    const SharedJsonDocument tree = builder.Build();
    EXPECT_EQ(JsonToString(*At(tree, "$.ios[0].configuration.sampleRate")), "96000");
    EXPECT_EQ(JsonToString(*At(tree, "$._modules[?(@.id==156)][0].inputs_name")),
              R"(["LINE IN 1","LINE IN 2","LINE IN 3","LINE IN 4"])");
    EXPECT_EQ(At(tree, "$._modules[?(@.id==156)][0].custom.ins.channels")->Size(), 4u);
    EXPECT_EQ(JsonToString(*At(tree, "$._modules[?(@.id==156)][0].state.ios_info.current_nb_inputs")), "4");
    EXPECT_EQ(JsonToString(*At(tree, "$._modules[?(@.id==155)][0].io_hidden")), "true");
    EXPECT_EQ(JsonToString(*At(tree, "$._modules[?(@.id==2001)][0].state.peering.code")), "6");
    EXPECT_EQ(JsonToString(*At(tree, "$._modules[?(@.id==2002)][0].peering.remote.device_hostname")), R"("tiro-b")");
    // The copy of COMBO leaves COMBO itself alone.
    EXPECT_EQ(At(tree, "$._modules[?(@.id==154)][0].custom.ins.channels")->Size(), 2u);
}

class ScreenKit : public quarna_test::ScreenTestKit {};

TEST_F(ScreenKit, RecordingLinkEchoesWritesAndAnswersTheTree)
{
    UseRecordingLink();
    OpenMusic();
    EXPECT_EQ(CurrentNavigator()->GetCurrentInfo().m_qsClassName, QStringLiteral("CMusic_MonitorWidget"));
    const SharedJsonDocument config = NewJsonDocument();
    ASSERT_TRUE(Link()->GetConfig(config, true));
    EXPECT_NE(CWidgetBase::FindInDocument(*config, "$._oem_ui_process_engine.music.mixer.busses"), nullptr);

    const std::string path = "$._oem_ui_process_engine.music.mixer.strips[?(@.id==1000)][0].sends[?(@.id==2)][0]";
    CurrentScreen()->SetValue_AbsolutePath(path, "gain", -120, true);
    const SharedConstJsonDocument echo = WaitForEcho(path);
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(JsonToString(JsonFindMember(*echo, "value")), R"({"gain":-120})");
    // Each echo is taken once.
    EXPECT_EQ(WaitForEcho(path, 100), nullptr);
}

TEST_F(ScreenKit, ModalBoxesAreAnsweredFromInsideTheirLoop)
{
    UseRecordingLink();
    OpenMusic();
    {
        ModalAnswer answer(ModalAnswer::MessageBox(), ModalAnswer::PressYes(true));
        EXPECT_EQ(UI_Components::CSettingsMessageBox::MessageBox(QStringLiteral("Reset?"), QString(), CurrentScreen()),
                  QMessageBox::Yes);
        EXPECT_TRUE(answer.Answered());
    }
    {
        ModalAnswer answer(ModalAnswer::Keyboard(), ModalAnswer::Type(QStringLiteral("VOX 1"), true));
        QString text = QStringLiteral("MIC 1");
        EXPECT_TRUE(UI_Components::CVirtualKeyboardWidget::EditText(text, CurrentScreen(), QRect(), 16));
        EXPECT_TRUE(answer.Answered());
        EXPECT_EQ(text, QStringLiteral("VOX 1"));
    }
    // A box that never opens is not waited for.
    ModalAnswer never(ModalAnswer::MessageBox(), ModalAnswer::PressYes(false), std::chrono::milliseconds(0));
    Drain();
    EXPECT_FALSE(never.Answered());
}

} // namespace
