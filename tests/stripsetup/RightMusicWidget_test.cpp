// The FX screens' right side panel, built by the EQ screen from the
// monitor's jump list on the recording link (which echoes every write):
// what it writes, what it follows, the DSP availability of its ON switch,
// the snapshot grid, and the reverb form made by its creator alone.

#include "stripsetup/CRightMusicWidget.h"

#include "screens/CQuarna_EQWidget.h"
#include "screens/FxScreenJumpArgs.h"

#include "json/JsonWriter.h"
#include "widgets/CGainPopUpWidget.h"
#include "widgets/CMusic_MeterWidget.h"
#include "widgets/CSnapshotsWidget.h"

#include "RecordedSets.h"
#include "ScreenTestKit.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Navigator::CQuarna_EQWidget;
using Navigator::CRightMusicWidget;
using Navigator::FxScreenJumpArgs;

const std::string kInputEq = "$._oem_ui_process_engine.music.mixer.inputs[?(@.id==3)][0].eq";
const std::string kBus0 = "$._oem_ui_process_engine.music.mixer.busses[?(@.id==0)][0]";
const std::string kCounters = "$._oem_ui_process_engine.music.mixer.dsp_ressources";

class RightMusicWidget : public quarna_test::ScreenTestKit {
protected:
    // The jump is made once the music navigator has installed the panels'
    // creators, as the monitor makes it.
    CRightMusicWidget* Open(const std::function<CWidgetInfo()>& jump, const std::string& subsets = "[]")
    {
        quarna_test::DeviceTreeBuilder builder;
        builder.Engine(*quarna_test::MusicEngineTree());
        builder.Set(kInputEq, R"({"enabled": false, "eq_bands": []})");
        builder.Set("$._oem_ui_process_engine.subsets", R"({"eq": )" + subsets + "}");
        m_pLink = &UseRecordingLink(builder.Build());
        OpenMusic();
        const CWidgetInfo info = jump();
        m_pScreen = JumpTo<CQuarna_EQWidget>(info.m_qsClassName, info.m_qsName, info.m_listArguments);
        EXPECT_NE(m_pScreen, nullptr);
        Drain();
        m_pPanel = m_pScreen ? qobject_cast<CRightMusicWidget*>(m_pScreen->GetRightPanel()) : nullptr;
        EXPECT_NE(m_pPanel, nullptr);
        return m_pPanel;
    }

    // The values of the Sets at exactly this path, in order.
    std::vector<std::string> SetsAt(const std::string& path) const { return quarna_test::SetValuesAt(*m_pLink, path); }

    // A notification as the link delivers it.
    void Notify(const std::string& path, const std::string& valueJson)
    {
        quarna_test::EmitSet(*m_pLink, path, valueJson);
        Drain();
    }

    void Click(QWidget* pWidget)
    {
        QTest::mouseClick(pWidget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          pWidget->mapTo(pWidget->window(), pWidget->rect().center()));
        Drain();
    }

    quarna_test::CRecordingDeviceLink* m_pLink = nullptr;
    CQuarna_EQWidget* m_pScreen = nullptr;
    CRightMusicWidget* m_pPanel = nullptr;
};

TEST_F(RightMusicWidget, SwitchesAndTheEncoderWorkOnTheBlockAndOnBus0)
{
    ASSERT_NE(Open([] { return FxScreenJumpArgs::StripEq(3); }), nullptr);
    EXPECT_EQ(m_pPanel->GetSwitchedPath(), kInputEq);
    EXPECT_EQ(m_pPanel->GetLinkButton()->text(), QStringLiteral("LINK\nEQ"));
    // The host hides its trim and the overlay's volume; the encoder's main
    // set is bus 0's master gain.
    EXPECT_FALSE(m_pScreen->IsShowTrim());
    EXPECT_FALSE(m_pScreen->IsShowVolumeOverlay());
    bool bMainSet = false;
    for (const std::string& text : SetsAt("$._oem_ui_process_engine.rotary_button"))
        bMainSet |= text.find(R"("mode":1)") != std::string::npos &&
                    text.find(R"("name":"master_gain")") != std::string::npos &&
                    text.find(R"("title":"Master Gain")") != std::string::npos;
    EXPECT_TRUE(bMainSet);

    Click(m_pPanel->GetOnButton());
    EXPECT_EQ(SetsAt(kInputEq), std::vector<std::string>{R"({"enabled":true})"});
    EXPECT_TRUE(m_pPanel->GetOnButton()->isChecked());
    Click(m_pPanel->GetDimButton());
    Click(m_pPanel->GetMonoButton());
    EXPECT_EQ(SetsAt(kBus0), (std::vector<std::string>{R"({"dim":true})", R"({"downmix":true})"}));
    EXPECT_TRUE(m_pPanel->GetDimButton()->isChecked());
    EXPECT_TRUE(m_pPanel->GetMonoButton()->isChecked());

    Notify(kInputEq, R"({"linked": true})");
    EXPECT_TRUE(m_pPanel->GetLinkButton()->isEnabled());
    EXPECT_TRUE(m_pPanel->GetLinkButton()->isChecked());

    // An EQ without bands asks the panel to switch it on.
    Notify(kInputEq, R"({"enabled": false})");
    m_pLink->ClearRecords();
    emit m_pScreen->signalInitRequest();
    EXPECT_EQ(SetsAt(kInputEq), std::vector<std::string>{R"({"enabled":true})"});
}

TEST_F(RightMusicWidget, OnShowsWhetherTheDspHasUnitsLeft)
{
    ASSERT_NE(Open([] { return FxScreenJumpArgs::StripEq(3); }), nullptr);
    QPushButton* pOn = m_pPanel->GetOnButton();
    Notify(kInputEq, R"({"linked": false})");
    struct Step {
        const char* pszPath; // under the engine's mixer
        const char* pszValue;
        const char* pszText;
        bool bEnabled;
    } const steps[] = {
        {"dsp_ressources", R"({"allocated_eqs": 20, "max_eqs": 21})", "ON", true},
        {"dsp_ressources", R"({"allocated_eqs": 21, "max_eqs": 21})", "N/A", false},
        // One counter alone changes nothing.
        {"dsp_ressources", R"({"allocated_eqs": 0})", "N/A", false},
        {"dsp_ressources", R"({"allocated_eqs": 20, "max_eqs": 21})", "ON", true},
        // A linked pair needs two.
        {"inputs[?(@.id==3)][0].eq", R"({"linked": true})", "ON", true},
        {"dsp_ressources", R"({"allocated_eqs": 20, "max_eqs": 21})", "N/A", false},
        // Switched on, it stays available whatever the counters say.
        {"inputs[?(@.id==3)][0].eq", R"({"enabled": true})", "N/A", false},
        {"dsp_ressources", R"({"allocated_eqs": 21, "max_eqs": 21})", "ON", true},
    };
    for (const Step& step : steps) {
        Notify(std::string("$._oem_ui_process_engine.music.mixer.") + step.pszPath, step.pszValue);
        EXPECT_EQ(pOn->text(), QString::fromLatin1(step.pszText)) << step.pszValue;
        EXPECT_EQ(pOn->isEnabled(), step.bEnabled) << step.pszValue;
        if (&step == &steps[1])
            Shoot(QStringLiteral("eq_right_panel_na"));
    }
    Shoot(QStringLiteral("eq_right_panel_on"));
}

TEST_F(RightMusicWidget, AnyBusNeedsTwoUnits)
{
    ASSERT_NE(Open([] { return FxScreenJumpArgs::BusEq(2); }), nullptr);
    EXPECT_EQ(m_pScreen->GetLeftPanel(), nullptr);
    Notify(kCounters, R"({"allocated_eqs": 20, "max_eqs": 21})");
    EXPECT_EQ(m_pPanel->GetOnButton()->text(), QStringLiteral("N/A"));
    Notify(kCounters, R"({"allocated_eqs": 19, "max_eqs": 21})");
    EXPECT_EQ(m_pPanel->GetOnButton()->text(), QStringLiteral("ON"));
    Shoot(QStringLiteral("eq_bus_right_panel_only"));
}

TEST_F(RightMusicWidget, MetersFollowBus0OfTheMusicMeters)
{
    ASSERT_NE(Open([] { return FxScreenJumpArgs::StripEq(3); }), nullptr);
    const auto meters = m_pPanel->findChildren<UI_Components::CMusic_MeterWidget*>();
    ASSERT_EQ(meters.size(), 2);
    InjectMonitoringMeters(R"({"path": "$._oem_ui_process_engine.music_meters",)"
                           R"( "value": {"busses": [{"id": 1, "levels": [65535, 65535]}, {"id": 0, "levels": [32768, 16384]}]}})");
    EXPECT_NEAR(meters[0]->GetLevel(), -6.0f, 0.1f);
    EXPECT_NEAR(meters[1]->GetLevel(), -12.0f, 0.1f);
}

TEST_F(RightMusicWidget, MasterGainReadOutOpensTheMixPopUp)
{
    ASSERT_NE(Open([] { return FxScreenJumpArgs::StripEq(3); }), nullptr);
    Notify(kBus0, R"({"master_gain": -120})");
    EXPECT_EQ(m_pPanel->GetMasterGain(), -120);
    QTest::mouseClick(m_pPanel->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      m_pPanel->mapTo(m_pPanel->window(), QPoint(40, 20)));
    Drain();
    ASSERT_NE(m_pPanel->GetGainPopUp(), nullptr);
    EXPECT_EQ(m_pPanel->GetGainPopUp()->GetTitle(), QStringLiteral("MIX"));
    EXPECT_EQ(m_pPanel->GetGainPopUp()->GetGain(), -120);
    m_pLink->ClearRecords();
    emit m_pPanel->GetGainPopUp()->signalGainChanged(0, -60);
    emit m_pPanel->GetGainPopUp()->signalSetRef(true);
    Drain();
    EXPECT_EQ(SetsAt(kBus0), (std::vector<std::string>{R"({"master_gain":-60})", R"({"ref":true})"}));
    EXPECT_EQ(m_pPanel->GetGainPopUp()->GetGain(), -60);
}

TEST_F(RightMusicWidget, SnapOpensOneGridThatTheHomeKeyCloses)
{
    ASSERT_NE(Open([] { return FxScreenJumpArgs::StripEq(3); },
                   R"([{"id": 0, "name": "Vocal", "empty": false, "color": "#FF3838"},
                       {"id": 1, "empty": true, "read_only": true}, {"id": 2}, 7])"),
              nullptr);
    QSignalSpy opened(m_pPanel, &CRightMusicWidget::signalPresetsPopUpOpened);
    Click(m_pPanel->GetSnapButton());
    Click(m_pPanel->GetSnapButton());
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(m_pScreen->findChildren<UI_Components::CSnapshotsWidget*>().size(), 1);
    auto* pGrid = m_pPanel->GetSnapshots();
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->GetCategory(), QStringLiteral("eq"));
    EXPECT_EQ(pGrid->GetPath().toStdString(), kInputEq);
    const auto& entries = pGrid->GetEntries();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].qsName, QStringLiteral("Vocal"));
    EXPECT_TRUE(entries[0].bActive);
    EXPECT_FALSE(entries[1].bActive);
    EXPECT_TRUE(entries[1].bReadOnly);
    EXPECT_TRUE(entries[2].bActive) << "no \"empty\": used, so that it is not overwritten unasked";
    EXPECT_EQ(entries[3].iNumber, 3);
    EXPECT_FALSE(entries[3].bActive);
    EXPECT_TRUE(m_pScreen->HasOpenedPopUp());
    Shoot(QStringLiteral("eq_snapshots"));

    m_pLink->ClearRecords();
    emit pGrid->signalStoreSnapshot(QStringLiteral("eq"), QString::fromStdString(kInputEq), 4, QStringLiteral("Bass"),
                                    QStringLiteral("warm"), QStringLiteral("#38FF38"));
    Drain();
    const auto sets = m_pLink->Sets();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(JsonToString(*sets[0].document),
              R"({"path":"$.actions.store_to_subset","value":{"category":"eq","id":4,"path":")" + kInputEq + R"("}})");
    EXPECT_EQ(JsonToString(*sets[1].document),
              R"({"path":"$.actions.update_subset","value":{"category":"eq","id":4,"name":"Bass","comment":"warm","color":"#38FF38"}})");

    // The home key closes the grid through the host.
    PressHome();
    Drain();
    EXPECT_FALSE(m_pScreen->HasOpenedPopUp());
    EXPECT_EQ(opened.size(), 2);
    EXPECT_FALSE(opened.last()[0].toBool());
    EXPECT_EQ(CurrentScreen(), m_pScreen);
}

TEST_F(RightMusicWidget, NoGridWhenTheConfigurationCannotBeRead)
{
    ASSERT_NE(Open([] { return FxScreenJumpArgs::StripEq(3); }), nullptr);
    m_pLink->SetConfigFixture(nullptr);
    QSignalSpy opened(m_pPanel, &CRightMusicWidget::signalPresetsPopUpOpened);
    m_pPanel->slotSnap();
    EXPECT_EQ(m_pPanel->GetSnapshots(), nullptr);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(m_pScreen->HasOpenedPopUp());
}

TEST_F(RightMusicWidget, TheReverbFormSwitchesNothingAndEditsTheReverbBus)
{
    UseRecordingLink();
    OpenMusic();
    const CWidgetInfo info = FxScreenJumpArgs::Reverb(2);
    const FxScreenJumpArgs args(info.m_listArguments);
    ASSERT_NE(args.m_ptrRightCreator, nullptr) << "the monitor's creators";
    std::unique_ptr<Navigator::CFxSidePanel> ptrPanel(
        args.m_ptrRightCreator->create(Link(), info.m_listArguments, QString(), nullptr));
    auto* pPanel = qobject_cast<CRightMusicWidget*>(ptrPanel.get());
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->GetSwitchedPath(), "$._oem_ui_process_engine.music.mixer.busses[?(@.id==7)][0].reverb");
    EXPECT_FALSE(pPanel->GetOnButton()->isCheckable());
    EXPECT_EQ(pPanel->GetLinkButton()->text(), QStringLiteral("LINK\nREV"));
    auto& link = static_cast<quarna_test::CRecordingDeviceLink&>(*Link());
    link.ClearRecords();
    pPanel->GetOnButton()->click();
    EXPECT_TRUE(link.Sets().empty());
}

TEST_F(RightMusicWidget, LinkWaitsForTheBlocksLinkedFlag)
{
    UseRecordingLink();
    OpenMusic();
    // An input the tree does not hold: nothing says whether it is linked.
    QList<QVariant> list = FxScreenJumpArgs::StripEq(3).m_listArguments;
    list[FxScreenJumpArgs::kId] = 999;
    const FxScreenJumpArgs args(list);
    std::unique_ptr<Navigator::CFxSidePanel> ptrPanel(args.m_ptrRightCreator->create(Link(), list, QString(), nullptr));
    auto* pPanel = qobject_cast<CRightMusicWidget*>(ptrPanel.get());
    ASSERT_NE(pPanel, nullptr);
    EXPECT_FALSE(pPanel->GetLinkButton()->isEnabled());
    auto& link = static_cast<quarna_test::CRecordingDeviceLink&>(*Link());
    link.Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalSet,
              SharedConstJsonDocument(quarna_test::CRecordingDeviceLink::ParseDocument(
                  R"({"path": "$._oem_ui_process_engine.music.mixer.inputs[?(@.id==999)][0].eq", "value": {"linked": false}})")));
    Drain();
    EXPECT_TRUE(pPanel->GetLinkButton()->isEnabled());
    EXPECT_FALSE(pPanel->GetLinkButton()->isChecked());
}

} // namespace
