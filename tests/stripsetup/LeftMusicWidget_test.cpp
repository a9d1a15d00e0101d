// The FX screens' left side panel, built by the FX screens from the
// monitor's jump lists with the program's creators: the input strip on the
// EQ and dynamics screens (what it mirrors and writes, its jumps, the peak
// reset that reaches the device), the reverb returns' link with its send
// menu, and the bad input it survives.

#include "stripsetup/CFxLinkWidget.h"
#include "stripsetup/CLeftMusicWidget.h"

#include "monitor/CStripWidget.h"
#include "monitor/MenuGrid.h"
#include "screens/CQuarna_DynWidget.h"
#include "screens/CQuarna_EQWidget.h"
#include "screens/CQuarna_RevWidget.h"
#include "screens/FxScreenJumpArgs.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/JsonWriter.h"
#include "shell/ScreenBounds.h"
#include "widgets/CFaderWidget.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CMusic_MeterWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CStripButtonMenuWidget.h"

#include "RecordedSets.h"
#include "ScreenTestKit.h"
#include "StdoutCapture.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTouchDevice>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Navigator::CFxLinkWidget;
using Navigator::CLeftMusicWidget;
using Navigator::CQuarna_EQWidget;
using Navigator::FxScreenJumpArgs;
using Navigator::Music_MonitorWidget_private::CStripWidget;
using Navigator::Music_MonitorWidget_private::CStripWidgetBase;

const std::string kMixer = "$._oem_ui_process_engine.music.mixer";

std::string SendPath(int iStrip, int iBus)
{
    return CStripWidgetBase::SendPath(iStrip, iBus);
}

QTouchDevice* TouchScreen()
{
    static QTouchDevice* s_pDevice = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    return s_pDevice;
}

class LeftMusicWidget : public quarna_test::ScreenTestKit {
protected:
    // An FX screen opened with a jump list of the monitor's, made once the
    // music navigator has installed the panels' creators, on the recording
    // link with this tree (the music engine's by default).
    template <class TScreen>
    TScreen* Open(const std::function<CWidgetInfo()>& jump, const quarna_test::DeviceTreeBuilder* pTree = nullptr)
    {
        quarna_test::DeviceTreeBuilder builder;
        builder.Engine(*quarna_test::MusicEngineTree());
        m_pLink = &UseRecordingLink((pTree ? *pTree : builder).Build());
        OpenMusic();
        const CWidgetInfo info = jump();
        auto* pScreen = JumpTo<TScreen>(info.m_qsClassName, info.m_qsName, info.m_listArguments);
        EXPECT_NE(pScreen, nullptr);
        Drain();
        m_pPanel = pScreen ? qobject_cast<CLeftMusicWidget*>(pScreen->GetLeftPanel()) : nullptr;
        EXPECT_NE(m_pPanel, nullptr);
        return m_pPanel ? pScreen : nullptr;
    }

    void Notify(const std::string& path, const std::string& valueJson)
    {
        quarna_test::EmitSet(*m_pLink, path, valueJson);
        Drain();
    }

    std::vector<std::string> SetsAt(const std::string& path) const { return quarna_test::SetValuesAt(*m_pLink, path); }

    void Tap(bool bTouch, QWidget* pTarget)
    {
        QWidget* pWindow = pTarget->window();
        const QPoint pos = pTarget->mapTo(pWindow, pTarget->rect().center());
        if (bTouch) {
            QTest::touchEvent(pWindow, TouchScreen()).press(0, pos, pWindow);
            QTest::touchEvent(pWindow, TouchScreen()).release(0, pos, pWindow);
        } else {
            QTest::mouseClick(pWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, pos);
        }
        Drain();
    }

    // The entries' texts of an open menu pop-up, in entry order.
    static QStringList Texts(const UI_Components::CMenuPopUpWidget* pMenu)
    {
        QStringList texts;
        for (const auto* pButton : pMenu->GetButtons())
            texts.append(pButton->text());
        return texts;
    }

    quarna_test::CRecordingDeviceLink* m_pLink = nullptr;
    CLeftMusicWidget* m_pPanel = nullptr;
};

TEST_F(LeftMusicWidget, TheInputStripMirrorsItsSendAndItsEqMeterAndWritesThem)
{
    auto* pScreen = Open<CQuarna_EQWidget>([] { return FxScreenJumpArgs::StripEq(3); });
    ASSERT_NE(pScreen, nullptr);
    // Strip 3 on bus 0 at the left edge; the right panel's full column
    // narrows the curve.
    CStripWidget* pStrip = m_pPanel->GetStrip();
    ASSERT_NE(pStrip, nullptr);
    EXPECT_EQ(m_pPanel->GetFxLinkStrip(), nullptr);
    EXPECT_EQ(pStrip->GetId(), 3);
    EXPECT_EQ(pStrip->GetSendId(), 0);
    EXPECT_EQ(pStrip->GetStripType(), Navigator::Music_MonitorWidget_private::kStripPhysicalInput);
    EXPECT_TRUE(pStrip->isVisible());
    EXPECT_EQ(m_pPanel->geometry(), QRect(0, 0, 90, 448));
    EXPECT_EQ(pScreen->GetCurveRect().width(), 613);

    Notify(SendPath(3, 0), R"({"gain": -120, "mute": true, "solo": true})");
    EXPECT_EQ(pStrip->GetSendGain(), -120);
    EXPECT_EQ(pStrip->GetFader()->GetGain(), -120);
    EXPECT_TRUE(pStrip->GetSendMute());
    EXPECT_TRUE(pStrip->GetSendSolo());
    EXPECT_TRUE(pStrip->GetButton(CStripWidgetBase::EButton::MuteLarge)->isVisible());
    // Another strip's send, another bus's send of this strip, and a path
    // outside the mixer leave it alone.
    Notify(SendPath(4, 0), R"({"gain": 0, "mute": false})");
    Notify(SendPath(3, 2), R"({"gain": 0, "mute": false})");
    Notify("$._oem_ui_process_engine.music_meters", R"({"gain": 0})");
    EXPECT_EQ(pStrip->GetSendGain(), -120);
    EXPECT_TRUE(pStrip->GetSendMute());
    Notify(kMixer + ".strips", R"([{"id": 3, "sends": [{"id": 0, "gain": -60, "mute": false, "solo": false}]}])");
    EXPECT_EQ(pStrip->GetSendGain(), -60);
    EXPECT_FALSE(pStrip->GetSendMute());

    // The input's EQ meter, not another input's nor another tree's, after
    // the send's gain (-6 dB) as on the monitor.
    InjectMonitoringMeters(R"({"path": "$._oem_ui_process_engine.music_meters", "value": {)"
                           R"("strips": [{"id": 3, "levels": [65535]}],)"
                           R"("eq_in": [{"id": 4, "levels": [65535]}, {"id": 3, "levels": [32768]}]}})");
    ASSERT_EQ(pStrip->GetMeters().size(), 1);
    EXPECT_NEAR(pStrip->GetMeters()[0]->GetLevel(), -12.0f, 0.1f);

    // Its writes reach the link, by mouse and by touch.
    for (const bool bTouch : {false, true}) {
        m_pLink->ClearRecords();
        Tap(bTouch, pStrip->GetButton(CStripWidgetBase::EButton::SoloLarge));
        EXPECT_EQ(SetsAt(SendPath(3, 0)), std::vector<std::string>{R"({"solo":true})"}) << bTouch;
        Notify(SendPath(3, 0), R"({"solo": false})");
    }
    m_pLink->ClearRecords();
    emit pStrip->GetFader()->signalGainChanged(3, -30);
    Drain();
    EXPECT_EQ(SetsAt(SendPath(3, 0)), std::vector<std::string>{R"({"gain":-30})"});
    EXPECT_EQ(pStrip->GetSendGain(), -30) << "the echo";
    Shoot(QStringLiteral("eq_both_panels"));
}

TEST_F(LeftMusicWidget, WithoutTheFullRightColumnTheCurveKeepsItsWidth)
{
    auto* pScreen = Open<CQuarna_EQWidget>([] {
        CWidgetInfo info = FxScreenJumpArgs::StripEq(3);
        info.m_listArguments[FxScreenJumpArgs::kRightCreator] = QVariant();
        return info;
    });
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(pScreen->GetRightPanel(), nullptr);
    EXPECT_EQ(pScreen->GetCurveRect(), QRect(91, 21, 709, 290));
}

TEST_F(LeftMusicWidget, TheStripsEqAndDynamicsEntriesOpenTheOtherScreen)
{
    ASSERT_NE(Open<CQuarna_EQWidget>([] { return FxScreenJumpArgs::StripEq(3); }), nullptr);
    std::vector<CWidgetInfo> jumps;
    QObject::connect(m_pPanel, &CLeftMusicWidget::signalNavigator_Jump,
                     [&jumps](const CWidgetInfo& info) { jumps.push_back(info); });
    m_pPanel->GetStrip()->slotMenuEntryClicked(Navigator::Music_MonitorWidget_private::kMenuEq);
    EXPECT_TRUE(jumps.empty()) << "the EQ screen does not reopen itself";

    m_pPanel->GetStrip()->slotMenuEntryClicked(Navigator::Music_MonitorWidget_private::kMenuDynamics);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].m_qsClassName, QStringLiteral("CQuarna_DynWidget"));
    EXPECT_EQ(jumps[0].m_qsName, QStringLiteral("DYNAMICS"));
    EXPECT_EQ(jumps[0].m_listArguments.size(), 11);
    Drain();
    auto* pDyn = qobject_cast<Navigator::CQuarna_DynWidget*>(CurrentScreen());
    ASSERT_NE(pDyn, nullptr);
    const FxScreenJumpArgs& args = pDyn->GetJumpArgs();
    EXPECT_EQ(args.m_iId, 3);
    EXPECT_EQ(args.m_iSendId, 0);
    EXPECT_EQ(args.m_qsPathTemplate, QString::fromLatin1(FxScreenJumpArgs::kInputDynamicsTemplate));
    EXPECT_EQ(args.m_qsBackClass, QStringLiteral("CMusic_MonitorWidget"));
    EXPECT_NE(args.m_ptrRightCreator, nullptr);

    // The dynamics screen's own panel: the other way round.
    auto* pPanel = qobject_cast<CLeftMusicWidget*>(pDyn->GetLeftPanel());
    ASSERT_NE(pPanel, nullptr);
    QSignalSpy dynJumps(pPanel, &CLeftMusicWidget::signalNavigator_Jump);
    pPanel->GetStrip()->slotMenuEntryClicked(Navigator::Music_MonitorWidget_private::kMenuDynamics);
    EXPECT_TRUE(dynJumps.isEmpty());
    pPanel->GetStrip()->slotMenuEntryClicked(Navigator::Music_MonitorWidget_private::kMenuEq);
    Drain();
    auto* pEq = qobject_cast<CQuarna_EQWidget*>(CurrentScreen());
    ASSERT_NE(pEq, nullptr);
    EXPECT_EQ(pEq->GetBlockPath(), kMixer + ".inputs[?(@.id==3)][0].eq");
}

TEST_F(LeftMusicWidget, TheReverbReturnsShowAsOneLinkOnTheChosenSend)
{
    quarna_test::DeviceTreeBuilder tree;
    tree.Engine(*quarna_test::MusicEngineTree());
    tree.Set(SendPath(14, 2), R"({"gain": -200})");
    tree.Set(SendPath(14, 3), R"({"gain": -300})");
    tree.Set(SendPath(15, 3), R"({"gain": -310})");
    ASSERT_NE(Open<Navigator::CQuarna_RevWidget>([] { return FxScreenJumpArgs::Reverb(2); }, &tree), nullptr);
    EXPECT_EQ(m_pPanel->GetStrip(), nullptr);
    CStripWidget* pFirst = m_pPanel->GetFirstFxStrip();
    CStripWidget* pSecond = m_pPanel->GetSecondFxStrip();
    CFxLinkWidget* pLink = m_pPanel->GetFxLinkStrip();
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pLink, nullptr);
    EXPECT_EQ(pFirst->GetId(), 14);
    EXPECT_EQ(pSecond->GetId(), 15);
    EXPECT_FALSE(pFirst->isVisible());
    EXPECT_FALSE(pSecond->isVisible());
    EXPECT_TRUE(pLink->isVisible());
    ASSERT_EQ(pLink->GetMembers().size(), 2u);
    EXPECT_EQ(pLink->GetMenuButton()->GetTopText(), QStringLiteral("1/2"));
    EXPECT_EQ(pLink->GetMenuButton()->GetName(), QStringLiteral("CUE1"));
    EXPECT_EQ(pFirst->GetSendGain(), -200);

    // The send menu: the MIXER and the five CUE busses.
    Tap(false, pLink->GetMenuButton()->GetClickTarget());
    auto* pMenu = pLink->GetMenuPopUp();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(Texts(pMenu), (QStringList{QStringLiteral("       MIXER       "), QStringLiteral("CUE1"),
                                         QStringLiteral("CUE2"), QStringLiteral("CUE3"), QStringLiteral("CUE4"),
                                         QStringLiteral("CUE5")}));
    Shoot(QStringLiteral("reverb_send_menu"));

    // CUE2 is bus 3: everything is read again for it.
    m_pLink->ClearRecords();
    emit pMenu->signalEntrySelected(3);
    Drain();
    EXPECT_EQ(m_pPanel->GetSendId(), 3);
    for (const CStripWidgetBase* pWidget : {static_cast<CStripWidgetBase*>(pFirst), static_cast<CStripWidgetBase*>(pSecond),
                                            static_cast<CStripWidgetBase*>(pLink)})
        EXPECT_EQ(pWidget->GetSendId(), 3);
    EXPECT_EQ(pFirst->GetSendGain(), -300);
    EXPECT_EQ(pSecond->GetSendGain(), -310);
    EXPECT_EQ(pLink->GetMenuButton()->GetName(), QStringLiteral("CUE2"));
    EXPECT_TRUE(m_pLink->Sets().empty()) << "choosing a send writes nothing";

    // A change of strip 15 reaches only the second return, and the link
    // keeps naming the send.
    Notify(SendPath(15, 3), R"({"gain": -50, "pan": 40})");
    EXPECT_EQ(pSecond->GetSendGain(), -50);
    EXPECT_EQ(pFirst->GetSendGain(), -300);
    EXPECT_EQ(pLink->GetRightPanMark(), 40);
    EXPECT_EQ(pLink->GetMenuButton()->GetName(), QStringLiteral("CUE2"));
    Notify(SendPath(14, 3), R"({"gain": -70})");
    EXPECT_EQ(pFirst->GetSendGain(), -70);
    EXPECT_EQ(pSecond->GetSendGain(), -50);
    Notify(SendPath(16, 3), R"({"gain": 0})");
    Notify(SendPath(15, 2), R"({"gain": 0})");
    EXPECT_EQ(pFirst->GetSendGain(), -70);
    EXPECT_EQ(pSecond->GetSendGain(), -50);

    // The members' meters from the strips' tree, side by side in the link,
    // each after its member's send gain (-7 and -5 dB).
    InjectMonitoringMeters(R"({"path": "$._oem_ui_process_engine.music_meters", "value": {)"
                           R"("strips": [{"id": 15, "levels": [16384]}, {"id": 14, "levels": [32768]}, {"id": 16, "levels": [65535]}]}})");
    ASSERT_EQ(pLink->GetMeters().size(), 2);
    EXPECT_NEAR(pLink->GetMeters()[0]->GetLevel(), -13.0f, 0.1f);
    EXPECT_NEAR(pLink->GetMeters()[1]->GetLevel(), -17.0f, 0.1f);

    // The link's own writes go out at the first member's send to bus 3.
    m_pLink->ClearRecords();
    emit pLink->GetFader()->signalGainChanged(14, -90);
    Drain();
    EXPECT_EQ(SetsAt(SendPath(14, 3)), std::vector<std::string>{R"({"link_gain":-90})"});
}

TEST_F(LeftMusicWidget, ShortBusListsNonObjectsAndAFailedReadLeaveThePanelWhole)
{
    ASSERT_NE(Open<Navigator::CQuarna_RevWidget>([] { return FxScreenJumpArgs::Reverb(3); }), nullptr);
    CFxLinkWidget* pLink = m_pPanel->GetFxLinkStrip();
    ASSERT_NE(pLink, nullptr);
    // Three names (a nameless bus and a non-object element are skipped):
    // the missing positions are left out of the menu, and bus 3 has no
    // name to show.
    quarna_test::StdoutCapture capture;
    Notify("$._oem_ui_process_engine.music",
           R"({"mixer": {"busses": [{"id": 0, "name": "MIXER"}, {"id": 1, "name": "ALT"}, {"id": 9}, 5,)"
           R"( {"id": 2, "name": "CUE1"}], "strips": [7, {"gain": 1}, {"id": 15, "sends": [{"id": 3, "gain": -80}]}],)"
           R"( "inputs": ["x", {"id": 14}]}})");
    const std::string printed = capture.Text();
    EXPECT_EQ(pLink->GetBusNames(), (QVector<QString>{QStringLiteral("MIXER"), QStringLiteral("ALT"), QStringLiteral("CUE1")}));
    EXPECT_EQ(pLink->GetMenuButton()->GetName(), QString());
    EXPECT_EQ(m_pPanel->GetSecondFxStrip()->GetSendGain(), -80);
    pLink->slotMenu(true);
    ASSERT_NE(pLink->GetMenuPopUp(), nullptr);
    EXPECT_EQ(Texts(pLink->GetMenuPopUp()),
              (QStringList{QStringLiteral("       MIXER       "), QStringLiteral("CUE1")}));
    QSignalSpy sends(pLink, &CFxLinkWidget::signalSetSendId);
    emit pLink->GetMenuPopUp()->signalEntrySelected(2);
    Drain();
    EXPECT_EQ(sends.size(), 1);
    EXPECT_EQ(m_pPanel->GetSendId(), 2);
    // The re-read brings the whole bus list back.
    EXPECT_EQ(pLink->GetMenuButton()->GetName(), QStringLiteral("CUE1")) << printed;

    // Unreadable configuration: logged, the send changes, the strips keep
    // their values.
    m_pLink->SetConfigFixture(nullptr);
    const int iGain = m_pPanel->GetSecondFxStrip()->GetSendGain();
    quarna_test::StdoutCapture failure;
    m_pPanel->slotSetSendId(4);
    EXPECT_NE(failure.Text().find("GetConfig failed"), std::string::npos);
    EXPECT_EQ(m_pPanel->GetSendId(), 4);
    EXPECT_EQ(pLink->GetSendId(), 4);
    EXPECT_EQ(m_pPanel->GetSecondFxStrip()->GetSendGain(), iGain);
}

TEST_F(LeftMusicWidget, LongBusNamesAreCutBeforeTheLinkShowsThem)
{
    ASSERT_NE(Open<Navigator::CQuarna_RevWidget>([] { return FxScreenJumpArgs::Reverb(2); }), nullptr);
    CFxLinkWidget* pLink = m_pPanel->GetFxLinkStrip();
    ASSERT_NE(pLink, nullptr);
    std::string rightToLeft;
    for (int i = 0; i < 20000; ++i)
        rightToLeft += "\u200F";
    for (const std::string& name : {rightToLeft, std::string(20000, 'N')}) {
        std::string busses;
        for (int id = 0; id < 7; ++id)
            busses += std::string(id ? "," : "") + R"({"id":)" + std::to_string(id) + R"(,"name":")" + name + "\"}";
        Notify("$._oem_ui_process_engine.music", R"({"mixer":{"busses":[)" + busses + "]}}");
        ASSERT_EQ(pLink->GetBusNames().size(), 7);
        for (const QString& qsName : pLink->GetBusNames()) {
            EXPECT_EQ(qsName.size(), ScreenBounds::kMaxNameLength);
            EXPECT_TRUE(QString::fromStdString(name).startsWith(qsName));
        }
        EXPECT_EQ(pLink->GetMenuButton()->GetName(), pLink->GetBusNames().at(2));
        pLink->slotMenu(true);
        ASSERT_NE(pLink->GetMenuPopUp(), nullptr);
        for (const QString& qsEntry : Texts(pLink->GetMenuPopUp()))
            EXPECT_EQ(qsEntry.trimmed().size(), ScreenBounds::kMaxNameLength);
        pLink->GetMenuPopUp()->close();
        Drain();
    }
}

} // namespace

namespace {

// The music engine on the device simulator: the strip follows what the
// engine publishes, and its peak reset reaches the device as the monitor's
// does.
TEST_F(LeftMusicWidget, OnTheEngineTheStripFollowsTheMixerAndResetsTheDevicesHolds)
{
    ASSERT_TRUE(UseSimulator());
    OpenMusic();
    const CWidgetInfo info = FxScreenJumpArgs::StripEq(1000);
    auto* pScreen = JumpTo<CQuarna_EQWidget>(info.m_qsClassName, info.m_qsName, info.m_listArguments);
    ASSERT_NE(pScreen, nullptr);
    auto* pPanel = qobject_cast<CLeftMusicWidget*>(pScreen->GetLeftPanel());
    ASSERT_NE(pPanel, nullptr);
    CStripWidget* pStrip = pPanel->GetStrip();
    QTRY_VERIFY_WITH_TIMEOUT(pStrip->GetModuleId() != -1, 10000);

    Link()->Set(quarna_test::CRecordingDeviceLink::ParseDocument(
        R"({"path": ")" + SendPath(1000, 0) + R"(", "value": {"gain": -150, "mute": true}})"));
    QTRY_COMPARE_WITH_TIMEOUT(pStrip->GetSendGain(), -150, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(pStrip->GetSendMute(), 10000);
    Tap(false, pStrip->GetButton(CStripWidgetBase::EButton::MuteLarge));
    QTRY_VERIFY_WITH_TIMEOUT(!pStrip->GetSendMute(), 10000);
    Tap(true, pStrip->GetButton(CStripWidgetBase::EButton::SoloLarge));
    QTRY_VERIFY_WITH_TIMEOUT(pStrip->GetSendSolo(), 10000);

    const std::string reset = "$._modules[?(@.id==3)][0].actions.meter_reset_module_channel_holds";
    emit pStrip->GetFader()->signalResetPeak();
    const SharedJsonDocument line = WaitRecorded(quarna_test::LocalSimulatorProcess::ReceivedSet(reset));
    ASSERT_NE(line, nullptr) << Simulator().Transcript();
    const std::string text = JsonToString(*line);
    EXPECT_NE(text.find(R"("module_id":)" + std::to_string(pStrip->GetModuleId())), std::string::npos) << text;
    EXPECT_NE(text.find(R"("channel_idx":)" + std::to_string(pStrip->GetChannelId())), std::string::npos) << text;
}

} // namespace
