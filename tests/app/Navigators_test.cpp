// The two navigators of the music mission: what each registry key shows,
// the home records, history on the settings side only, the trigger map
// handed to screens, the LED object lent to the settings pages, and the home
// page's jumps carried out by the settings navigator.

#include "CQuarnaMusic_NavigatorWidget.h"
#include "CQuarnaMusic_Settings_NavigatorWidget.h"

#include "screens/CQuarna_HomeWidget.h"
#include "settings/CQuarna_Row_DebugColor.h"
#include "settings/CRow_Goto.h"
#include "settings/CSettingsRowsWidget_Impl.h"
#include "settings/SettingsHardware.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_StatusBarWidget.h"
#include "shell/CQuarna_hardware.h"
#include "shell/CStatusBarWidget.h"
#include "shell/qt_qven_logger.h"

#include "CRecordingDeviceLink.h"
#include "Shots.h"
#include "StdoutCapture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Navigator::CNavigatorWidgetBase;
using Navigator::CQuarnaMusic_NavigatorWidget;
using Navigator::CQuarnaMusic_Settings_NavigatorWidget;
using quarna_test::CRecordingDeviceLink;

// What a navigator shows: the class of the screen, for a page of rows its
// row count; "none" without a screen.
std::string Shown(const CNavigatorWidgetBase& navigator)
{
    const CWidgetBase* pWidget = navigator.GetCurrentWidget();
    if (!pWidget)
        return "none";
    if (const auto* pPage = qobject_cast<const Navigator::SettingsRows::CSettingsRowsWidget_Impl*>(pWidget);
        pPage && pWidget->metaObject() == &Navigator::SettingsRows::CSettingsRowsWidget_Impl::staticMetaObject)
        return "page of " + std::to_string(pPage->GetRows().size()) + " rows";
    return pWidget->metaObject()->className();
}

class Navigators : public testing::Test {
protected:
    void SetUp() override
    {
        Quarna_Defs::CreateDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>());
        qApp->setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());
        ASSERT_TRUE(m_logger->Init());
    }
    void TearDown() override
    {
        m_music.reset();
        m_settings.reset();
        qApp->setStyleSheet(QString());
    }

    CQuarnaMusic_NavigatorWidget& Music()
    {
        m_music = std::make_unique<CQuarnaMusic_NavigatorWidget>(m_link, m_logger, &m_Triggers, nullptr);
        EXPECT_TRUE(m_music->Init());
        m_music->show();
        return *m_music;
    }
    CQuarnaMusic_Settings_NavigatorWidget& Settings(std::shared_ptr<CQuarna_hardware> ptrHardware = nullptr)
    {
        m_settings = std::make_unique<CQuarnaMusic_Settings_NavigatorWidget>(m_link, m_logger,
                                                                             std::move(ptrHardware), nullptr);
        EXPECT_TRUE(m_settings->Init());
        m_settings->show();
        return *m_settings;
    }
    static void Deliver() { QCoreApplication::sendPostedEvents(); }

    // The colour row of the debug page, opened on the settings side.
    Navigator::SettingsRows::CQuarna_Row_DebugColor& DebugColorRow()
    {
        m_settings->slotJump(CWidgetInfo(QStringLiteral("_SettingsDebug"), QStringLiteral("Debug")));
        auto* pRow = m_settings->GetCurrentWidget()->findChild<Navigator::SettingsRows::CQuarna_Row_DebugColor*>();
        EXPECT_NE(pRow, nullptr);
        return *pRow;
    }

    std::shared_ptr<CRecordingDeviceLink> m_link = std::make_shared<CRecordingDeviceLink>();
    std::shared_ptr<oem_ui_process::qt_qven_logger> m_logger =
        std::make_shared<oem_ui_process::qt_qven_logger>(m_link);
    QMap<int, CQuarna_Trigger*> m_Triggers;
    std::unique_ptr<CQuarnaMusic_NavigatorWidget> m_music;
    std::unique_ptr<CQuarnaMusic_Settings_NavigatorWidget> m_settings;
};

struct Entry {
    const char* pszKey;
    const char* pszShown;
};

TEST_F(Navigators, MusicRegistryShowsEachScreenWithoutHistory)
{
    CQuarnaMusic_NavigatorWidget& navigator = Music();
    EXPECT_EQ(Shown(navigator), "Navigator::CMusic_MonitorWidget");
    EXPECT_EQ(navigator.GetCurrentInfo(), CWidgetInfo(QStringLiteral("CMusic_MonitorWidget"), QStringLiteral("Monitor")));
    EXPECT_NE(qobject_cast<Navigator::CQuarna_StatusBarWidget*>(navigator.GetStatusBar()), nullptr);
    EXPECT_EQ(navigator.GetStatusBar()->Title(), QStringLiteral("Monitor"));
    quarna_test::SaveShot(&navigator, QStringLiteral("navigator-music-home"));

    const Entry entries[] = {
        {"CTemplateWidget", "Navigator::CTemplateWidget"},
        {"CQuarna_PeeringWidget", "Navigator::CQuarna_PeeringWidget"},
        {"CQuarna_EQWidget", "Navigator::CQuarna_EQWidget"},
        {"CQuarna_DynWidget", "Navigator::CQuarna_DynWidget"},
        {"CQuarna_RevWidget", "Navigator::CQuarna_RevWidget"},
        {"CMusic_MonitorWidget", "Navigator::CMusic_MonitorWidget"},
        {"CMusic_MoveStripsWidget", "Navigator::CMusic_MoveStripsWidget"},
        {"CMusic_MockupWidget", "Navigator::CMusic_MockupWidget"},
        {"CIO_MetersWidget", "Navigator::CIO_MetersWidget"},
        // The music mission's inputs screen under the common screen's key.
        {"CQuarna_InputsWidget", "Navigator::CIO_InputsWidget"},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.pszKey);
        navigator.slotGoto(CWidgetInfo(QString::fromLatin1(entry.pszKey), QStringLiteral("Screen")));
        EXPECT_EQ(Shown(navigator), entry.pszShown);
        EXPECT_TRUE(navigator.GetBackStack().isEmpty());
        EXPECT_FALSE(navigator.GetStatusBar()->IsBackButtonVisible());
    }

    // Settings pages are not the music navigator's.
    quarna_test::StdoutCapture capture;
    navigator.slotGoto(CWidgetInfo(QStringLiteral("_SettingsRoot"), QStringLiteral("Settings")));
    EXPECT_EQ(Shown(navigator), "none");
    EXPECT_NE(capture.Text().find("Class _SettingsRoot is not registered"), std::string::npos);
}

TEST_F(Navigators, MusicNavigatorHandsOutTheTriggerMap)
{
    CQuarnaMusic_NavigatorWidget& navigator = Music();
    const QMap<int, CQuarna_Trigger*>* pTriggers = nullptr;
    navigator.slotlGetQuarnaTriggers(&pTriggers);
    EXPECT_EQ(pTriggers, &m_Triggers);
    navigator.slotlGetQuarnaTriggers(nullptr);
}

TEST_F(Navigators, SettingsRegistryShowsEachPage)
{
    CQuarnaMusic_Settings_NavigatorWidget& navigator = Settings();
    const Entry entries[] = {
        {"CFirmwareUpdateWidget", "Navigator::CFirmwareUpdateWidget"},
        {"CQuarna_MissionsWidget", "Navigator::CQuarna_MissionsWidget"},
        {"CQuarna_HomeWidget", "Navigator::CQuarna_HomeWidget"},
        {"CLoggerWidget", "Navigator::CLoggerWidget"},
        {"CQuarna_InputsWidget", "Navigator::CIO_InputsWidget"},
        {"CQuarna_PeeringWidget", "Navigator::CQuarna_PeeringWidget"},
        {"_SettingsRoot", "page of 15 rows"},
        {"_SettingsExit", "page of 4 rows"},
        {"_SettingsGeneral", "page of 21 rows"},
        {"_SettingsMeters", "page of 5 rows"},
        {"_SettingsInputs", "page of 3 rows"},
        {"_SettingsOutputs", "page of 23 rows"},
        {"_SettingsTriggers", "Navigator::SettingsRows::CQuarna_TriggersWidget"},
        {"_SettingsTrigger", "Navigator::SettingsRows::CQuarna_TriggerWidget"},
        {"_SettingsMixing", "page of 11 rows"},
        {"_SettingsMonitoring", "page of 11 rows"},
        {"_SettingsRemoteControl", "page of 7 rows"},
        {"_SettingsInfo", "page of 12 rows"},
        {"_SettingsDebug", "page of 8 rows"},
        {"_SettingsMixer", "page of 7 rows"},
        {"_SettingsPresets", "Navigator::SettingsRows::CQuarna_PresetsWidget"},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.pszKey);
        navigator.slotJump(CWidgetInfo(QString::fromLatin1(entry.pszKey), QStringLiteral("Page")));
        EXPECT_EQ(Shown(navigator), entry.pszShown);
    }

    quarna_test::StdoutCapture capture;
    navigator.slotJump(CWidgetInfo(QStringLiteral("_SettingsNowhere"), QStringLiteral("Page")));
    EXPECT_EQ(Shown(navigator), "none");
    EXPECT_NE(capture.Text().find("Class _SettingsNowhere is not registered"), std::string::npos);
    navigator.slotJump(CWidgetInfo(QStringLiteral("_SettingsRoot"), QStringLiteral("Settings")));
    EXPECT_EQ(Shown(navigator), "page of 15 rows");
}

TEST_F(Navigators, SettingsSideOpensOnHomeAndKeepsHistory)
{
    CQuarnaMusic_Settings_NavigatorWidget& navigator = Settings();
    EXPECT_EQ(Shown(navigator), "Navigator::CQuarna_HomeWidget");
    EXPECT_EQ(navigator.GetCurrentInfo(), CWidgetInfo(QStringLiteral("CQuarna_HomeWidget"), QStringLiteral("Home")));
    EXPECT_NE(qobject_cast<Navigator::CQuarna_StatusBarWidget*>(navigator.GetStatusBar()), nullptr);
    EXPECT_EQ(navigator.GetStatusBar()->Title(), QStringLiteral("Home"));
    EXPECT_FALSE(navigator.GetStatusBar()->IsBackButtonVisible());
    quarna_test::SaveShot(&navigator, QStringLiteral("navigator-settings-home"));

    // The main window's way in to a named page: the settings sheet, then a
    // jump, so no history.
    qApp->setStyleSheet(g_pDefs->GetSettingsApplicationStyleSheet());
    navigator.slotJump(CWidgetInfo(QStringLiteral("_SettingsRoot"), QStringLiteral("Settings")));
    EXPECT_TRUE(navigator.GetBackStack().isEmpty());
    EXPECT_FALSE(navigator.GetStatusBar()->IsBackButtonVisible());

    // The root page's "Mixing" row.
    auto* pRoot = qobject_cast<Navigator::SettingsRows::CSettingsRowsWidget_Impl*>(navigator.GetCurrentWidget());
    ASSERT_NE(pRoot, nullptr);
    Navigator::SettingsRows::CRow_Goto* pMixing = nullptr;
    for (auto* pRow : pRoot->GetRows()) {
        auto* pGoto = qobject_cast<Navigator::SettingsRows::CRow_Goto*>(pRow);
        if (pGoto && pGoto->GetTitle() == QStringLiteral("Mixing"))
            pMixing = pGoto;
    }
    ASSERT_NE(pMixing, nullptr);
    // Scrolled into view first, as a finger would.
    navigator.slotMakeRegionVisible(pMixing->geometry());
    QTest::mouseClick(pMixing, Qt::LeftButton);
    // The page's kinetic scrolling holds a press back until it knows the
    // touch is no swipe.
    EXPECT_TRUE(QTest::qWaitFor([&navigator] { return navigator.GetBackStack().size() == 1; }, 5000));
    EXPECT_EQ(navigator.GetCurrentInfo(), CWidgetInfo(QStringLiteral("_SettingsMixing"), QStringLiteral("Mixing")));
    EXPECT_EQ(Shown(navigator), "page of 11 rows");
    ASSERT_EQ(navigator.GetBackStack().size(), 1);
    EXPECT_TRUE(navigator.GetStatusBar()->IsBackButtonVisible());
    EXPECT_TRUE(navigator.GetStatusBar()->BackLabel().endsWith(QStringLiteral(" Settings")));

    navigator.slotBack();
    EXPECT_EQ(Shown(navigator), "page of 15 rows");
    EXPECT_EQ(navigator.GetCurrentInfo().m_qsName, QStringLiteral("Settings"));
    EXPECT_TRUE(navigator.GetBackStack().isEmpty());
}

TEST_F(Navigators, LedObjectIsLentWhileTheSettingsSideExists)
{
    using Navigator::SettingsRows::GetSettingsHardware;
    EXPECT_EQ(GetSettingsHardware(), nullptr);
    auto ptrFirst = std::make_shared<CQuarna_hardware>();
    Settings(ptrFirst);
    EXPECT_EQ(GetSettingsHardware(), ptrFirst);
    m_settings.reset();
    EXPECT_EQ(GetSettingsHardware(), nullptr);
    EXPECT_EQ(ptrFirst.use_count(), 1);

    // The debug page's colour row drives the LEDs of the object lent.
    auto ptrSecond = std::make_shared<CQuarna_hardware>();
    ASSERT_TRUE(ptrSecond->Init());
    Settings(ptrSecond);
    EXPECT_EQ(GetSettingsHardware(), ptrSecond);
    EXPECT_NE(DebugColorRow().GetIntensitySpin(), nullptr);
    m_settings.reset();

    // Remote mode has no LED object.
    Settings(nullptr);
    EXPECT_EQ(GetSettingsHardware(), nullptr);
    EXPECT_EQ(DebugColorRow().GetIntensitySpin(), nullptr);
}

TEST_F(Navigators, HomePageJumpsAreCarriedOut)
{
    struct Case {
        const char* pszPicture;
        const char* pszShown;
        const char* pszTitle;
    };
    const Case cases[] = {
        {"Home_Missions", "Navigator::CQuarna_MissionsWidget", "Missions"},
        {"Home_Settings", "page of 15 rows", "Settings"},
        {"Home_Logs", "Navigator::CLoggerWidget", "Logs"},
        {"Home_Peering", "Navigator::CQuarna_PeeringWidget", "Peering"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszPicture);
        CQuarnaMusic_Settings_NavigatorWidget& navigator = Settings();
        auto* pButton = navigator.GetCurrentWidget()->findChild<QPushButton*>(QString::fromLatin1(c.pszPicture));
        ASSERT_NE(pButton, nullptr);
        QTest::mouseClick(pButton, Qt::LeftButton);
        Deliver();
        EXPECT_EQ(Shown(navigator), c.pszShown);
        EXPECT_EQ(navigator.GetStatusBar()->Title(), QString::fromLatin1(c.pszTitle));
        EXPECT_TRUE(navigator.GetBackStack().isEmpty());
        m_settings.reset();
        qApp->setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());
    }
}

TEST_F(Navigators, PresetsPageIsBuiltAnewWhenThePresetsAreRepublished)
{
    m_link->SetConfigFixture(CRecordingDeviceLink::ParseDocument(
        R"({"_oem_ui_process_engine":{"presets":[{"id":0,"empty":true},{"id":1,"empty":true}]}})"));
    qApp->setStyleSheet(g_pDefs->GetSettingsApplicationStyleSheet());
    CQuarnaMusic_Settings_NavigatorWidget& navigator = Settings();
    navigator.slotJump(CWidgetInfo(QStringLiteral("_SettingsPresets"), QStringLiteral("Presets")));
    QPointer<CWidgetBase> pFirst = navigator.GetCurrentWidget();
    ASSERT_FALSE(pFirst.isNull());

    m_link->SetConfigFixture(CRecordingDeviceLink::ParseDocument(
        R"({"_oem_ui_process_engine":{"presets":[{"id":0,"empty":false,"name":"A"}]}})"));
    m_link->Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalSet,
                 CRecordingDeviceLink::ParseDocument(
                     R"({"path":"$._oem_ui_process_engine.presets","value":[{"id":0,"empty":false,"name":"A"}]})"));
    Deliver();
    Deliver();
    EXPECT_TRUE(pFirst.isNull());
    auto* pPage = qobject_cast<Navigator::SettingsRows::CSettingsRowsWidget_Impl*>(navigator.GetCurrentWidget());
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(navigator.GetCurrentInfo().m_qsClassName, QStringLiteral("_SettingsPresets"));
    // The config name, the title and the one preset of the new array.
    EXPECT_EQ(pPage->GetRows().size(), 3);
}

// The settings side closes under the settings sheet and the standard side
// comes back under the standard one: no widget may be left holding on to the
// style the sheets replaced.
TEST_F(Navigators, SettingsSideClosesCleanlyAfterTheSheetSwitch)
{
    CQuarnaMusic_Settings_NavigatorWidget& navigator = Settings(std::make_shared<CQuarna_hardware>());
    QTest::mouseClick(navigator.GetCurrentWidget()->findChild<QPushButton*>(QStringLiteral("Home_Settings")),
                      Qt::LeftButton);
    Deliver();
    EXPECT_EQ(qApp->styleSheet(), g_pDefs->GetSettingsApplicationStyleSheet());
    navigator.grab();
    m_settings.reset();

    qApp->setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());
    CQuarnaMusic_NavigatorWidget& music = Music();
    QCoreApplication::processEvents();
    EXPECT_FALSE(music.grab().isNull());

    // And the way in again, home page first.
    Settings();
    QCoreApplication::processEvents();
    EXPECT_EQ(qApp->styleSheet(), g_pDefs->GetStandardApplicationStyleSheet());
    EXPECT_FALSE(m_settings->grab().isNull());
}

} // namespace
