// The music mission's window on the recording device link with its real
// navigators: the trigger map with the GPIO input, the monitor screen first,
// the long home press into the settings navigator's home page and the short
// one back.

#include "QuarnaMusic_MainWindow.h"

#include "CQuarnaMusic_NavigatorWidget.h"

#include "actuators/CQuarna_Trigger.h"
#include "shell/CNavigatorWidgetBase.h"
#include "shell/CQuarna_Defs.h"
#include "widgets/CLoadingPopUpWidget.h"
#include "widgets/CRotaryButtonWidget.h"

#include "CRecordingDeviceLink.h"
#include "Shots.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using quarna_test::CRecordingDeviceLink;

class CTestMusicWindow : public QuarnaMusic_MainWindow {
public:
    std::shared_ptr<CRecordingDeviceLink> m_ptrLink;

protected:
    DeviceIPC CreateLocalDeviceLink() override
    {
        m_ptrLink = std::make_shared<CRecordingDeviceLink>();
        m_ptrLink->SetConfigFixture(CRecordingDeviceLink::ParseDocument(R"({"identity":{"quarna_mission":3}})"));
        return m_ptrLink;
    }
};

void SendKey(QWidget* pTarget, QEvent::Type type, int iKey)
{
    QKeyEvent event(type, iKey, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &event);
}

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class MusicMainWindowTest : public testing::Test {
protected:
    MusicMainWindowTest()
    {
        EXPECT_TRUE(m_Window.Start(QString()));
        Settle();
    }
    ~MusicMainWindowTest() override { qApp->setStyleSheet(QString()); }

    CTestMusicWindow m_Window;
};

TEST_F(MusicMainWindowTest, StartsOnTheMonitorWithTheKeysAndTheGPIOInput)
{
    ASSERT_TRUE(m_Window.IsInitialized());
    EXPECT_EQ(m_Window.windowTitle(), QStringLiteral("QUARNA+MUSIC Emulator"));
    EXPECT_EQ(m_Window.GetTriggers().keys(), (QList<int>{1, 2, 3, 4, 5, 6, 200}));
    CQuarna_Trigger* pGPIO = m_Window.GetTriggers().value(200);
    ASSERT_TRUE(pGPIO);
    EXPECT_EQ(pGPIO->type(), 2);
    SendKey(&m_Window, QEvent::KeyPress, Qt::Key_F11);
    EXPECT_TRUE(pGPIO->IsPressed());
    SendKey(&m_Window, QEvent::KeyRelease, Qt::Key_F11);
    EXPECT_FALSE(pGPIO->IsPressed());

    auto* pNavigator = qobject_cast<Navigator::CQuarnaMusic_NavigatorWidget*>(m_Window.GetStandardNavigator());
    ASSERT_TRUE(pNavigator);
    EXPECT_EQ(pNavigator->GetCurrentInfo().m_qsClassName, QStringLiteral("CMusic_MonitorWidget"));
    // The screens reach the window's own trigger map.
    const QMap<int, CQuarna_Trigger*>* pTriggers = nullptr;
    pNavigator->slotlGetQuarnaTriggers(&pTriggers);
    EXPECT_EQ(pTriggers, &m_Window.GetTriggers());
    quarna_test::SaveShot(&m_Window, QStringLiteral("musicwindow_monitor"));
}

TEST_F(MusicMainWindowTest, LongHomePressOpensTheSettingsHomeAndAShortOneReturnsToTheMonitor)
{
    CQuarna_Trigger* pHome = m_Window.GetHomeTrigger();
    ASSERT_TRUE(pHome);
    SendKey(&m_Window, QEvent::KeyPress, Qt::Key_F1);
    ASSERT_TRUE(QMetaObject::invokeMethod(pHome, "slotTimeout"));
    SendKey(&m_Window, QEvent::KeyRelease, Qt::Key_F1);
    Settle();

    EXPECT_FALSE(m_Window.GetStandardNavigator());
    Navigator::CNavigatorWidgetBase* pSettings = m_Window.GetSettingsNavigator();
    ASSERT_TRUE(pSettings);
    ASSERT_TRUE(pSettings->GetCurrentWidget());
    EXPECT_EQ(pSettings->GetCurrentInfo().m_qsName, QStringLiteral("Home"));
    EXPECT_EQ(pHome->GetBackgroundColor(), CTriggerColor(Qt::yellow));
    EXPECT_TRUE(m_Window.GetRotaryButtonWidget()->GetState().m_main.m_bOverlay);
    quarna_test::SaveShot(&m_Window, QStringLiteral("musicwindow_settings_home"));

    m_Window.m_ptrLink->ClearRecords();
    SendKey(&m_Window, QEvent::KeyPress, Qt::Key_F1);
    SendKey(&m_Window, QEvent::KeyRelease, Qt::Key_F1);
    EXPECT_EQ(m_Window.m_ptrLink->Commands(), std::vector<std::string>{"save"});
    EXPECT_TRUE(m_Window.findChild<UI_Components::CLoadingPopUpWidget*>());
    Settle();
    EXPECT_FALSE(m_Window.findChild<UI_Components::CLoadingPopUpWidget*>());
    ASSERT_TRUE(m_Window.GetStandardNavigator());
    EXPECT_EQ(m_Window.GetStandardNavigator()->GetCurrentInfo().m_qsClassName, QStringLiteral("CMusic_MonitorWidget"));
    EXPECT_EQ(qApp->styleSheet(), g_pDefs->GetStandardApplicationStyleSheet());
    EXPECT_FALSE(m_Window.GetRotaryButtonWidget()->GetState().m_main.m_bOverlay);
}

} // namespace
