// The settings side as a person sees it: the music engine runs in this
// process on the device simulator (local mode, music scenario), the real
// settings navigator shows each of its pages with the values the device and
// the engine hold, and every page is grabbed for review.

#include "CQuarnaMusic_Settings_NavigatorWidget.h"

#include "LocalSimulatorProcess.h"
#include "Shots.h"
#include "TestEnvironment.h"

#include "engine/CQuarnaMusic_EngineStartup.h"
#include "json/Json.h"
#include "shell/CDefsTriggerStyle.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_hardware.h"
#include "shell/qt_qven_logger.h"
#include "widgets/CRotaryButtonWidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScrollArea>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Navigator::CNavigatorWidgetBase;
using oem_ui_process::music_engine::CQuarnaMusic_EngineStartup;
using quarna_test::LocalSimulatorProcess;

// The window's parts: the LED object and the rotary overlay over the
// navigator's rectangle.
class CWindowStartup : public CQuarnaMusic_EngineStartup {
public:
    explicit CWindowStartup(QWidget* pWindow) : m_pWindow(pWindow) {}
    ~CWindowStartup() override { Stop(); }

    std::shared_ptr<CQuarna_hardware> m_ptrLeds;

protected:
    bool CreateLedObject(std::shared_ptr<ITriggerHardware>& ptrTriggerHardware,
                         std::shared_ptr<oem_ui_process::quarna_engine::ISettingsHardware>& ptrSettingsHardware) override
    {
        m_ptrLeds = std::make_shared<CQuarna_hardware>();
        if (!m_ptrLeds->Init())
            return false;
        ptrTriggerHardware = m_ptrLeds;
        ptrSettingsHardware = m_ptrLeds;
        return true;
    }
    oem_ui_process::music_engine::IRotaryOverlay* CreateRotaryOverlay() override
    {
        m_pOverlay = new Navigator::CRotaryButtonWidget(GetDeviceLink(), {}, m_pWindow);
        m_pOverlay->setGeometry(0, 0, 800, 480);
        return m_pOverlay;
    }
    void InitRotaryOverlay() override { m_pOverlay->Init(); }

private:
    QWidget* m_pWindow;
    Navigator::CRotaryButtonWidget* m_pOverlay = nullptr;
};

class NavigatorsDeviceSim : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Quarna_Defs::CreateDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>());
        static CDefsTriggerStyle s_TriggerStyle;
        SetTriggerStyle(&s_TriggerStyle);
    }

    void SetUp() override
    {
        qApp->setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());
        ASSERT_TRUE(LocalSimulatorProcess::IsolateChannel(quarna_test::TestHome() + "/channel"));
        // What the simulator receives goes to a file: nobody reads its
        // output while the screens run, and a full pipe would stall it.
        ASSERT_TRUE(m_sim.Start({"--music", "--capture", quarna_test::TestHome() + "/sim-capture.jsonl"}))
            << m_sim.Transcript();
        m_Window.resize(800, 480);
        m_ptrStartup = std::make_unique<CWindowStartup>(&m_Window);
        ASSERT_TRUE(m_ptrStartup->Start());
        ASSERT_TRUE(m_ptrStartup->GetEngine());
        ASSERT_TRUE(QTest::qWaitFor([this] { return EngineLoaded(); }, 30000)) << m_sim.Transcript();
    }

    void TearDown() override
    {
        m_pNavigator = nullptr;
        delete m_Window.findChild<CNavigatorWidgetBase*>();
        if (m_ptrLogger)
            m_ptrLogger->Stop();
        m_ptrStartup.reset();
        EXPECT_EQ(m_sim.Quit(), 0);
        qApp->setStyleSheet(QString());
    }

    // The engine has published its presets.
    bool EngineLoaded() const
    {
        const SharedJsonDocument ptrjsConfig = NewJsonDocument();
        if (!m_ptrStartup->GetDeviceLink()->GetConfig(ptrjsConfig, true))
            return false;
        const JsonValue* pPresets = CWidgetBase::FindInDocument(*ptrjsConfig, "$._oem_ui_process_engine.presets");
        return pPresets && pPresets->IsArray() && !pPresets->Empty();
    }

    Navigator::CQuarnaMusic_Settings_NavigatorWidget& OpenSettings()
    {
        m_ptrLogger = std::make_shared<oem_ui_process::qt_qven_logger>(m_ptrStartup->GetDeviceLink());
        EXPECT_TRUE(m_ptrLogger->Init());
        m_pNavigator = new Navigator::CQuarnaMusic_Settings_NavigatorWidget(
            m_ptrStartup->GetDeviceLink(), m_ptrLogger, m_ptrStartup->m_ptrLeds, &m_Window);
        m_pNavigator->setGeometry(0, 0, 800, 480);
        EXPECT_TRUE(m_pNavigator->Init());
        m_Window.show();
        m_pNavigator->show();
        m_pNavigator->lower();
        return *m_pNavigator;
    }

    // What the screen shows, and a scrollable page in its whole length.
    void Shoot(const QString& qsName)
    {
        QCoreApplication::processEvents();
        quarna_test::SaveShot(m_pNavigator, qsName);
        CWidgetBase* pPage = m_pNavigator->GetCurrentWidget();
        if (pPage && pPage->IsScrollable() && pPage->height() > m_pNavigator->GetScrollArea()->height())
            quarna_test::SaveShot(pPage, qsName + QStringLiteral("-whole"));
    }

    LocalSimulatorProcess m_sim;
    QWidget m_Window;
    std::unique_ptr<CWindowStartup> m_ptrStartup;
    std::shared_ptr<oem_ui_process::qt_qven_logger> m_ptrLogger;
    Navigator::CQuarnaMusic_Settings_NavigatorWidget* m_pNavigator = nullptr;
};

TEST_F(NavigatorsDeviceSim, EveryPageOfTheSettingsSide)
{
    Navigator::CQuarnaMusic_Settings_NavigatorWidget& navigator = OpenSettings();
    EXPECT_EQ(navigator.GetCurrentInfo().m_qsClassName, QStringLiteral("CQuarna_HomeWidget"));
    Shoot(QStringLiteral("sim-settings-home"));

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
        navigator.slotJump(CWidgetInfo(QString::fromLatin1(page.pszKey), QString::fromLatin1(page.pszTitle)));
        ASSERT_NE(navigator.GetCurrentWidget(), nullptr);
        Shoot(QString::fromLatin1(page.pszShot));
    }
}

} // namespace
