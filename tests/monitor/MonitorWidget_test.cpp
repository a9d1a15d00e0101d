// The monitor screen on the music engine and the device simulator: built
// from the first whole state, the bus chosen by the engine's echo of
// "send_id", the master section's buttons and read-out per kind of bus,
// and the meters of the strips and the bus.

#include "Finger.h"
#include "MonitorTestKit.h"

#include "monitor/CGroupWidget.h"
#include "monitor/CLinkWidget.h"
#include "monitor/CStripWidget.h"
#include "screens/FxScreenJumpArgs.h"
#include "widgets/CFaderWidget.h"
#include "widgets/CGainPopUpWidget.h"
#include "widgets/CMasterGainWidget.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CMixButtonWidget.h"
#include "widgets/CMusic_MeterWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CStripButtonMenuWidget.h"

#include "shell/ScreenBounds.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

namespace {

using Navigator::CMusic_MonitorWidget;
using quarna_test::MonitorTestKit;
using CStripsWidget = Navigator::Music_MonitorWidget_private::CStripsWidget;

class MonitorWidget : public MonitorTestKit {};

TEST_F(MonitorWidget, FirstWholeStateBuildsAndSelectsBusZeroWithItsEncoderSet)
{
    CMusic_MonitorWidget* pScreen = OpenMonitorOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_TRUE(pScreen->IsBuilt());
    EXPECT_TRUE(pScreen->KeepAlive());
    EXPECT_EQ(pScreen->GetRootPath(), "$._oem_ui_process_engine.music");
    // The home key's round goes on to the I/O meters.
    const QVector<CWidgetInfo> next{CWidgetInfo(QStringLiteral("CIO_MetersWidget"), QStringLiteral("I/O Meters"))};
    EXPECT_EQ(CurrentNavigator()->GetNextWidgets(), next);
    EXPECT_EQ(pScreen->GetSendId(), 0);
    EXPECT_EQ(pScreen->GetBusKind(), 1);
    ASSERT_NE(Strips(), nullptr);
    EXPECT_GE(Strips()->GetDisplayedOrder().size(), 20u);
    EXPECT_EQ(Strips()->GetSendId(), 0);
    Drain();
    EXPECT_EQ(CurrentNavigator()->GetStatusBar()->Title(), pScreen->GetBusNames().value(0));
    EXPECT_EQ(pScreen->GetMixButton()->GetText(), QStringLiteral("MIX"));

    // The encoder's main set drives bus 0's master gain without overlay.
    SharedJsonDocument config;
    const JsonValue* pMain = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            config = WholeState();
            pMain = CWidgetBase::FindInDocument(*config, "$._oem_ui_process_engine.rotary_button.control.main");
            return pMain && JsonFindMember(*pMain, "values").IsArray() && !JsonFindMember(*pMain, "values").Empty();
        },
        5000));
    ASSERT_NE(pMain, nullptr);
    ASSERT_FALSE(JsonFindMember(*pMain, "values").Empty()) << JsonToString(*pMain);
    EXPECT_EQ(JsonToString(JsonFindMember(JsonFindMember(*pMain, "values")[0], "path")),
              "\"" + CMusic_MonitorWidget::BusPath(0) + "\"");
    EXPECT_EQ(JsonToString(JsonFindMember(JsonFindMember(*pMain, "values")[0], "name")), "\"master_gain\"");
    EXPECT_EQ(JsonToString(JsonFindMember(JsonFindMember(*pMain, "display"), "overlay")), "false");
    Shoot(QStringLiteral("monitor-mixer-fader-layout"));
}


// Bus ids of the default mixer, one of each kind.
constexpr int kMixer = 0;
constexpr int kCue = 2;
constexpr int kReverb = 7;
constexpr int kInsert = 9;

TEST(MonitorLabels, ShortLabelsAndTitlesFromTheBusNames)
{
    QVector<QString> names{QStringLiteral("MIXER"), QStringLiteral("MIXER-ALT"), QStringLiteral("CUE1")};
    struct Row {
        int id;
        const char* title;
        const char* label;
    };
    const Row rows[] = {{0, "MIXER", "MIX"}, {1, "MIXER-ALT", "MIX\nALT"}, {2, "CUE1", "CUE1"}, {7, "REVERB", "REV"},
                        {8, "DYNAMICS", "DYN"},
                        // Ids beyond the list read as empty, never outside it.
                        {11, "", ""},   {12, "", ""},   {-1, "", ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(CMusic_MonitorWidget::BusTitle(row.id, names), QString::fromUtf8(row.title));
        EXPECT_EQ(CMusic_MonitorWidget::BusShortLabel(row.id, names), QString::fromUtf8(row.label));
    }
    names[0] = QStringLiteral("MIX-A");
    names[1] = QStringLiteral("MIX-B");
    EXPECT_EQ(CMusic_MonitorWidget::BusShortLabel(0, names), QStringLiteral("MIX\nA"));
    EXPECT_EQ(CMusic_MonitorWidget::BusShortLabel(1, names), QStringLiteral("MIX\nB"));
}

TEST_F(MonitorWidget, EachKindOfBusSetsUpTheTwoButtonsAndTheDisplayMode)
{
    CMusic_MonitorWidget* pScreen = OpenMonitorOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    struct Row {
        int bus;
        int kind;
        const char* button1;
        const char* button2;
        bool checkable;
        const char* shot;
    };
    const Row rows[] = {{kCue, 2, "TALK", "C>M", true, "monitor-cue-bus"},
                        {kReverb, 3, "EDIT", "SNAP", false, "monitor-reverb-bus"},
                        {kInsert, 4, nullptr, nullptr, false, "monitor-insert-bus"},
                        {kMixer, 1, "DIM", "MONO", true, nullptr}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bus);
        ASSERT_EQ(BusKind(row.bus), row.kind);
        ASSERT_TRUE(ShowBus(row.bus));
        EXPECT_EQ(pScreen->GetBusKind(), row.kind);
        EXPECT_EQ(Strips()->GetSendId(), row.bus);
        EXPECT_EQ(Strips()->GetBusKind(), row.kind);
        const QString title = CMusic_MonitorWidget::BusTitle(row.bus, pScreen->GetBusNames());
        EXPECT_FALSE(title.isEmpty());
        EXPECT_EQ(CurrentNavigator()->GetStatusBar()->Title(), title);
        EXPECT_EQ(pScreen->GetMixButton()->GetText(), CMusic_MonitorWidget::BusShortLabel(row.bus, pScreen->GetBusNames()));
        if (!row.button1) {
            EXPECT_TRUE(pScreen->GetButton1()->isHidden());
            EXPECT_TRUE(pScreen->GetButton2()->isHidden());
        } else {
            EXPECT_FALSE(pScreen->GetButton1()->isHidden());
            EXPECT_EQ(pScreen->GetButton1()->text(), QString::fromUtf8(row.button1));
            EXPECT_EQ(pScreen->GetButton2()->text(), QString::fromUtf8(row.button2));
            EXPECT_EQ(pScreen->GetButton1()->isCheckable(), row.checkable);
            EXPECT_EQ(pScreen->GetButton2()->isCheckable(), row.checkable);
        }
        // Effect busses colour the faders in the bus colour.
        if (row.shot)
            Shoot(QString::fromUtf8(row.shot));
    }

    // The page's display mode reaches the strips at once on any bus; the
    // selection hands it only to monitor busses.
    ASSERT_TRUE(ShowBus(kCue));
    ASSERT_TRUE(Write(CMusic_MonitorWidget::kPagePath, "mix_display_mode", "1"));
    EXPECT_EQ(pScreen->GetMixDisplayMode(), 1);
    EXPECT_EQ(Strips()->GetDisplayMode(), 1);
    ASSERT_TRUE(ShowBus(kInsert));
    EXPECT_EQ(Strips()->GetDisplayMode(), 0);
    ASSERT_TRUE(ShowBus(kMixer));
    EXPECT_EQ(Strips()->GetDisplayMode(), 1);
    Shoot(QStringLiteral("monitor-mixer-button-layout"));
}

TEST_F(MonitorWidget, TalkActsWhileHeldWithTheLatchAndTogglesWithout)
{
    CMusic_MonitorWidget* pScreen = OpenMonitorOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    const std::string bus = CMusic_MonitorWidget::BusPath(kCue);
    const auto talkingEcho = [&]() -> std::string {
        const SharedConstJsonDocument echo = WaitForEcho(bus);
        if (!echo)
            return "none";
        const JsonValue* pTalk = CWidgetBase::FindInDocument(*echo, bus + ".talking_to_cue");
        return pTalk ? JsonToString(*pTalk) : "absent";
    };

    ASSERT_TRUE(Write(std::string(CMusic_MonitorWidget::kMixerPath) + ".settings", "talk_latch", "true"));
    ASSERT_TRUE(pScreen->IsTalkLatch());
    ASSERT_TRUE(ShowBus(kCue));
    QPushButton* pTalk = pScreen->GetButton1();
    QTest::mousePress(pTalk, Qt::LeftButton);
    EXPECT_EQ(talkingEcho(), "true");
    Drain();
    EXPECT_TRUE(pTalk->isChecked());
    QTest::mouseRelease(pTalk, Qt::LeftButton);
    EXPECT_EQ(talkingEcho(), "false");
    Drain();
    EXPECT_FALSE(pTalk->isChecked());

    // The wiring follows the latch as it stands at the next selection.
    ASSERT_TRUE(Write(std::string(CMusic_MonitorWidget::kMixerPath) + ".settings", "talk_latch", "false"));
    EXPECT_FALSE(pScreen->IsTalkLatch());
    ASSERT_TRUE(ShowBus(kMixer));
    ASSERT_TRUE(ShowBus(kCue));
    QTest::mouseClick(pTalk, Qt::LeftButton);
    EXPECT_EQ(talkingEcho(), "true");
    QTest::mouseClick(pTalk, Qt::LeftButton);
    EXPECT_EQ(talkingEcho(), "false");

    // C>M on a cue bus sends the bus to the monitor busses through bus 0.
    QTest::mouseClick(pScreen->GetButton2(), Qt::LeftButton);
    ASSERT_NE(WaitForEcho(CMusic_MonitorWidget::BusPath(0)), nullptr);
    Drain();
    EXPECT_TRUE(pScreen->GetButton2()->isChecked());
}

TEST_F(MonitorWidget, ARenamedMixerBusRenamesTheMixButtonAndTheTitle)
{
    CMusic_MonitorWidget* pScreen = OpenMonitorOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(pScreen->GetMixButton()->GetText(), QStringLiteral("MIX"));
    ASSERT_TRUE(Write(CMusic_MonitorWidget::BusPath(kMixer), "name", "\"MIX-A\""));
    EXPECT_EQ(pScreen->GetMixButton()->GetText(), QStringLiteral("MIX\nA"));
    EXPECT_EQ(CurrentNavigator()->GetStatusBar()->Title(), QStringLiteral("MIX-A"));
    EXPECT_EQ(pScreen->GetBusNames().value(kMixer), QStringLiteral("MIX-A"));
}

TEST_F(MonitorWidget, SoloClearShowsAndClearsSoloThenCueToMonitor)
{
    CMusic_MonitorWidget* pScreen = OpenMonitorOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    QPushButton* pClear = pScreen->GetSoloClearButton();
    ASSERT_FALSE(pClear->property("_solo").toBool());

    // A strip soloed on the bus makes the mixer report the bus's solo.
    int strip = -1;
    for (const int id : Strips()->GetDisplayedOrder()) {
        if (id < CStripsWidget::kGroupHeaderBase) {
            strip = id;
            break;
        }
    }
    ASSERT_NE(strip, -1);
    ASSERT_TRUE(Write(quarna_test::SendPath(strip, kMixer), "solo", "true"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pClear->property("_solo").toBool(); }, 5000));
    EXPECT_EQ(pClear->text(), QStringLiteral("SOLO\nCLEAR"));
    Shoot(QStringLiteral("monitor-solo-clear-yellow"));
    QTest::mouseClick(pClear, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pClear->property("_solo").toBool(); }, 5000));

    ASSERT_TRUE(Write(CMusic_MonitorWidget::BusPath(kMixer), "cue_to_monitoring", std::to_string(kCue)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pClear->property("_C2M").toBool(); }, 5000));
    EXPECT_EQ(pClear->text(), QStringLiteral("C>M\nCLEAR"));
    Shoot(QStringLiteral("monitor-c2m-clear-green"));
    // The press clears the cue sent to the monitor on the shown bus.
    QTest::mouseClick(pClear, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pClear->property("_C2M").toBool(); }, 5000));
    EXPECT_EQ(pClear->text(), QStringLiteral("SOLO\nCLEAR"));
}

TEST_F(MonitorWidget, MasterGainPressOpensThePopUpByMouseAndTouch)
{
    CMusic_MonitorWidget* pScreen = OpenMonitorOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    static QTouchDevice* s_pTouch = QTest::createTouchDevice();
    QWidget* pWindow = pScreen->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow));
    const QPoint inside = pScreen->mapTo(pWindow, QPoint(750, 20));
    const QPoint outside = pScreen->mapTo(pWindow, QPoint(600, 20));
    struct Row {
        int bus;
        bool ref;
    };
    for (const bool bTouch : {false, true}) {
        for (const Row row : {Row{kMixer, true}, Row{kCue, true}, Row{kInsert, false}}) {
            SCOPED_TRACE(std::string(bTouch ? "touch " : "mouse ") + std::to_string(row.bus));
            ASSERT_TRUE(ShowBus(row.bus));
            const auto press = [&](QPoint pos) {
                if (bTouch) {
                    QTest::touchEvent(pWindow, s_pTouch).press(0, pos, pWindow);
                    QTest::touchEvent(pWindow, s_pTouch).release(0, pos, pWindow);
                } else {
                    QTest::mousePress(pWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, pos);
                    QTest::mouseRelease(pWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, pos);
                }
                QCoreApplication::processEvents();
            };
            if (pScreen->GetGainPopUp())
                pScreen->GetGainPopUp()->close();
            press(outside);
            EXPECT_EQ(pScreen->GetGainPopUp(), nullptr);
            press(inside);
            UI_Components::CGainPopUpWidget* pPopUp = pScreen->GetGainPopUp();
            ASSERT_NE(pPopUp, nullptr);
            EXPECT_EQ(pPopUp->GetSecondButton()->text() == QStringLiteral("REF"), row.ref);
            EXPECT_EQ(pPopUp->GetGain(), pScreen->GetMasterGain());
            EXPECT_EQ(pPopUp->GetTitle(), pScreen->GetBusNames().value(row.bus));
            pPopUp->close();
        }
    }

    // A gain from the pop-up goes to the engine; its echo moves the read-out.
    ASSERT_TRUE(ShowBus(kMixer));
    QTest::mousePress(pWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, inside);
    QTest::mouseRelease(pWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, inside);
    UI_Components::CGainPopUpWidget* pPopUp = pScreen->GetGainPopUp();
    ASSERT_NE(pPopUp, nullptr);
    emit pPopUp->signalGainChanged(0, -125);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pScreen->GetMasterGain() == -125; }, 5000));
    EXPECT_EQ(pPopUp->GetGain(), -125);
    Shoot(QStringLiteral("monitor-master-gain-popup"));
}

TEST_F(MonitorWidget, BusMetersAndTheWholeStateAfterAVisitElsewhere)
{
    CMusic_MonitorWidget* pScreen = OpenMonitorOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    InjectMonitoringMeters(R"({"path":"$._oem_ui_process_engine.music_meters","value":{"strips":[],)"
                           R"("busses":[{"id":0,"levels":[65535,6554],"levels_hold":[65535,65535]}]}})");
    EXPECT_NEAR(pScreen->GetMasterMeter(0)->GetLevel(), 0.0f, 0.01f);
    EXPECT_NEAR(pScreen->GetMasterMeter(1)->GetLevel(), -20.0f, 0.01f);

    // Parked, the screen hears nothing; back, it shows the whole state.
    const int gain = pScreen->GetMasterGain() == -60 ? -70 : -60;
    ASSERT_NE(Jump(QStringLiteral("CMusic_MockupWidget")), nullptr);
    ASSERT_TRUE(Write(CMusic_MonitorWidget::BusPath(kMixer), "master_gain", std::to_string(gain)));
    ASSERT_TRUE(Write(CMusic_MonitorWidget::BusPath(kMixer), "mute", "true"));
    EXPECT_NE(pScreen->GetMasterGain(), gain);
    ASSERT_EQ(Jump(QStringLiteral("CMusic_MonitorWidget"), QStringLiteral("Monitor")), pScreen);
    EXPECT_EQ(pScreen->GetMasterGain(), gain);
    EXPECT_TRUE(pScreen->IsMuted());
    EXPECT_TRUE(pScreen->GetMasterMeter(0)->IsMuted());
}


// Strips of the default mixer that the engine lets the tests group and link.
constexpr int kLinkLeft = 1000;
constexpr int kLinkRight = 1001;
constexpr int kGrouped[] = {1002, 1003};

TEST_F(MonitorWidget, AFaderDragGoesToTheEngineAndTheEchoMovesTheFader)
{
    CMusic_MonitorWidget* pScreen = OpenMonitorOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    Navigator::Music_MonitorWidget_private::CStripWidget* pStrip = Strips()->GetStrip(kLinkLeft);
    ASSERT_NE(pStrip, nullptr);
    ASSERT_TRUE(pStrip->isVisible());
    UI_Components::CFaderWidget* pFader = pStrip->GetFader();
    ASSERT_TRUE(pFader && pFader->isVisible());
    const int before = pStrip->GetSendGain();

    QWidget* pWindow = pFader->window();
    const QPoint cap = pFader->mapTo(pWindow, QPoint(40, pFader->GetCapRow()));
    quarna_test::Finger finger(pWindow, quarna_test::Finger::Input::Mouse);
    finger.Press(cap);
    // Once the row can scroll, its scroller holds a press back for a moment
    // before the fader gets it, as it does under a finger.
    ASSERT_TRUE(QTest::qWaitFor([pFader] { return pFader->IsPressed(); }, 2000));
    finger.MoveTo(cap + QPoint(0, 60), 6);
    finger.Release();

    const std::string send = quarna_test::SendPath(kLinkLeft, kMixer);
    SharedConstJsonDocument echo;
    int gain = before;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            while ((echo = WaitForEcho(send, 0))) {
                if (const JsonValue* pGain = CWidgetBase::FindInDocument(*echo, send + ".gain"))
                    gain = pGain->GetInt();
            }
            return gain != before;
        },
        5000));
    EXPECT_LT(gain, before);
    Drain();
    EXPECT_EQ(pStrip->GetSendGain(), gain);
    EXPECT_EQ(pFader->GetGain(), gain);
}

TEST_F(MonitorWidget, GroupsAndLinksMadeOnTheEngineCollapseInTheRow)
{
    CMusic_MonitorWidget* pScreen = OpenMonitorOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    // With muted DAWs, cues and talks shown the row is wider than the screen.
    for (const char* pszShown : {"muted_daws_shown", "cues_shown", "talks_shown"})
        ASSERT_TRUE(Write(CMusic_MonitorWidget::BusPath(kMixer), pszShown, "true"));
    EXPECT_TRUE(pScreen->AreMutedDawsShown() && pScreen->AreCuesShown() && pScreen->AreTalksShown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Strips()->Container()->width() > 704 + 176; }, 5000))
        << Strips()->Container()->width();
    for (const int id : kGrouped)
        ASSERT_TRUE(Write(quarna_test::StripPath(id), "group_id", "0"));
    Navigator::Music_MonitorWidget_private::CGroupWidget* pGroup = Strips()->GetGroup(0);
    ASSERT_NE(pGroup, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pGroup->GetMembers().size() == 2; }, 5000));

    ASSERT_TRUE(Write(quarna_test::InputPath(kLinkLeft), "_link_with_right", "true"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Strips()->GetLink(kLinkLeft) && Strips()->GetLink(kLinkLeft)->GetMembers().size() == 2; }, 5000));
    // A new link starts collapsed.
    Navigator::Music_MonitorWidget_private::CLinkWidget* pLink = Strips()->GetLink(kLinkLeft);
    ASSERT_NE(pLink, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pLink->isHidden(); }, 5000));
    EXPECT_TRUE(Strips()->GetStrip(kLinkLeft)->isHidden());
    EXPECT_TRUE(Strips()->GetStrip(kLinkRight)->isHidden());
    ASSERT_TRUE(Write(quarna_test::InputPath(kLinkLeft), "collapsed_link", "false"));
    EXPECT_TRUE(pLink->isHidden());
    EXPECT_FALSE(Strips()->GetStrip(kLinkLeft)->isHidden());
    EXPECT_EQ(Strips()->GetStrip(kLinkRight)->x(), Strips()->GetStrip(kLinkLeft)->x() + CStripsWidget::kStripWidth);
    ASSERT_TRUE(Write(quarna_test::InputPath(kLinkLeft), "collapsed_link", "true"));
    EXPECT_FALSE(pLink->isHidden());
    EXPECT_TRUE(Strips()->GetStrip(kLinkRight)->isHidden());

    std::string collapsed = "[true";
    for (int i = 1; i < 12; ++i)
        collapsed += ",false";
    ASSERT_TRUE(Write(std::string(CMusic_MonitorWidget::kMixerPath) + ".groups[?(@.id==0)][0]", "collapsed_on_bus",
                      collapsed + "]"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pGroup->IsCollapsed(); }, 5000));
    for (const int id : kGrouped)
        EXPECT_TRUE(Strips()->GetStrip(id)->isHidden()) << id;
    const std::vector<int>& order = Strips()->GetDisplayedOrder();
    if (std::find(order.begin(), order.end(), CStripsWidget::kGroupHeaderBase) != order.end()) {
        EXPECT_FALSE(pGroup->isHidden());
    }
    Strips()->HorizontalScrollBar()->setValue(std::max(0, pLink->x() - 2 * CStripsWidget::kStripWidth));
    Shoot(QStringLiteral("monitor-collapsed-group-and-link"));

    // The page record's scroll position reaches the scroll bar.
    ASSERT_TRUE(Write(CMusic_MonitorWidget::kPagePath, "strips_scroll_pos", "176"));
    EXPECT_EQ(Strips()->HorizontalScrollBar()->value(), 176)
        << Strips()->HorizontalScrollBar()->maximum() << " " << Strips()->Container()->width();
}

// The engine's talk input is marked from the first whole state on, before
// any bus switch, so that its menu entry hands the talk back to the
// microphone.
TEST_F(MonitorWidget, GroupsBeyondWhatTheMixerHoldsAreLeftOut)
{
    // Far more groups than the mixer makes, every input strip a member of
    // the last one.
    const int nGroups = ScreenBounds::kMaxGroups + 20;
    const SharedJsonDocument engine = quarna_test::MusicEngineTree();
    JsonValue& mixer = (*engine)["music"]["mixer"];
    for (JsonValue& strip : mixer["strips"].GetArray())
        if (strip["type"].GetInt() == Navigator::Music_MonitorWidget_private::kStripPhysicalInput)
            strip["group_id"].SetInt(nGroups - 1);
    quarna_test::DeviceTreeBuilder builder;
    builder.Engine(*engine);
    for (int id = static_cast<int>(mixer["groups"].Size()); id < nGroups; ++id)
        builder.Set(std::string(CMusic_MonitorWidget::kMixerPath) + ".groups[?(@.id==" + std::to_string(id) + ")][0]",
                    R"({"name":"G)" + std::to_string(id) + R"(","color":"#c01010"})");
    ASSERT_NE(OpenMonitorOnRecording(builder.Build()), nullptr);
    CStripsWidget* pStrips = Strips();
    ASSERT_TRUE(pStrips->IsBuilt());

    int nGroupWidgets = 0;
    for (int id = 0; id < nGroups; ++id)
        nGroupWidgets += pStrips->GetGroup(id) != nullptr;
    const std::pair<const char*, int> counts[] = {
        {"group widgets", nGroupWidgets},
        {"groups the chooser offers", pStrips->GetGroupNames().size()},
        {"colours the chooser offers", pStrips->GetGroupColors().size()},
    };
    for (const auto& [pszWhat, nCount] : counts)
        EXPECT_LE(nCount, ScreenBounds::kMaxGroups) << pszWhat;
    // A strip of a group left out stands in the row as an ungrouped one.
    ASSERT_NE(pStrips->GetStrip(1002), nullptr);
    EXPECT_TRUE(pStrips->GetStrip(1002)->isVisible());
}

TEST_F(MonitorWidget, TheTalkInputIsMarkedFromTheFirstWholeState)
{
    ASSERT_TRUE(UseSimulator());
    const std::string settings = std::string(CMusic_MonitorWidget::kMixerPath) + ".settings";
    ASSERT_TRUE(Write(settings, "talk_input", std::to_string(kLinkLeft)));
    CMusic_MonitorWidget* pScreen = OpenMonitorOnRunningSimulator();
    ASSERT_NE(pScreen, nullptr);
    Navigator::Music_MonitorWidget_private::CStripWidget* pStrip = Strips()->GetStrip(kLinkLeft);
    ASSERT_NE(pStrip, nullptr);
    EXPECT_TRUE(pStrip->IsTalkInput());
    EXPECT_TRUE(pStrip->GetMenuButton()->IsTalkInput());

    QTest::mouseClick(pStrip->GetMenuButton()->GetClickTarget(), Qt::LeftButton);
    UI_Components::CMenuPopUpWidget* pMenu = pStrip->GetMenuPopUp();
    ASSERT_NE(pMenu, nullptr);
    UI_Components::CPushButton_int* pEntry = nullptr;
    for (UI_Components::CPushButton_int* pButton : pMenu->GetButtons()) {
        if (pButton->text() == QStringLiteral("TALK INPUT"))
            pEntry = pButton;
    }
    ASSERT_NE(pEntry, nullptr);
    EXPECT_TRUE(pEntry->isChecked());
    while (WaitForEcho(settings, 0))
        ;
    QTest::mouseClick(pEntry, Qt::LeftButton);
    const SharedConstJsonDocument echo = WaitForEcho(settings);
    ASSERT_NE(echo, nullptr);
    const JsonValue* pTalk = CWidgetBase::FindInDocument(*echo, settings + ".talk_input");
    ASSERT_NE(pTalk, nullptr);
    EXPECT_EQ(JsonToString(*pTalk), "998");
    Drain();
    EXPECT_FALSE(pStrip->IsTalkInput());
}

// On the default mixer in the button layout the cue-return links keep their
// face without SOLO after the whole build, state refresh included.
TEST_F(MonitorWidget, CueReturnLinksShowNoSoloAfterTheBuild)
{
    ASSERT_TRUE(UseSimulator());
    ASSERT_TRUE(Write(CMusic_MonitorWidget::kPagePath, "mix_display_mode", "1"));
    CMusic_MonitorWidget* pScreen = OpenMonitorOnRunningSimulator();
    ASSERT_NE(pScreen, nullptr);
    ASSERT_EQ(Strips()->GetDisplayMode(), 1);
    int cueReturns = 0;
    for (const int id : Strips()->GetDisplayedOrder()) {
        Navigator::Music_MonitorWidget_private::CLinkWidget* pLink = Strips()->GetLink(id);
        if (!pLink || pLink->GetStripType() != Navigator::Music_MonitorWidget_private::kStripCueReturn)
            continue;
        ++cueReturns;
        using EButton = Navigator::Music_MonitorWidget_private::CStripWidgetBase::EButton;
        EXPECT_TRUE(pLink->GetButton(EButton::Solo)->isHidden()) << id;
        EXPECT_TRUE(pLink->GetButton(EButton::SoloLarge)->isHidden()) << id;
        EXPECT_FALSE(pLink->GetButton(EButton::C2M)->isHidden()) << id;
    }
    EXPECT_GT(cueReturns, 0);
}

TEST_F(MonitorWidget, DeviceMetersReachTheStripsAndTheBusThroughTheEngine)
{
    CMusic_MonitorWidget* pScreen = OpenMonitorOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    const auto anyStripLevel = [&] {
        for (const int id : Strips()->GetDisplayedOrder()) {
            const auto* pStrip = Strips()->GetStrip(id);
            if (pStrip && !pStrip->GetMeters().isEmpty() && pStrip->GetMeters().at(0)->GetLevel() > -144.0f)
                return true;
        }
        return false;
    };
    ASSERT_FALSE(anyStripLevel());
    // Full scale on the combo inputs and on the matrix outputs of bus 0, as
    // the device reports them.
    std::string modules;
    for (const auto& [id, channels] : {std::pair{53, 8}, std::pair{154, 2}, std::pair{155, 2}}) {
        std::string levels;
        for (int i = 0; i < channels; ++i)
            levels += std::string(i ? "," : "") + "65535";
        modules += std::string(modules.empty() ? "" : ",") + R"({"id":)" + std::to_string(id) +
                   R"(,"meters":{"ins":{"levels":[)" + levels + R"(],"levels_hold":[)" + levels + "]}}}";
    }
    ASSERT_NE(Simulator().Do(R"({"publish":"/ravenna/meter","doc":{"path":"$","value":{"state":{"_modules":[)" +
                             modules + "]}}}}"),
              nullptr);
    ASSERT_TRUE(Traffic().WaitFor("signalMonitoringMeters"));
    Drain();
    EXPECT_TRUE(QTest::qWaitFor(anyStripLevel, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pScreen->GetMasterMeter(0)->GetLevel() > -1.0f; }, 10000))
        << Traffic().Documents("signalMonitoringMeters").back().substr(0, 2000);
}

} // namespace


// Each FX request of the screen opens its FX screen on the edited block, and
// the home key brings the same monitor back.
TEST_F(MonitorWidget, FxRequestsOpenTheirScreensOnTheEditedBlock)
{
    using Navigator::CMusic_MonitorWidget;
    using Navigator::FxScreenJumpArgs;
    struct Case {
        const char* pszName;
        void (*act)(CMusic_MonitorWidget*);
        CWidgetInfo expected;
    };
    const Case cases[] = {
        {"strip EQ", [](CMusic_MonitorWidget* p) { p->slotShowStripEq(3); }, FxScreenJumpArgs::StripEq(3)},
        {"strip dynamics", [](CMusic_MonitorWidget* p) { p->slotShowStripDynamics(3); },
         FxScreenJumpArgs::StripDynamics(3)},
        {"reverb", [](CMusic_MonitorWidget* p) { p->slotEditReverb(2); }, FxScreenJumpArgs::Reverb(2)},
        {"dynamics bus", [](CMusic_MonitorWidget* p) { p->slotEditDynamics(); }, FxScreenJumpArgs::DynamicsBus()},
    };
    CMusic_MonitorWidget* pScreen = OpenMonitorOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        c.act(pScreen);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return CurrentNavigator()->GetCurrentInfo().m_qsClassName == c.expected.m_qsClassName; }, 5000));
        const QList<QVariant> args = CurrentNavigator()->GetCurrentInfo().m_listArguments;
        ASSERT_EQ(args.size(), c.expected.m_listArguments.size());
        for (int i : {0, 1, 4, 6})
            EXPECT_EQ(args.at(i), c.expected.m_listArguments.at(i)) << "element " << i;
        PressHome();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return CurrentNavigator()->GetCurrentInfo().m_qsClassName == QStringLiteral("CMusic_MonitorWidget"); },
            5000));
        EXPECT_EQ(Monitor(), pScreen);
    }
}
