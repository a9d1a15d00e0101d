// The music mission's window on the recording device link with its real
// navigators: the trigger map with the GPIO input, the monitor screen first,
// the long home press into the settings navigator's home page and the short
// one back; the on-screen key faces in every look the engine gives them.

#include "QuarnaMusic_MainWindow.h"

#include "CQuarnaMusic_NavigatorWidget.h"

#include "actuators/CQuarna_Trigger.h"
#include "engine/CQuarnaMusic_Engine.h"
#include "shell/CNavigatorWidgetBase.h"
#include "shell/CQuarna_Defs.h"
#include "widgets/CLoadingPopUpWidget.h"
#include "widgets/CQuarna_TriggerPushButton.h"
#include "widgets/CRotaryButtonWidget.h"

#include "CMainWindowStartup.h"
#include "CRecordingDeviceLink.h"
#include "Shots.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using quarna_test::CRecordingDeviceLink;

class CTestMusicWindow : public QuarnaMusic_MainWindow {
public:
    std::shared_ptr<CRecordingDeviceLink> m_ptrLink;
    using QuarnaMusic_MainWindow::GetEngineStartup;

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

// The largest difference of one colour channel.
int Distance(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// The pixels of the square of half-side 14 around a point that are within
// 8 of a colour.
int CountNear(const QImage& image, const QPoint& centre, const QColor& color)
{
    int count = 0;
    for (int y = centre.y() - 14; y <= centre.y() + 14; ++y) {
        for (int x = centre.x() - 14; x <= centre.x() + 14; ++x) {
            if (Distance(image.pixelColor(x, y), color) <= 8)
                ++count;
        }
    }
    return count;
}

class KeyFacesTest : public MusicMainWindowTest {
protected:
    void Change(const std::string& rel, const std::string& json)
    {
        const SharedJsonDocument value = CRecordingDeviceLink::ParseDocument(json);
        ASSERT_TRUE(value);
        m_Window.GetEngineStartup()->GetEngine()->SetValue(false, "$._oem_ui_process_engine." + rel, *value, true);
    }
    void Bus(int id, const std::string& json)
    {
        Change("music.mixer.busses[?(@.id==" + std::to_string(id) + ")][0]", json);
    }
    void Show(int id) { Change("onboard_pages.Music_MonitorWidget", R"({"send_id":)" + std::to_string(id) + "}"); }

    QImage Face(int key)
    {
        auto* pButton = m_Window.findChild<CQuarna_TriggerPushButton*>(QStringLiteral("K%1").arg(key));
        EXPECT_TRUE(pButton);
        return pButton ? pButton->grab().toImage() : QImage();
    }

    // Keys 1-4: the key's colour shows through the pictogram (the cabinet's
    // side, an ear cup), and the letter or number, painted in that colour at
    // its offset, stands out from the dark plate around it.
    void ExpectBusFace(int key, const QColor& expected)
    {
        SCOPED_TRACE("key " + std::to_string(key));
        const QImage face = Face(key);
        ASSERT_EQ(face.size(), QSize(112, 112));
        EXPECT_EQ(QColor(m_Window.GetTriggers().value(key)->GetBackgroundColor().GetName()), expected);
        const QColor plate = face.pixelColor(4, 4);
        EXPECT_LT(plate.lightness(), 64);
        EXPECT_GE(Distance(plate, expected), 32) << "key colour " << expected.name().toStdString();
        EXPECT_EQ(face.pixelColor(key <= 2 ? QPoint(18, 56) : QPoint(21, 72)), expected);
        const QPoint text = key <= 2 ? QPoint(56, 65) : QPoint(56, 72);
        EXPECT_GE(CountNear(face, text, expected), 40) << "the letter or number";
        EXPECT_GE(CountNear(face, text, plate), 200) << "the plate around it";
    }

    // Keys 5 and 6: a white pictogram on the key's colour.
    void ExpectWhiteFace(int key, const QColor& expected)
    {
        SCOPED_TRACE("key " + std::to_string(key));
        const QImage face = Face(key);
        ASSERT_EQ(face.size(), QSize(112, 112));
        EXPECT_EQ(face.pixelColor(4, 4), expected);
        EXPECT_GE(CountNear(face, QPoint(56, 56), Qt::white), 100);
    }
};

TEST_F(KeyFacesTest, EveryLookShowsThePictogramAndTheLetterOnThePlate)
{
    // Busses 2 to 5 on keys 1 to 4; every other bus off the keys.
    for (int id = 0; id < 12; ++id) {
        const int output = id >= 2 && id <= 5 ? 2 * (id - 2) : -1;
        Bus(id, R"({"left_output_id":)" + std::to_string(output) +
                    R"(,"right_output_id":-1,"color":"#000000","mute":false,"talking_to_cue":false})");
    }
    const QColor grey(80, 80, 80);

    // Another bus shown: the plain busses grey, K3 and K4 told apart by
    // their numbers, K1 and K2 by their letters.
    Show(40);
    for (int key = 1; key <= 4; ++key)
        ExpectBusFace(key, grey);
    EXPECT_NE(Face(3), Face(4));
    EXPECT_NE(Face(1), Face(2));
    ExpectWhiteFace(5, grey);
    ExpectWhiteFace(6, grey);
    quarna_test::SaveShot(&m_Window, QStringLiteral("musicwindow_key_faces_grey"));

    // The shown bus white; muted (192, 0, 0) with the mute key red.
    for (int id = 2; id <= 5; ++id) {
        Show(id);
        ExpectBusFace(id - 1, Qt::white);
        Bus(id, R"({"mute":true})");
        ExpectBusFace(id - 1, QColor(192, 0, 0));
        ExpectWhiteFace(6, QColor(255, 0, 0));
        Bus(id, R"({"mute":false})");
    }

    // Coloured busses at five eighths.
    Show(40);
    for (int id = 2; id <= 5; ++id)
        Bus(id, R"({"color":"#5ec9c1"})");
    for (int key = 1; key <= 4; ++key)
        ExpectBusFace(key, QColor(94 * 5 / 8, 201 * 5 / 8, 193 * 5 / 8));

    // No bus on any key: black.
    for (int id = 2; id <= 5; ++id)
        Bus(id, R"({"left_output_id":-1})");
    for (int key = 1; key <= 4; ++key)
        ExpectBusFace(key, Qt::black);

    // Talk toggles on a press.
    m_Window.GetTriggers().value(5)->slotKeyPressed();
    m_Window.GetTriggers().value(5)->slotKeyReleased();
    ExpectWhiteFace(5, QColor(64, 64, 255));
    quarna_test::SaveShot(&m_Window, QStringLiteral("musicwindow_key_faces_talk"));
}

} // namespace
