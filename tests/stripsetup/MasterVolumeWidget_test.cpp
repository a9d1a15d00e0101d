// The master volume strip alone, fed the documents a page hands it: what it
// shows and writes for each kind of bus, the talk latch, C>M, SOLO CLEAR
// (which clears C>M only on a monitor bus), the gain pop-up, the menu and
// the encoder set that follows the shown bus.

#include "stripsetup/CIO_MasterVolumeWidget.h"

#include "widgets/CGainPopUpWidget.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CMixButtonWidget.h"
#include "widgets/CPushButton_int.h"

#include "LongDeviceData.h"
#include "ScreenTestKit.h"
#include "Shots.h"
#include "SoloClearCases.h"

#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Monitoring_Helpers::CIO_MasterVolumeWidget;
using quarna_test::CRecordingDeviceLink;
using testing::ElementsAre;

class MasterVolumeStrip : public quarna_test::ScreenTestKit {
protected:
    void SetUp() override
    {
        m_pLink = &UseRecordingLink();
        m_host = std::make_unique<QWidget>();
        m_host->resize(800, 448);
        m_pStrip = new CIO_MasterVolumeWidget(Link(), m_host.get());
        m_pStrip->move(668, 0);
        using Strip = CIO_MasterVolumeWidget;
        QObject::connect(m_pStrip, qOverload<std::string, std::string, bool>(&Strip::signalSetValue_AbsolutePath),
                         [this](std::string path, std::string name, bool b) {
                             m_writes.push_back(path + " " + name + "=" + (b ? "true" : "false"));
                         });
        QObject::connect(m_pStrip, qOverload<std::string, std::string, int>(&Strip::signalSetValue_AbsolutePath),
                         [this](std::string path, std::string name, int i) {
                             m_writes.push_back(path + " " + name + "=" + std::to_string(i));
                         });
        QObject::connect(m_pStrip, &Strip::signalConfigure_RotaryButton,
                         [this](SharedConstJsonDocument config) { m_configs.push_back(JsonToString(*config)); });
        QObject::connect(m_pStrip, &Strip::signalJump,
                         [this](CWidgetInfo info) { m_jumps.push_back(info.m_qsClassName.toStdString()); });
        QObject::connect(m_pStrip, &Strip::signalGotoSettingsNavigator,
                         [this](CWidgetInfo info) { m_jumps.push_back("settings " + info.m_qsClassName.toStdString()); });
        m_host->show();
    }

    void TearDown() override
    {
        m_host.reset();
        ScreenTestKit::TearDown();
    }

    void Update(const std::string& path, const std::string& value)
    {
        const SharedJsonDocument document =
            CRecordingDeviceLink::ParseDocument(R"({"path":")" + path + R"(","value":)" + value + "}");
        bool bChanged = false;
        m_pStrip->Update(*document, bChanged);
    }

    // The monitor screen shows bus `id` (with these members merged into the
    // engine's bus, and bus0 into bus 0): the link's state says so, and the
    // strip gets the whole configuration, as a page's first change document.
    void Show(int id, const std::string& bus = "{}", const std::string& bus0 = "{}")
    {
        quarna_test::DeviceTreeBuilder tree;
        tree.Engine(*quarna_test::MusicEngineTree())
            .Set("$._oem_ui_process_engine.onboard_pages.Music_MonitorWidget",
                 R"({"send_id":)" + std::to_string(id) + "}")
            .Set(CIO_MasterVolumeWidget::BusPath(0), bus0)
            .Set(CIO_MasterVolumeWidget::BusPath(id), bus);
        m_pLink->SetConfigFixture(tree.Build());
        const SharedJsonDocument ptrjsConfig = NewJsonDocument();
        ASSERT_TRUE(m_pLink->GetConfig(ptrjsConfig, true));
        bool bChanged = false;
        m_pStrip->Update(*ptrjsConfig, bChanged);
    }

    std::vector<std::string> Writes() { return std::exchange(m_writes, {}); }

    static std::string W(int bus, const char* pszAssignment)
    {
        return CIO_MasterVolumeWidget::BusPath(bus) + " " + pszAssignment;
    }

    CRecordingDeviceLink* m_pLink = nullptr;
    std::unique_ptr<QWidget> m_host;
    CIO_MasterVolumeWidget* m_pStrip = nullptr;
    std::vector<std::string> m_writes;
    std::vector<std::string> m_configs;
    std::vector<std::string> m_jumps;
};

TEST_F(MasterVolumeStrip, BuildsItsControlsAndTakesTheFirstBusWithoutARead)
{
    EXPECT_EQ(m_pStrip->size(), QSize(132, 448));
    EXPECT_EQ(m_pStrip->GetBusId(), -1);
    EXPECT_EQ(m_pStrip->GetSoloClearButton()->geometry(), QRect(36, 288, 80, 80));
    EXPECT_EQ(m_pStrip->GetMenuButton()->geometry(), QRect(36, 368, 80, 80));
    Show(1, R"({"master_gain":-125,"dim":true})");
    EXPECT_EQ(m_pStrip->GetBusId(), 1);
    EXPECT_EQ(m_pStrip->GetMixButton()->GetText(), QStringLiteral("MIX\nALT"));
    EXPECT_TRUE(m_pStrip->GetButton1()->isChecked());
    EXPECT_EQ(m_pStrip->GetMasterGain(), -125);
    ASSERT_EQ(m_configs.size(), 1u);
    EXPECT_THAT(m_configs[0], testing::HasSubstr(R"("mode":1,"control":{"main":)"));
    EXPECT_THAT(m_configs[0], testing::HasSubstr(R"("title":"Master Gain","divider":10,"formater":"%-2.1f dB")"));
    EXPECT_THAT(m_configs[0],
                testing::HasSubstr(R"({"path":")" + CIO_MasterVolumeWidget::BusPath(1) + R"(","name":"master_gain")"));

    QTest::mouseClick(m_pStrip->GetButton1(), Qt::LeftButton);
    QTest::mouseClick(m_pStrip->GetButton2(), Qt::LeftButton);
    EXPECT_THAT(Writes(), ElementsAre(W(1, "dim=false"), W(1, "downmix=true")));
    quarna_test::SaveShot(m_host.get(), QStringLiteral("stripsetup-master-strip-mixer-alt"));
}

TEST_F(MasterVolumeStrip, LabelsAndButtonsByKindOfBus)
{
    struct Row {
        int id;
        const char* name;
        int type;
        const char* label;
        const char* button1;
        const char* button2;
        bool bEnabled, bShown;
    };
    const Row rows[] = {
        {0, "MIXER", 1, "MIX", "DIM", "MONO", true, true},       {1, "MIX-B", 1, "MIX\nB", "DIM", "MONO", true, true},
        {1, "MIX-A", 1, "MIX\nA", "DIM", "MONO", true, true},     {2, "CUE 1", 2, "CUE 1", "TALK", "C>M", true, true},
        {7, "REVERB", 3, "REV", "SET", "PRESET", false, true},   {8, "DYNAMICS", 3, "DYN", "SET", "PRESET", false, true},
        {9, "INS 1", 4, "INS 1", "", "", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Show(row.id, std::string(R"({"name":")") + row.name + "\"}");
        EXPECT_EQ(m_pStrip->GetBusType(), row.type);
        EXPECT_EQ(m_pStrip->GetMixButton()->GetText(), QString::fromLatin1(row.label));
        EXPECT_EQ(m_pStrip->GetButton1()->isVisibleTo(m_pStrip), row.bShown);
        if (!row.bShown)
            continue;
        EXPECT_EQ(m_pStrip->GetButton1()->text(), QString::fromLatin1(row.button1));
        EXPECT_EQ(m_pStrip->GetButton2()->text(), QString::fromLatin1(row.button2));
        EXPECT_EQ(m_pStrip->GetButton1()->isEnabled(), row.bEnabled);
        EXPECT_EQ(m_pStrip->GetButton2()->isEnabled(), row.bEnabled);
    }
}

TEST_F(MasterVolumeStrip, LongBusNamesAndColoursAreCutBeforeTheMixButtonAndThePopUpShowThem)
{
    for (const quarna_test::LongDeviceName& name : quarna_test::LongDeviceNames()) {
        SCOPED_TRACE(name.pszWhat);
        const std::string named = R"({"name":")" + name.text + R"(","color":")" + name.text + "\"}";
        // The whole state of a first visit, then a later change by path.
        Show(0, named);
        EXPECT_EQ(m_pStrip->GetBusName(), name.qsShown);
        EXPECT_EQ(m_pStrip->GetMixButton()->GetText(), name.qsShown);
        EXPECT_EQ(m_pStrip->GetMixButton()->GetColor(), name.qsShown);
        Update(CIO_MasterVolumeWidget::BusPath(0), R"({"name":"MIXER","color":"#FF0000"})");
        ASSERT_EQ(m_pStrip->GetMixButton()->GetText(), QStringLiteral("MIX"));
        Update(CIO_MasterVolumeWidget::BusPath(0), named);
        EXPECT_EQ(m_pStrip->GetMixButton()->GetText(), name.qsShown);
        EXPECT_EQ(m_pStrip->GetMixButton()->GetColor(), name.qsShown);

        QTest::mousePress(m_pStrip, Qt::LeftButton, Qt::NoModifier, QPoint(60, 20));
        ASSERT_NE(m_pStrip->GetGainPopUp(), nullptr);
        EXPECT_EQ(m_pStrip->GetGainPopUp()->GetTitle(), name.qsShown);
        delete m_pStrip->GetGainPopUp();
    }
}

TEST_F(MasterVolumeStrip, TalkLatchCueToMonitorAndSoloClear)
{
    Show(3);
    ASSERT_EQ(m_pStrip->GetBusType(), 2);
    Update("$._oem_ui_process_engine.music.mixer.settings", R"({"talk_latch":false})");
    Update("$._oem_ui_process_engine.music.mixer.settings", R"({"talk_latch":true})");
    ASSERT_TRUE(m_pStrip->IsTalkLatch());
    QTest::mousePress(m_pStrip->GetButton1(), Qt::LeftButton);
    QTest::mouseRelease(m_pStrip->GetButton1(), Qt::LeftButton);
    EXPECT_THAT(Writes(), ElementsAre(W(3, "talking_to_cue=true"), W(3, "talking_to_cue=false")));
    Update(CIO_MasterVolumeWidget::BusPath(3), R"({"talking_to_cue":false})");
    Update("$._oem_ui_process_engine.music.mixer.settings", R"({"talk_latch":false})");
    QTest::mouseClick(m_pStrip->GetButton1(), Qt::LeftButton);
    QTest::mouseClick(m_pStrip->GetButton1(), Qt::LeftButton);
    EXPECT_THAT(Writes(), ElementsAre(W(3, "talking_to_cue=true"), W(3, "talking_to_cue=false")));

    QTest::mouseClick(m_pStrip->GetButton2(), Qt::LeftButton);
    EXPECT_THAT(Writes(), ElementsAre(W(0, "cue_to_monitoring=3")));
    Update(CIO_MasterVolumeWidget::BusPath(0), R"({"cue_to_monitoring":3})");
    EXPECT_TRUE(m_pStrip->GetButton2()->isChecked());
    QTest::mouseClick(m_pStrip->GetButton2(), Qt::LeftButton);
    EXPECT_THAT(Writes(), ElementsAre(W(0, "cue_to_monitoring=-1")));
    Update(CIO_MasterVolumeWidget::BusPath(0), R"({"cue_to_monitoring":2})");
    EXPECT_FALSE(m_pStrip->GetButton2()->isChecked());

    // On a monitor bus with C>M active, SOLO CLEAR clears C>M there.
    Show(0, R"({"cue_to_monitoring":3,"has_solo":true})");
    EXPECT_EQ(m_pStrip->GetSoloClearButton()->text(), QStringLiteral("C>M\nCLEAR"));
    QTest::mouseClick(m_pStrip->GetSoloClearButton(), Qt::LeftButton);
    EXPECT_THAT(Writes(), ElementsAre(W(0, "cue_to_monitoring=-1")));

    // On a cue bus the stale C>M mode does not count: the tap clears solo.
    Show(4, R"({"has_solo":true})");
    ASSERT_EQ(m_pStrip->GetBusType(), 2);
    QTest::mouseClick(m_pStrip->GetSoloClearButton(), Qt::LeftButton);
    EXPECT_THAT(Writes(), ElementsAre(W(4, "has_solo=false")));
    Update(CIO_MasterVolumeWidget::BusPath(4), R"({"has_solo":false})");
    QTest::mouseClick(m_pStrip->GetSoloClearButton(), Qt::LeftButton);
    EXPECT_TRUE(Writes().empty());
}

// SOLO CLEAR says what a press does on the bus shown now, after bus 0
// showed the cue sent to the monitors.
TEST_F(MasterVolumeStrip, SoloClearSaysWhatAPressDoes)
{
    for (const quarna_test::SoloClearCase& row : quarna_test::kSoloClearCases) {
        SCOPED_TRACE("bus " + std::to_string(row.bus) + " cue " + std::to_string(row.cue));
        const std::string cue = R"({"cue_to_monitoring":)" + std::to_string(row.cue) + "}";
        Show(0, R"({"has_solo":true})", cue);
        Show(row.bus, R"({"has_solo":true})", cue);
        QPushButton* pClear = m_pStrip->GetSoloClearButton();
        EXPECT_EQ(pClear->text(), row.c2m ? QStringLiteral("C>M\nCLEAR") : QStringLiteral("SOLO\nCLEAR"));
        EXPECT_EQ(pClear->property("_C2M").toBool(), row.c2m);
        Writes();
        QTest::mouseClick(pClear, Qt::LeftButton);
        EXPECT_THAT(Writes(), ElementsAre(W(row.bus, row.c2m ? "cue_to_monitoring=-1" : "has_solo=false")));
    }
}

TEST_F(MasterVolumeStrip, GainPopUpFromTheReadOut)
{
    Show(0, R"({"master_gain":-200,"mute":false,"name":"MIXER"})");
    QTest::mouseClick(m_pStrip, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(m_pStrip->GetGainPopUp(), nullptr) << "outside the read-out";
    QTest::mousePress(m_pStrip, Qt::LeftButton, Qt::NoModifier, QPoint(60, 20));
    UI_Components::CGainPopUpWidget* pPopUp = m_pStrip->GetGainPopUp();
    ASSERT_NE(pPopUp, nullptr);
    EXPECT_EQ(pPopUp->GetTitle(), QStringLiteral("MIXER"));
    EXPECT_EQ(pPopUp->GetGain(), -200);
    quarna_test::SaveShot(m_host.get(), QStringLiteral("stripsetup-master-strip-gain-popup"));
    emit pPopUp->signalGainChanged(0, -150);
    QTest::mouseClick(pPopUp->GetMuteButton(), Qt::LeftButton);
    const std::vector<std::string> writes = Writes();
    ASSERT_GE(writes.size(), 2u);
    EXPECT_EQ(writes.front(), W(0, "master_gain=-150"));
    EXPECT_THAT(writes, testing::Contains(W(0, "mute=true")));
    // The echo reaches the open pop-up.
    Update(CIO_MasterVolumeWidget::BusPath(0), R"({"master_gain":-100,"mute":true})");
    if (m_pStrip->GetGainPopUp()) {
        EXPECT_EQ(m_pStrip->GetGainPopUp()->GetGain(), -100);
    }
    EXPECT_TRUE(m_pStrip->IsMuted());
}

TEST_F(MasterVolumeStrip, MenuJumpsAndUnchecksWhenClosed)
{
    Show(0);
    QTest::mouseClick(m_pStrip->GetMenuButton(), Qt::LeftButton);
    auto* pMenu = qobject_cast<UI_Components::CMenuPopUpWidget*>(m_pStrip->GetMenuPopUp());
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(pMenu->GetButtons().size(), 3);
    EXPECT_EQ(pMenu->GetButtons().at(1)->text(), QStringLiteral("PEERING"));
    EXPECT_TRUE(m_pStrip->GetMenuButton()->isChecked());
    quarna_test::SaveShot(m_host.get(), QStringLiteral("stripsetup-master-strip-menu"));
    emit pMenu->signalEntrySelected(1);
    delete pMenu;
    EXPECT_FALSE(m_pStrip->GetMenuButton()->isChecked());
    m_pStrip->slotMenuEntryClicked(0);
    m_pStrip->slotMenuEntryClicked(2);
    m_pStrip->slotMenuEntryClicked(7);
    EXPECT_THAT(m_jumps, ElementsAre("CQuarna_PeeringWidget", "CMusic_MoveStripsWidget", "settings _SettingsRoot"));
}

} // namespace
