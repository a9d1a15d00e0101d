// The settings side as a person sees it: the music engine runs in this
// process on the device simulator (local mode, music scenario), the real
// settings navigator shows each of its pages with the values the device and
// the engine hold, and every page is grabbed for review. And the first
// start: the monitor that comes up before the engine's loads shows what
// they brought in.

#include "ScreenTestKit.h"
#include "Shots.h"

#include "monitor/CGroupWidget.h"
#include "monitor/CLinkWidget.h"
#include "monitor/CStripWidget.h"
#include "monitor/CStripsWidget.h"
#include "screens/CQuarna_MissionsWidget.h"
#include "shell/CQuarna_Defs.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class NavigatorsDeviceSim : public quarna_test::ScreenTestKit {
protected:
    void SetUp() override { ASSERT_TRUE(UseSimulator()); }

    // What the screen shows, and a scrollable page in its whole length.
    void ShootPage(const QString& qsName)
    {
        Shoot(qsName);
        CWidgetBase* pPage = CurrentScreen();
        if (pPage && pPage->IsScrollable() && pPage->height() > CurrentNavigator()->GetScrollArea()->height())
            quarna_test::SaveShot(pPage, qsName + QStringLiteral("-whole"));
    }
};

TEST_F(NavigatorsDeviceSim, EveryPageOfTheSettingsSide)
{
    Navigator::CQuarnaMusic_Settings_NavigatorWidget& navigator = OpenSettings();
    EXPECT_EQ(navigator.GetCurrentInfo().m_qsClassName, QStringLiteral("CQuarna_HomeWidget"));
    ShootPage(QStringLiteral("sim-settings-home"));

    struct Page {
        const char* pszKey;
        const char* pszTitle;
        const char* pszShot;
    };
    const Page pages[] = {
        {"_SettingsRoot", "Settings", "sim-settings-root"},
        {"_SettingsInputs", "Audio Inputs", "sim-settings-inputs"},
        {"_SettingsMixing", "Mixing", "sim-settings-mixing"},
        {"_SettingsMonitoring", "Monitoring", "sim-settings-monitoring"},
        {"_SettingsRemoteControl", "OSC", "sim-settings-osc"},
        {"_SettingsDebug", "Debug", "sim-settings-debug"},
        {"_SettingsPresets", "Presets", "sim-settings-presets"},
        {"_SettingsGeneral", "General", "sim-settings-general"},
        {"_SettingsMeters", "Meters", "sim-settings-meters"},
        {"_SettingsOutputs", "Audio Outputs", "sim-settings-outputs"},
        {"_SettingsInfo", "Info", "sim-settings-info"},
        {"_SettingsMixer", "Mixer", "sim-settings-mixer"},
        {"_SettingsExit", "Exit", "sim-settings-exit"},
    };
    qApp->setStyleSheet(g_pDefs->GetSettingsApplicationStyleSheet());
    for (const Page& page : pages) {
        SCOPED_TRACE(page.pszKey);
        ASSERT_NE(Jump(QString::fromLatin1(page.pszKey), QString::fromLatin1(page.pszTitle)), nullptr);
        ShootPage(QString::fromLatin1(page.pszShot));
    }
}

// The missions screen as the home page opens it, also after a visit to the
// settings pages, whose sheet has the taller status bar: the catalogue that
// the build puts beside the program fills the grid, and every cell of the
// grid lies on the screen.
TEST_F(NavigatorsDeviceSim, MissionsShowTheShippedCatalogueOnTheWholeGrid)
{
    Navigator::CQuarnaMusic_Settings_NavigatorWidget& navigator = OpenSettings();
    const auto isShown = [&](const char* pszClass) {
        return QTest::qWaitFor([&] { return navigator.GetCurrentInfo().m_qsClassName == QLatin1String(pszClass); });
    };
    const auto click = [&](const char* pszButton) {
        auto* pButton = navigator.GetCurrentWidget()->findChild<QPushButton*>(QString::fromLatin1(pszButton));
        ASSERT_NE(pButton, nullptr) << pszButton;
        QTest::mouseClick(pButton, Qt::LeftButton);
    };
    for (const bool bViaSettings : {false, true}) {
        SCOPED_TRACE(bViaSettings ? "after the settings pages" : "from the home page");
        if (bViaSettings) {
            click("Home_Settings");
            ASSERT_TRUE(isShown("_SettingsRoot"));
            navigator.slotJumpToHome();
            ASSERT_TRUE(isShown("CQuarna_HomeWidget"));
        }
        click("Home_Missions");
        ASSERT_TRUE(isShown("CQuarna_MissionsWidget"));
        Drain();
        const auto* pMissions = qobject_cast<Navigator::CQuarna_MissionsWidget*>(CurrentScreen());
        ASSERT_NE(pMissions, nullptr);
        ShootPage(bViaSettings ? QStringLiteral("sim-missions-after-settings") : QStringLiteral("sim-missions"));

        ASSERT_EQ(pMissions->Tiles().size(), 3);
        EXPECT_EQ(pMissions->Tiles().at(0)->geometry(), pMissions->GridRects().at(6)) << "the music mission";
        ASSERT_EQ(pMissions->GridRects().size(), 15);
        const QRect shown = pMissions->rect().intersected(navigator.rect().translated(-pMissions->pos()));
        for (const QRect& cell : pMissions->GridRects())
            EXPECT_TRUE(shown.contains(cell)) << cell.y() << "+" << cell.height() << " below " << shown.bottom();

        navigator.slotJumpToHome();
        ASSERT_TRUE(isShown("CQuarna_HomeWidget"));
    }
}

// The monitor's row of strips as shown, left to right: "s<id>:<number>" for
// a strip with its display number, "l<id>" for a link, "g<id>" for a group.
std::string ShownRow(const CWidgetBase* pMonitor)
{
    using namespace Navigator::Music_MonitorWidget_private;
    const CStripsWidget* pStrips = pMonitor ? pMonitor->findChild<CStripsWidget*>() : nullptr;
    if (!pStrips || !pStrips->Container())
        return "(no strips)";
    std::multimap<int, std::string> byX;
    for (QObject* pChild : pStrips->Container()->children()) {
        auto* pWidget = qobject_cast<QWidget*>(pChild);
        if (!pWidget || pWidget->isHidden())
            continue;
        if (auto* pLink = qobject_cast<CLinkWidget*>(pWidget))
            byX.emplace(pWidget->x(), "l" + std::to_string(pLink->GetId()));
        else if (auto* pGroup = qobject_cast<CGroupWidget*>(pWidget))
            byX.emplace(pWidget->x(), "g" + std::to_string(pGroup->GetId()));
        else if (auto* pStrip = qobject_cast<CStripWidget*>(pWidget))
            byX.emplace(pWidget->x(),
                        "s" + std::to_string(pStrip->GetId()) + ":" + std::to_string(pStrip->GetDisplayNumber()));
    }
    std::string row;
    for (const auto& entry : byX)
        row += (row.empty() ? "" : " ") + entry.second;
    return row;
}

// A first start from an empty home: the monitor comes up on the engine's
// empty state, the first load finds no stored state and asks the device
// for its factory state, which a second load brings in.
class FirstStart : public quarna_test::ScreenTestKit {};

TEST_F(FirstStart, MonitorShowsTheLoadedStateLikeOneOpenedAfterwards)
{
    ASSERT_TRUE(UseSimulator({}, false));
    OpenMusic();
    ASSERT_TRUE(AwaitEngineState());
    // Strips and links of the loaded state, not an empty row, and the same
    // row as a monitor opened afresh.
    const auto checkRow = [this](const QString& shot) {
        const std::string shown = ShownRow(CurrentScreen());
        EXPECT_EQ(shown.rfind('s', 0), 0u) << shown;
        EXPECT_NE(shown.find(" l"), std::string::npos) << shown;
        Shoot(shot);
        OpenMusic();
        EXPECT_EQ(shown, ShownRow(CurrentScreen()));
    };
    checkRow(QStringLiteral("sim-first-start-monitor"));
    ASSERT_FALSE(HasFailure());

    // As at a later start: a load of the stored state, then the device's
    // whole tree, whose IOs change the strips once more.
    const QPointer<CWidgetBase> pBefore = CurrentScreen();
    ASSERT_NE(Simulator().Do(R"({"send":"load","name":"main"})"), nullptr) << Simulator().Transcript();
    ASSERT_NE(Simulator().Do(R"({"publish_tree":"$"})"), nullptr) << Simulator().Transcript();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pBefore && !CurrentNavigator()->IsRebuildDue(); }, 30000));
    Drain();
    checkRow(QStringLiteral("sim-later-start-monitor"));
}

} // namespace
