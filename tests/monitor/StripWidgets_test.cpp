// The monitor row's strip, link and group widgets on a host screen: their
// faces by type and layout, what they take from the model's objects and
// record in the change set, what each control writes, their meters, the
// opening of their pop-ups, and bad input.

#include "monitor/CGroupWidget.h"
#include "monitor/CLinkWidget.h"
#include "monitor/CStripWidget.h"

#include "RowWidgetTest.h"
#include "Shots.h"

#include "json/Json.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "widgets/CFaderWidget.h"
#include "widgets/CGainWidget.h"
#include "widgets/CGroupPopUpWidget.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CMusic_MeterWidget.h"
#include "widgets/CPanWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CStripButtonMenuWidget.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>


namespace {

using namespace quarna_test;

class StripWidgets : public RowWidgetTest {};

// The controls shown, by name.
std::set<std::string> Face(const CStripWidgetBase& widget)
{
    std::set<std::string> face;
    auto add = [&face](const QWidget* pChild, const char* pszName) {
        if (pChild && !pChild->isHidden())
            face.insert(pszName);
    };
    add(widget.GetPan(), "pan");
    add(widget.GetFader(), "fader");
    add(widget.GetGainDisc(), "disc");
    const std::pair<EButton, const char*> buttons[] = {
        {EButton::M2C, "M>C"},   {EButton::DawToAll, "D>A"}, {EButton::Set, "SET"},
        {EButton::Talk, "TALK"}, {EButton::Preset, "PRESET"}, {EButton::Isol, "ISOL"},
        {EButton::C2M, "C>M"},   {EButton::Solo, "SOLO"},     {EButton::SoloLarge, "SOLO_L"},
        {EButton::MuteLarge, "MUTE_L"}, {EButton::Mute, "MUTE"}};
    for (const auto& [button, pszName] : buttons)
        add(widget.GetButton(button), pszName);
    return face;
}

using Face_t = std::set<std::string>;

TEST_F(StripWidgets, StripFacesByTypeLayoutAndMute)
{
    struct Case {
        int type;
        int mode;
        bool muted;
        Face_t face;
    } cases[] = {
        {1, 0, false, {"pan", "fader", "SOLO_L"}},
        {1, 0, true, {"pan", "fader", "MUTE_L"}},
        {1, 1, false, {"pan", "disc", "M>C", "TALK", "SOLO"}},
        {1, 1, true, {"pan", "disc", "M>C", "TALK", "MUTE"}},
        {5, 0, true, {"pan", "fader", "MUTE_L"}},
        {5, 1, false, {"pan", "disc", "M>C", "TALK", "SOLO"}},
        {2, 0, false, {"pan", "disc"}},
        {2, 0, true, {"pan", "disc", "MUTE_L"}},
        {3, 1, false, {"pan", "disc"}},
        {3, 1, true, {"pan", "disc"}},
        {4, 0, false, {"pan", "fader", "SOLO_L"}},
        {4, 1, true, {"pan", "disc", "D>A", "ISOL", "MUTE"}},
        {6, 0, false, {"pan", "disc", "M>C", "TALK", "C>M"}},
        {6, 0, true, {"pan", "disc", "M>C", "TALK", "C>M", "MUTE_L"}},
        {6, 1, false, {"pan", "disc", "M>C", "TALK", "C>M", "SOLO"}},
        {6, 1, true, {"pan", "disc", "M>C", "TALK", "C>M", "MUTE"}},
        {7, 0, false, {"pan", "fader", "SOLO_L"}},
        {7, 1, false, {"pan", "disc", "SET", "PRESET", "SOLO"}},
        {7, 1, true, {"pan", "disc", "SET", "PRESET", "MUTE"}},
    };
    for (const Case& c : cases) {
        // Both orders: the layout set before and after the mute arrives. A
        // talk strip's face holds only until a mute change: the mute rule
        // then shows its SOLO or MUTE like any strip's (below).
        const bool bTalk = c.type == 2 || c.type == 3;
        for (bool bModeFirst : bTalk ? std::vector<bool>{false} : std::vector<bool>{true, false}) {
            std::unique_ptr<CStripWidget> pStrip(MakeStrip(4, c.type, bModeFirst ? c.mode : 0));
            Strip(pStrip.get(), "", std::string("{\"sends\": [{\"id\": 3, \"mute\": ") +
                                        (c.muted ? "true" : "false") + "}]}");
            if (!bModeFirst)
                pStrip->SetDisplayMode(c.mode);
            EXPECT_EQ(Face(*pStrip), c.face) << "type " << c.type << " mode " << c.mode << " muted " << c.muted
                                             << (bModeFirst ? " mode first" : " mute first");
            EXPECT_EQ(pStrip->IsFaderLayout(), c.face.count("fader") == 1);
        }
    }
}

TEST_F(StripWidgets, StripModeTwoIsOnlyStoredAndTalkUnmuteShowsLargeSolo)
{
    std::unique_ptr<CStripWidget> pStrip(MakeStrip(4, 1, 1));
    const Face_t before = Face(*pStrip);
    pStrip->SetDisplayMode(2);
    EXPECT_EQ(pStrip->GetDisplayMode(), 2);
    EXPECT_EQ(Face(*pStrip), before);

    // The mute rule leaves out only the cue return.
    std::unique_ptr<CStripWidget> pTalk(MakeStrip(5, 2, 0));
    Strip(pTalk.get(), "", R"({"sends": [{"id": 3, "mute": true}]})");
    Strip(pTalk.get(), "sends[?(@.id==3)][0]", R"({"mute": false})");
    EXPECT_EQ(Face(*pTalk), (Face_t{"pan", "disc", "SOLO_L"}));
    pTalk->SetDisplayMode(1);
    EXPECT_EQ(Face(*pTalk), (Face_t{"pan", "disc"}));
    Strip(pTalk.get(), "sends[?(@.id==3)][0]", R"({"mute": true})");
    EXPECT_EQ(Face(*pTalk), (Face_t{"pan", "disc", "MUTE"}));
}

TEST_F(StripWidgets, SendChangesReachOnlyTheShownBus)
{
    std::unique_ptr<CStripWidget> pStrip(MakeStrip(4, 1, 1));
    CChangeSet changes;
    Strip(pStrip.get(), "sends[?(@.id==4)][0]", R"({"gain": -65})", &changes);
    EXPECT_EQ(pStrip->GetSendGain(), 0);
    EXPECT_TRUE(changes.IsEmpty());

    Strip(pStrip.get(), "sends[?(@.id==3)][0]", R"({"gain": -65})", &changes);
    EXPECT_EQ(pStrip->GetFader()->GetGain(), -65);
    EXPECT_EQ(pStrip->GetGainDisc()->GetText(), QStringLiteral("-6.5"));
    EXPECT_NEAR(pStrip->GetGainDisc()->GetPosition(), 1380.0 / 1505.0, 1e-5);
    const int key = static_cast<int>(0xFFFF0000u | 4u); // no group: high half -1
    EXPECT_TRUE(changes.IsChanged(42, key));

    // The whole strip and the sends array reach it as well; a member-level
    // path does not.
    Strip(pStrip.get(), "", R"({"sends": [{"id": 4, "gain": 10}, {"id": 3, "gain": -1445, "pan": 30}]})");
    EXPECT_EQ(pStrip->GetGainDisc()->GetText(), QStringLiteral("-144.5"));
    EXPECT_EQ(pStrip->GetPan()->Pan(), 30);
    Strip(pStrip.get(), "sends", R"([{"id": 3, "gain": 0}])");
    EXPECT_EQ(pStrip->GetGainDisc()->GetText(), QStringLiteral("0"));
    Strip(pStrip.get(), "sends[?(@.id==3)][0].gain", "-30");
    EXPECT_EQ(pStrip->GetSendGain(), 0);

    // Keys are recorded once per kind, with the group held at that moment.
    CChangeSet grouped;
    Strip(pStrip.get(), "", R"({"group_id": 2, "name": "Kick", "color": "#ff0000",
                               "sends": [{"id": 3, "solo": true, "mute": true}]})",
          &grouped);
    EXPECT_EQ(grouped.GetChanged(33), (CChangeSet::IdList{0xFFFF0004u}));
    EXPECT_EQ(grouped.GetChanged(37), (CChangeSet::IdList{(2u << 16) | 4u}));
}

TEST_F(StripWidgets, GroupAndLinkLevelsOnlyWithAGroupOrPartner)
{
    std::unique_ptr<CStripWidget> pStrip(MakeStrip(4, 1));
    Strip(pStrip.get(), "", R"({"sends": [{"id": 3, "group_gain": -20, "link_mute": true}]})");
    EXPECT_EQ(pStrip->GetGroupGain(), 0);
    EXPECT_FALSE(pStrip->GetLinkMute());
    Strip(pStrip.get(), "", R"({"group_id": 1})");
    Input(pStrip.get(), "", R"({"linked_input_id": 5})");
    CChangeSet changes;
    Strip(pStrip.get(), "", R"({"sends": [{"id": 3, "group_gain": -20, "link_mute": true, "link_gain": -5}]})",
          &changes);
    EXPECT_EQ(pStrip->GetGroupGain(), -20);
    EXPECT_TRUE(pStrip->GetLinkMute());
    EXPECT_EQ(pStrip->GetLinkGain(), -5);
    EXPECT_EQ(changes.GetChanged(42), (CChangeSet::IdList{(1u << 16) | 4u}));
}

TEST_F(StripWidgets, BadgesAndSelfCue)
{
    std::unique_ptr<CStripWidget> pStrip(MakeStrip(4, 1, 1));
    QSignalSpy selfCue(pStrip.get(), &CStripWidgetBase::signalSetSelfCueInfos);
    pStrip->SetSelfCueInfos(QStringLiteral("PHONES"), QStringLiteral("#00ff00"));
    auto* pButton = pStrip->GetMenuButton();

    Strip(pStrip.get(), "", R"({"self_cue_id": 3})");
    ASSERT_EQ(selfCue.count(), 1);
    EXPECT_EQ(selfCue.at(0).at(1).toInt(), 3);
    EXPECT_EQ(pButton->GetBadgeText(), QStringLiteral("MY INPUT"));
    EXPECT_EQ(pButton->GetBadgeColor(), QStringLiteral("#00ff00"));
    EXPECT_TRUE(pStrip->GetButton(EButton::M2C)->isEnabled());

    Strip(pStrip.get(), "", R"({"self_cue_id": 2})");
    EXPECT_EQ(pButton->GetBadgeText(), QStringLiteral("PHONES"));

    Strip(pStrip.get(), "", R"({"self_cue_id": -1})");
    EXPECT_EQ(pButton->GetBadgeText(), QString());
    EXPECT_EQ(pButton->GetBadgeColor(), QString());
    EXPECT_FALSE(pStrip->GetButton(EButton::M2C)->isEnabled());
    EXPECT_FALSE(pStrip->GetButton(EButton::Talk)->isEnabled());

    // A cue return keeps its cue buttons and has no badge.
    std::unique_ptr<CStripWidget> pReturn(MakeStrip(9, 6));
    Strip(pReturn.get(), "", R"({"self_cue_id": -1, "name": "CUE 4", "color": "#ff0000"})");
    EXPECT_TRUE(pReturn->GetButton(EButton::M2C)->isEnabled());
    EXPECT_EQ(pReturn->GetMenuButton()->GetBadgeText(), QString());
    EXPECT_EQ(pReturn->GetMenuButton()->GetName(), QStringLiteral("CUE 4"));
    EXPECT_EQ(pReturn->GetMenuButton()->GetOwnColor(), QStringLiteral("#ff0000"));
    EXPECT_EQ(pReturn->GetMenuButton()->GetTextColor(), QStringLiteral("#000000"));
    EXPECT_EQ(pReturn->GetFader()->GetTitle(), QStringLiteral("CUE 4"));
    pReturn->SetDisplayNumber(6);
    EXPECT_EQ(pReturn->GetMenuButton()->GetTopText(), QStringLiteral("7"));

    // "cue_to_monitoring" checks C>M on both returns of cue bus 4.
    std::unique_ptr<CStripWidget> pLeft(MakeStrip(8, 6));
    Strip(pLeft.get(), "", R"({"cue_to_monitoring": 4})");
    Strip(pReturn.get(), "", R"({"cue_to_monitoring": 4})");
    EXPECT_TRUE(pLeft->GetButton(EButton::C2M)->isChecked());
    EXPECT_TRUE(pReturn->GetButton(EButton::C2M)->isChecked());
}

TEST_F(StripWidgets, InputLinkBarsConnectionAndMarks)
{
    std::unique_ptr<CStripWidget> pStrip(MakeStrip(4, 1));
    auto* pButton = pStrip->GetMenuButton();
    struct Case {
        int linked;
        bool right;
        bool left;
    } cases[] = {{5, true, false}, {3, false, true}, {4, false, false}, {-1, false, false}};
    for (const Case& c : cases) {
        CChangeSet changes;
        const int old = pStrip->GetLinkedInputId();
        Input(pStrip.get(), "", "{\"linked_input_id\": " + std::to_string(c.linked) + "}", &changes);
        EXPECT_EQ(pButton->IsLinkedRight(), c.right) << c.linked;
        EXPECT_EQ(pButton->IsLinkedLeft(), c.left) << c.linked;
        const unsigned high = static_cast<unsigned>(std::min(old, 4)) & 0xFFFFu;
        EXPECT_EQ(changes.GetChanged(8), (CChangeSet::IdList{(high << 16) | 4u})) << c.linked;
    }

    Input(pStrip.get(), "", R"({"connection_state": 0, "module_id": 40, "channel_id": 2, "analog": true,
                               "_unlink": {}, "eq": {"enabled": true}, "preamp": {}})");
    EXPECT_TRUE(pStrip->GetFader()->IsInactive());
    EXPECT_TRUE(pStrip->GetPan()->IsInactive());
    EXPECT_FALSE(pStrip->GetButton(EButton::SoloLarge)->isEnabled());
    EXPECT_TRUE(pStrip->IsAnalog());
    EXPECT_TRUE(pStrip->OffersUnlink());
    EXPECT_FALSE(pStrip->OffersLinkWithLeft());
    EXPECT_TRUE(pButton->IsEqOn());
    EXPECT_TRUE(pStrip->GetFader()->IsClipLedShown());
    Input(pStrip.get(), "", R"({"connection_state": 1})");
    EXPECT_FALSE(pStrip->GetFader()->IsInactive());
    EXPECT_TRUE(pStrip->GetButton(EButton::Solo)->isEnabled());

    CChangeSet changes;
    Input(pStrip.get(), "dynamics", R"({"enabled": true})", &changes);
    EXPECT_TRUE(pButton->IsDynamicsOn());
    EXPECT_TRUE(changes.IsChanged(37, -1));
}

TEST_F(StripWidgets, StripWrites)
{
    std::unique_ptr<CStripWidget> pStrip(MakeStrip(4, 1));
    Writes writes(pStrip.get());
    emit pStrip->GetFader()->signalGainChanged(4, -65);
    emit pStrip->GetFader()->signalMute(4, true);
    pStrip->GetButton(EButton::SoloLarge)->click();
    pStrip->GetButton(EButton::MuteLarge)->click();
    emit pStrip->GetPan()->signalSetPan(30);
    // Without a self cue the cue buttons write nothing.
    pStrip->slotM2C(0, true);
    pStrip->slotTalk(true);
    EXPECT_EQ(writes.list, (std::vector<std::string>{kSend4 + "|gain|-65", kSend4 + "|mute|true",
                                                     kSend4 + "|solo|true", kSend4 + "|mute|false",
                                                     kSend4 + "|pan|30"}));

    writes.list.clear();
    Strip(pStrip.get(), "", R"({"self_cue_id": 2})");
    pStrip->SetDisplayMode(1);
    QTest::mouseClick(pStrip->GetM2CButton(), Qt::LeftButton);
    // With the latch TALK talks while held; without it a click toggles.
    QTest::mousePress(pStrip->GetButton(EButton::Talk), Qt::LeftButton);
    QTest::mouseRelease(pStrip->GetButton(EButton::Talk), Qt::LeftButton);
    pStrip->SetTalkLatch(false);
    pStrip->GetButton(EButton::Talk)->click();
    pStrip->slotDAWToAll(true);
    pStrip->slotIsol(false);
    EXPECT_EQ(writes.list, (std::vector<std::string>{
                               kStrip4 + "|monitoring_to_cue|true", kStrip4 + "|talking_to_cue|true",
                               kStrip4 + "|talking_to_cue|false", kStrip4 + "|talking_to_cue|false",
                               kStrip4 + "|daw_to_all|true", kStrip4 + "|daw_isolate|false"}));

    // Group and colour go to the partner too; unchecking clears them.
    writes.list.clear();
    Input(pStrip.get(), "", R"({"linked_input_id": 5})");
    pStrip->slotSetGroup(2, true);
    pStrip->slotSetGroup(2, false);
    pStrip->slotSetColor(QStringLiteral("#ff0000"), true);
    pStrip->slotSetColor(QStringLiteral("#ff0000"), false);
    const std::string strip5 = "$._oem_ui_process_engine.music.mixer.strips[?(@.id==5)][0]";
    EXPECT_EQ(writes.list, (std::vector<std::string>{
                               kStrip4 + "|group_id|2", strip5 + "|group_id|2", kStrip4 + "|group_id|-1",
                               strip5 + "|group_id|-1", kStrip4 + "|color|\"#ff0000\"",
                               strip5 + "|color|\"#ff0000\"", kStrip4 + "|color|\"#000000\"",
                               strip5 + "|color|\"#000000\""}));

    // Pans unlink only off the monitor busses.
    writes.list.clear();
    emit pStrip->GetPan()->signalUnlinkPan();
    pStrip->SetSendType(2);
    emit pStrip->GetPan()->signalUnlinkPan();
    EXPECT_EQ(writes.list, (std::vector<std::string>{
                               "$._oem_ui_process_engine.music.mixer.busses[?(@.id==3)][0]|pan_linked|false"}));

    // The peak reset: the device's holds of this input, then the meters.
    writes.list.clear();
    Input(pStrip.get(), "", R"({"module_id": 40, "channel_id": 2})");
    pStrip->GetMeters().first()->SetLevel(-3.0f);
    emit pStrip->GetFader()->signalResetPeak();
    EXPECT_EQ(writes.list,
              (std::vector<std::string>{"$._modules[?(@.id==3)][0].actions.meter_reset_module_channel_holds|"
                                        R"({"module_id":40,"channel_idx":2,"inputs":true})"}));
    EXPECT_FLOAT_EQ(pStrip->GetMeters().first()->GetPeakLevel(), -144.5f);
}

TEST_F(StripWidgets, TalkLatchHoldsForATouchAsForTheMouse)
{
    std::unique_ptr<CStripWidget> pStrip(MakeStrip(4, 1, 1, 88));
    Strip(pStrip.get(), "", R"({"self_cue_id": 2})");
    Writes writes(pStrip.get());
    QPushButton* pTalk = pStrip->GetButton(EButton::Talk);
    static QTouchDevice* s_pTouch = QTest::createTouchDevice();
    QWidget* pWindow = m_Screen.window();
    const QPoint centre = pTalk->mapTo(pWindow, pTalk->rect().center());
    QTest::touchEvent(pWindow, s_pTouch).press(0, centre, pWindow);
    EXPECT_TRUE(QTest::qWaitFor([&writes] { return writes.list.size() == 1; }, 5000));
    QTest::touchEvent(pWindow, s_pTouch).release(0, centre, pWindow);
    EXPECT_TRUE(QTest::qWaitFor([&writes] { return writes.list.size() == 2; }, 5000));
    QTest::mousePress(pTalk, Qt::LeftButton);
    QTest::mouseRelease(pTalk, Qt::LeftButton);
    EXPECT_EQ(writes.list, (std::vector<std::string>{
                               kStrip4 + "|talking_to_cue|true", kStrip4 + "|talking_to_cue|false",
                               kStrip4 + "|talking_to_cue|true", kStrip4 + "|talking_to_cue|false"}));
}

TEST_F(StripWidgets, CueReturnWrites)
{
    std::unique_ptr<CStripWidget> pReturn(MakeStrip(9, 6));
    Writes writes(pReturn.get());
    QSignalSpy allCues(pReturn.get(), &CStripWidgetBase::signalSetAllCues_M2C);
    pReturn->GetButton(EButton::C2M)->click();
    pReturn->GetButton(EButton::C2M)->click();
    pReturn->slotM2C(0, true);
    emit pReturn->GetM2CButton()->signalKeyLongPressed(0);
    const std::string strip9 = "$._oem_ui_process_engine.music.mixer.strips[?(@.id==9)][0]";
    EXPECT_EQ(writes.list, (std::vector<std::string>{strip9 + "|cue_to_monitoring|4",
                                                     strip9 + "|cue_to_monitoring|-1",
                                                     strip9 + "|monitoring_to_cue|true"}));
    ASSERT_EQ(allCues.count(), 1);
    EXPECT_TRUE(allCues.at(0).at(0).toBool());
}

TEST_F(StripWidgets, RotaryDocuments)
{
    std::unique_ptr<CStripWidget> pStrip(MakeStrip(4, 1, 0));
    Writes writes(pStrip.get());
    emit pStrip->GetFader()->signalGainPopUpOpened(4, true, false);
    emit pStrip->GetFader()->signalGainPopUpOpened(4, true, true);
    emit pStrip->GetFader()->signalGainPopUpOpened(4, false, false);
    pStrip->SetDisplayMode(1);
    emit pStrip->GetGainDisc()->signalClicked(4, true, false);
    emit pStrip->GetPan()->signalPanRotaryControlled(true);
    pStrip->SetFinePrecision(true);
    emit pStrip->GetPan()->signalPanRotaryControlled(true);
    ASSERT_EQ(writes.rotary.size(), 6u);
    auto step = [](const std::string& text) {
        auto ptr = Parse(text);
        const JsonValue& value = (*ptr)["control"]["alternate"]["values"][0];
        return std::to_string((*ptr)["mode"].GetInt()) + " " + value["name"].GetString() + " " +
               std::to_string(static_cast<int>(value["step"].GetDouble()));
    };
    EXPECT_EQ(step(writes.rotary[0]), "5 gain 5");
    EXPECT_EQ(step(writes.rotary[1]), "5 gain 1");
    EXPECT_EQ(writes.rotary[2], R"({"mode":6})");
    EXPECT_EQ(step(writes.rotary[3]), "5 gain 10");
    EXPECT_EQ(step(writes.rotary[4]), "3 pan 5");
    EXPECT_EQ(step(writes.rotary[5]), "3 pan 1");
    EXPECT_NE(writes.rotary[0].find(kSend4), std::string::npos);
    EXPECT_NE(writes.rotary[0].find(R"("title":"Gain")"), std::string::npos);
}

TEST_F(StripWidgets, MetersAndOverload)
{
    std::unique_ptr<CStripWidget> pStrip(MakeStrip(4, 1));
    Strip(pStrip.get(), "", R"({"sends": [{"id": 3, "gain": -65}]})");
    auto ptr = Parse(R"({"levels": [32768], "levels_hold": [0], "ov_clips": 2, "ov_clips_hold": 1})");
    pStrip->UpdateMeters(*ptr);
    EXPECT_NEAR(pStrip->GetMeters().first()->GetLevel(), 20.0 * std::log10(32768.0 / 65535.0) - 6.5, 1e-3);
    EXPECT_TRUE(pStrip->GetFader()->IsClip());
    EXPECT_FALSE(pStrip->GetFader()->IsClipHeld());
    ptr = Parse(R"({"levels": [0], "ov_clips": 1, "ov_clips_hold": 2})");
    pStrip->UpdateMeters(*ptr);
    EXPECT_FALSE(pStrip->GetFader()->IsClip());
    EXPECT_TRUE(pStrip->GetFader()->IsClipHeld());
}


// The link's faces by type, layout and mute hold whether the layout or the
// state refresh runs last: a cue return never shows a SOLO.
TEST_F(StripWidgets, LinkFaces)
{
    struct Case {
        int type;
        int mode;
        int muted; // members whose send is muted
        Face_t face;
    } cases[] = {
        {1, 0, 0, {"fader", "SOLO_L"}},
        {1, 0, 2, {"fader", "MUTE_L"}},
        {1, 0, 1, {"fader", "MUTE_L"}},
        {1, 1, 0, {"disc", "M>C", "TALK", "SOLO"}},
        {1, 1, 1, {"disc", "M>C", "TALK", "MUTE"}},
        {2, 1, 0, {"disc", "M>C", "TALK", "SOLO"}},
        {5, 1, 2, {"disc", "M>C", "TALK", "MUTE"}},
        {4, 0, 2, {"fader", "MUTE_L"}},
        {4, 1, 0, {"disc", "D>A", "ISOL", "SOLO"}},
        {6, 0, 0, {"disc", "M>C", "TALK", "C>M"}},
        {6, 0, 2, {"disc", "M>C", "TALK", "C>M", "MUTE_L"}},
        {6, 1, 0, {"disc", "M>C", "TALK", "C>M"}},
        {6, 1, 2, {"disc", "M>C", "TALK", "C>M", "MUTE"}},
        {7, 0, 0, {"fader", "SOLO_L"}},
        {7, 1, 0, {"disc", "SET", "PRESET", "SOLO"}},
        {7, 1, 2, {"disc", "SET", "PRESET", "MUTE"}},
    };
    for (const Case& c : cases) {
        for (const bool bStateLast : {false, true}) {
            LinkFixture f(c.type, 0);
            // The mixer reports the link muted when any member is.
            const auto send = [&c](bool bMuted) {
                return std::string(R"({"sends": [{"id": 3, "mute": )") + (bMuted ? "true" : "false") +
                       R"(, "link_mute": )" + (c.muted > 0 ? "true" : "false") + "}]}";
            };
            Input(f.left.get(), "", R"({"linked_input_id": 4})");
            Input(f.right.get(), "", R"({"linked_input_id": 3})");
            Strip(f.left.get(), "", send(c.muted > 0));
            Strip(f.right.get(), "", send(c.muted > 1));
            f.link->AddStrip(f.left.get());
            f.link->AddStrip(f.right.get());
            if (bStateLast) {
                f.link->SetDisplayMode(c.mode);
                f.link->UpdateNames();
            } else {
                f.link->UpdateNames();
                f.link->SetDisplayMode(c.mode);
            }
            EXPECT_EQ(Face(*f.link), c.face) << "type " << c.type << " mode " << c.mode << " muted " << c.muted
                                             << (bStateLast ? " state last" : " layout last");
        }
    }
}

TEST_F(StripWidgets, LinkNamesStateAndMarks)
{
    LinkFixture f(1, 0);
    Strip(f.left.get(), "", R"({"name": "Gtr-L", "color": "#00ff00", "self_cue_id": 2})");
    Strip(f.right.get(), "", R"({"name": "Gtr-R", "self_cue_id": 2})");
    f.left->SetGroupColor(QStringLiteral("#ff0000"));
    f.link->AddStrip(f.left.get());
    auto* pButton = f.link->GetMenuButton();
    EXPECT_EQ(pButton->GetName(), QStringLiteral("Gtr"));
    EXPECT_EQ(pButton->GetColor(), QStringLiteral("#ff0000"));
    EXPECT_EQ(pButton->GetOwnColor(), QStringLiteral("#00ff00"));
    // One member: nothing to show on two meters yet.
    f.left->GetMeters().first()->SetLevel(-6.0f);
    f.link->UpdateMeters();
    EXPECT_FLOAT_EQ(f.link->GetMeters()[0]->GetLevel(), -144.5f);

    f.link->AddStrip(f.right.get());
    EXPECT_EQ(pButton->GetTopText(), QStringLiteral("3/4"));
    f.link->UpdateMeters();
    EXPECT_FLOAT_EQ(f.link->GetMeters()[0]->GetLevel(), -6.0f);

    for (const auto& [name, expected] : std::vector<std::pair<QString, QString>>{
             {"Gtr L", "Gtr L"}, {"L", "L"}, {"-R", ""}, {"Gtr-l", "Gtr-l"}, {"Bass-R", "Bass"}})
        EXPECT_EQ(CLinkWidget::LinkName(name), expected) << name.toStdString();

    // Pan marks: -50 and 50 until the first update.
    EXPECT_EQ(UI_Components::PanToKnobX(f.link->GetLeftPanMark()) - 8, 23);
    EXPECT_EQ(UI_Components::PanToKnobX(f.link->GetRightPanMark()) - 8, 53);
    Strip(f.left.get(), "", R"({"sends": [{"id": 3, "pan": -100}]})");
    Strip(f.right.get(), "", R"({"sends": [{"id": 3, "pan": 100}]})");
    f.link->UpdatePanMarks();
    EXPECT_EQ(UI_Components::PanToKnobX(f.link->GetLeftPanMark()) - 8, 8);
    EXPECT_EQ(UI_Components::PanToKnobX(f.link->GetRightPanMark()) - 8, 67);

    // Disconnected only when both members are.
    Input(f.left.get(), "", R"({"connection_state": 0})");
    Input(f.right.get(), "", R"({"connection_state": 1})");
    f.link->UpdateNames();
    EXPECT_TRUE(f.link->GetButton(EButton::SoloLarge)->isEnabled());
    Input(f.right.get(), "", R"({"connection_state": 0})");
    f.link->UpdateNames();
    EXPECT_FALSE(f.link->GetButton(EButton::SoloLarge)->isEnabled());
    EXPECT_TRUE(f.link->GetFader()->IsInactive());
    EXPECT_EQ(pButton->GetBadgeText(), QString()); // no self-cue bus name given

    // State from the first member; the cue buttons need both self cues.
    Strip(f.left.get(), "", R"({"sends": [{"id": 3, "link_mute": true, "link_gain": -65}]})");
    Input(f.left.get(), "", R"({"linked_input_id": 4})");
    Strip(f.left.get(), "", R"({"sends": [{"id": 3, "link_mute": true, "link_gain": -65}]})");
    Strip(f.right.get(), "", R"({"self_cue_id": -1})");
    f.link->UpdateNames();
    f.link->UpdateGain();
    EXPECT_EQ(Face(*f.link), (Face_t{"fader", "MUTE_L"}));
    EXPECT_TRUE(f.link->GetFader()->IsMuted());
    EXPECT_FALSE(f.link->GetButton(EButton::M2C)->isEnabled());
    EXPECT_EQ(f.link->GetFader()->GetGain(), -65);
}

TEST_F(StripWidgets, LinkWritesAndForwards)
{
    LinkFixture f(6, 1);
    f.link->AddStrip(f.right.get());
    f.link->AddStrip(f.left.get());
    Writes writes(f.link.get());
    Writes members3(f.left.get());
    Writes members4(f.right.get());
    f.link->slotGainChanged(0, -20);
    f.link->GetButton(EButton::Solo)->click();
    f.link->slotUnmute();
    f.link->slotSetGroup(1, true);
    f.link->slotSetColor(QStringLiteral("#ff0000"), false);
    const std::string strip3 = "$._oem_ui_process_engine.music.mixer.strips[?(@.id==3)][0]";
    const std::string send3 = strip3 + ".sends[?(@.id==3)][0]";
    EXPECT_EQ(writes.list, (std::vector<std::string>{send3 + "|link_gain|-20", send3 + "|link_solo|true",
                                                     send3 + "|link_mute|false", strip3 + "|group_id|1",
                                                     kStrip4 + "|group_id|1", strip3 + "|color|\"#000000\"",
                                                     kStrip4 + "|color|\"#000000\""}));
    // C>M goes to each member in id order, each with its own cue bus.
    f.link->GetButton(EButton::C2M)->click();
    EXPECT_EQ(members3.list, (std::vector<std::string>{strip3 + "|cue_to_monitoring|1"}));
    EXPECT_EQ(members4.list, (std::vector<std::string>{kStrip4 + "|cue_to_monitoring|2"}));

    QSignalSpy allCues(f.link.get(), &CStripWidgetBase::signalSetAllCues_M2C);
    f.left->GetM2CButton()->setChecked(true);
    emit f.link->GetM2CButton()->signalKeyLongPressed(0);
    ASSERT_EQ(allCues.count(), 1);
    EXPECT_FALSE(allCues.at(0).at(0).toBool());
}

TEST_F(StripWidgets, GroupHeader)
{
    QWidget host;
    CGroupWidget group(1, &host, &host);
    group.SetSendId(3);
    group.SetDisplayMode(1);
    QSignalSpy names(&group, &CGroupWidget::signalUpdateGroupName);
    CChangeSet changes;
    auto ptr = Parse(R"({"name": "DRUMS", "color": "#ff8000", "collapsed_on_bus": [false, true, false, false]})");
    group.UpdateGroup("", *ptr, changes);
    EXPECT_EQ(group.GetName(), QStringLiteral("DRUMS"));
    EXPECT_TRUE(group.GetMenuButton()->IsFilled());
    ASSERT_EQ(names.count(), 1);
    EXPECT_FALSE(group.IsCollapsed()); // bus 3's entry
    ptr = Parse("true");
    group.UpdateGroup("collapsed_on_bus[1]", *ptr, changes);
    EXPECT_FALSE(group.IsCollapsed());
    group.UpdateGroup("collapsed_on_bus[3]", *ptr, changes);
    group.UpdateGroup("collapsed_on_bus[3]", *ptr, changes);
    EXPECT_TRUE(group.IsCollapsed());
    EXPECT_EQ(changes.GetChanged(53), (CChangeSet::IdList{1u}));

    std::vector<std::unique_ptr<CStripWidget>> members;
    for (int id : {7, 2, 5}) {
        members.emplace_back(new CStripWidget(id, 1, &host, &host));
        members.back()->SetSendId(3);
        Strip(members.back().get(), "", "{\"group_id\": 1, \"sends\": [{\"id\": 3, \"gain\": " +
                                            std::to_string(-10 * id) + ", \"group_gain\": -30}]}");
        group.AddStrip(members.back().get());
        EXPECT_EQ(members.back()->GetGroupColor(), QStringLiteral("#ff8000"));
    }
    group.SetDisplayMode(1);
    EXPECT_EQ(group.GetGainDisc()->GetText(), QStringLiteral("-2")); // strip 2's -20 is the highest
    group.UpdateGain();
    EXPECT_EQ(group.GetGainDisc()->GetText(), QStringLiteral("-3"));

    Strip(members[1].get(), "", R"({"sends": [{"id": 3, "group_mute": true, "group_solo": true}]})");
    group.UpdateState();
    EXPECT_EQ(Face(group), (Face_t{"disc", "M>C", "TALK", "MUTE"}));
    EXPECT_TRUE(group.GetFader()->IsMuted());
    EXPECT_TRUE(group.GetButton(EButton::Solo)->isChecked());
    EXPECT_FALSE(group.GetButton(EButton::M2C)->isEnabled());

    members[0]->GetMeters().first()->SetLevel(-3.0f);
    members[2]->GetMeters().first()->SetLevel(-12.0f);
    group.UpdateMeters();
    EXPECT_FLOAT_EQ(group.GetMeters().first()->GetLevel(), -3.0f);

    Writes writes(&group);
    group.slotDeleteGroup();
    group.slotMute(0, true);
    auto strip = [](int id) {
        return "$._oem_ui_process_engine.music.mixer.strips[?(@.id==" + std::to_string(id) + ")][0]";
    };
    EXPECT_EQ(writes.list, (std::vector<std::string>{strip(2) + "|group_id|-1", strip(5) + "|group_id|-1",
                                                     strip(7) + "|group_id|-1",
                                                     strip(2) + ".sends[?(@.id==3)][0]|group_mute|true"}));
    group.RemoveStrip(members[0].get());
    EXPECT_EQ(members[0]->GetGroupColor(), QString());
    EXPECT_EQ(group.GetMembers().size(), 2u);
}

TEST_F(StripWidgets, GroupFaces)
{
    QWidget host;
    CStripWidget first(2, 1, &host, &host);
    CStripWidget second(5, 1, &host, &host);
    for (const int muted : {0, 1, 2}) {
        for (const bool bStateLast : {false, true}) {
            for (const int mode : {0, 1}) {
                CGroupWidget group(1, &host, &host);
                group.SetSendId(3);
                // The mixer reports the group muted when any member is.
                for (CStripWidget* pMember : {&first, &second}) {
                    const bool bMuted = pMember == &first ? muted > 0 : muted > 1;
                    pMember->SetSendId(3);
                    Strip(pMember, "", std::string(R"({"group_id": 1, "sends": [{"id": 3, "mute": )") +
                                           (bMuted ? "true" : "false") + R"(, "group_mute": )" +
                                           (muted > 0 ? "true" : "false") + "}]}");
                    group.AddStrip(pMember);
                }
                if (bStateLast) {
                    group.SetDisplayMode(mode);
                    group.UpdateState();
                } else {
                    group.UpdateState();
                    group.SetDisplayMode(mode);
                }
                const bool bMuteShown = muted > 0;
                const Face_t face = mode == 0 ? Face_t{"fader", bMuteShown ? "MUTE_L" : "SOLO_L"}
                                              : Face_t{"disc", "M>C", "TALK", bMuteShown ? "MUTE" : "SOLO"};
                EXPECT_EQ(Face(group), face) << "muted " << muted << " mode " << mode
                                             << (bStateLast ? " state last" : " layout last");
            }
        }
    }
}

TEST_F(StripWidgets, BadInputChangesNothingAndWritesNothing)
{
    std::unique_ptr<CStripWidget> pStrip(MakeStrip(4, 1));
    CChangeSet changes;
    Strip(pStrip.get(), "name", R"("x")", &changes);
    Strip(pStrip.get(), "", "[1, 2]", &changes);
    Strip(pStrip.get(), "sends[?(@.id==3)][0]", "42", &changes);
    Input(pStrip.get(), "", "null", &changes);
    Input(pStrip.get(), "eq", "7", &changes);
    EXPECT_EQ(pStrip->GetSendGain(), 0);
    EXPECT_EQ(pStrip->GetName(), QString());

    // Unknown strip types take the plain layouts.
    std::unique_ptr<CStripWidget> pOdd(MakeStrip(30, 9, 1));
    EXPECT_EQ(Face(*pOdd), (Face_t{"pan", "disc", "M>C", "TALK", "SOLO"}));

    // Links and groups without members read nobody and write nothing.
    QWidget host;
    CLinkWidget link(3, 1, &host, &host);
    CGroupWidget group(0, &host, &host);
    Writes linkWrites(&link);
    Writes groupWrites(&group);
    for (CStripWidgetBase* p : {static_cast<CStripWidgetBase*>(&link), static_cast<CStripWidgetBase*>(&group)}) {
        p->slotGainChanged(0, 1);
        p->slotMute(0, true);
        p->slotSolo(true);
        p->slotGainRotaryControlled(0, true, false);
        p->slotResetPeak();
        p->slotOpenGroupPopUp({}, {});
    }
    link.UpdateNames();
    link.UpdateColor();
    link.UpdateGain();
    link.UpdateMeters();
    link.UpdatePanMarks();
    link.slotC2M(true);
    group.UpdateState();
    group.UpdateGain();
    group.UpdateMeters();
    group.slotDeleteGroup();
    EXPECT_TRUE(linkWrites.list.empty());
    EXPECT_TRUE(linkWrites.rotary.empty());
    EXPECT_TRUE(groupWrites.list.empty());
    EXPECT_EQ(link.GetMenuButton()->GetColor(), QString());
    EXPECT_TRUE(group.GetMeters().first()->IsMuted()); // every member of none is muted
}

TEST_F(StripWidgets, MenuAndChoosersOpenOnThePopUpParent)
{
    std::unique_ptr<CStripWidget> pStrip(MakeStrip(4, 1, 0, 88));
    Strip(pStrip.get(), "", R"({"name": "Kick", "group_id": 2})");
    QSignalSpy reOpen(pStrip.get(), &CStripWidgetBase::signalReOpenPopUp);
    QPushButton* pTarget = pStrip->GetMenuButton()->GetClickTarget();

    // A mouse tap and a touch open the menu alike; its closing unchecks the
    // button.
    QTest::mouseClick(pTarget, Qt::LeftButton);
    ASSERT_NE(pStrip->GetMenuPopUp(), nullptr);
    EXPECT_EQ(pStrip->GetMenuPopUp()->parentWidget(), &m_Screen);
    delete pStrip->GetMenuPopUp();
    EXPECT_FALSE(pTarget->isChecked());

    static QTouchDevice* s_pTouch = QTest::createTouchDevice();
    const QPoint centre = pTarget->mapTo(m_Screen.window(), pTarget->rect().center());
    QWidget* pWindow = m_Screen.window();
    QTest::touchEvent(pWindow, s_pTouch).press(0, centre, pWindow);
    QTest::touchEvent(pWindow, s_pTouch).release(0, centre, pWindow);
    EXPECT_TRUE(QTest::qWaitFor([&pStrip] { return pStrip->GetMenuPopUp() != nullptr; }, 5000));
    delete pStrip->GetMenuPopUp();

    // Armed for a re-open the tap only asks for the chooser again.
    pStrip->SetReOpenArmed(true);
    QTest::mouseClick(pTarget, Qt::LeftButton);
    EXPECT_EQ(pStrip->GetMenuPopUp(), nullptr);
    EXPECT_FALSE(pTarget->isChecked());
    ASSERT_EQ(reOpen.count(), 1);
    EXPECT_EQ(reOpen.at(0), (QList<QVariant>{4, true, false}));

    // The group chooser centres on the strips area and writes the choice.
    Writes writes(pStrip.get());
    pStrip->slotOpenGroupPopUp({"A", "B", "C"}, {"#ff0000", "#00ff00", "#0000ff"});
    auto* pChooser = pStrip->GetGroupPopUp();
    ASSERT_NE(pChooser, nullptr);
    EXPECT_EQ(pChooser->pos(), QPoint(352 - pChooser->width() / 2, 218 - pChooser->height() / 2));
    EXPECT_EQ(pChooser->GetSelectedGroup(), 2);
    emit pChooser->signalEntrySelected(1, true);
    EXPECT_EQ(writes.list, (std::vector<std::string>{kStrip4 + "|group_id|1"}));
    QSignalSpy enable(pStrip.get(), &CStripWidgetBase::signalEnableReOpenPopUp);
    emit pChooser->signalGroupPopUpClosed(true);
    ASSERT_EQ(enable.count(), 1);
    delete pChooser;
    EXPECT_EQ(pStrip->GetGroupPopUp(), nullptr);

}

TEST_F(StripWidgets, Grabs)
{
    QWidget row;
    row.setStyleSheet(QStringLiteral("background-color: #0A0A0A;"));
    row.resize(88 * 10, 448 * 2);
    std::vector<CStripWidget*> strips;
    for (int mode : {0, 1}) {
        for (int type = 1; type <= 7; ++type) {
            auto* pStrip = new CStripWidget(type * 2, type, &row, &row);
            pStrip->setGeometry((type - 1) * 88, mode * 448, 88, 448);
            pStrip->SetSendId(3);
            pStrip->SetDisplayMode(mode);
            Strip(pStrip, "", "{\"name\": \"In " + std::to_string(type) + "\", \"sends\": [{\"id\": 3, \"gain\": " +
                                  std::to_string(-100 * type) + ", \"pan\": " + std::to_string(30 * type - 100) +
                                  "}]}");
            Input(pStrip, "", R"({"connection_state": 1})");
            pStrip->SetDisplayNumber(type - 1);
            strips.push_back(pStrip);
        }
    }
    // Muted, solo, disconnected; coloured, grouped, badged.
    Strip(strips[0], "", R"({"sends": [{"id": 3, "mute": true}], "color": "#00a0ff"})");
    Strip(strips[4], "", R"({"sends": [{"id": 3, "solo": true}]})");
    Input(strips[3], "", R"({"connection_state": 0})");
    strips[7]->SetSelfCueInfos(QStringLiteral("PHONES"), QStringLiteral("#ff8000"));
    Strip(strips[7], "", R"({"self_cue_id": 3})");
    strips[8]->SetGroupColor(QStringLiteral("#c000c0"));

    LinkFixture link(1, 0);
    link.link->setParent(&row);
    link.link->setGeometry(7 * 88, 0, 88, 448);
    Strip(link.left.get(), "", R"({"name": "Gtr-L", "sends": [{"id": 3, "pan": -80, "link_gain": -60}]})");
    Strip(link.right.get(), "", R"({"name": "Gtr-R", "sends": [{"id": 3, "pan": 80}]})");
    link.link->AddStrip(link.left.get());
    link.link->AddStrip(link.right.get());
    link.link->UpdatePanMarks();
    link.link->UpdateGain();
    link.link->show();

    auto* pGroup = new CGroupWidget(0, &row, &row);
    pGroup->setGeometry(8 * 88, 0, 88, 448);
    pGroup->SetSendId(3);
    pGroup->SetDisplayMode(0);
    CChangeSet changes;
    auto ptr = Parse(R"({"name": "DRUMS", "color": "#ff8000"})");
    pGroup->UpdateGroup("", *ptr, changes);
    pGroup->AddStrip(strips[8]);

    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    EXPECT_FALSE(quarna_test::SaveShot(&row, QStringLiteral("monitor_strip_widgets")).isEmpty());
    link.link.release(); // owned by the row now
}

} // namespace
