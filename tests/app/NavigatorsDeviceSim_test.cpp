// The settings side as a person sees it: the music engine runs in this
// process on the device simulator (local mode, music scenario), the real
// settings navigator shows each of its pages with the values the device and
// the engine hold, and every page is grabbed for review.

#include "ScreenTestKit.h"
#include "Shots.h"

#include "shell/CQuarna_Defs.h"

#include <QApplication>
#include <QScrollArea>

#include <gtest/gtest.h>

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

} // namespace
