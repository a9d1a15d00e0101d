// The common main window on the recording device link, with two probe
// navigators: the start-up order and its stop on failure, the window without
// and with the device picture (and the choices lists kept on its screen
// area), the keys and the wheel through the
// application's event filter, the home key's short and long press with the
// switches between the two looks, the modal pop-ups closed one per pass, and
// the WebApp button.

#include "Quarna_MainWindow.h"

#include "CKeyRepeatPairing.h"
#include "CMainWindowStartup.h"

#include "actuators/CQuarna_Trigger.h"
#include "engine/CControlValueInfo.h"
#include "engine/CRotaryConfig.h"
#include "shell/CNavigatorWidgetBase.h"
#include "shell/CStatusBarWidget.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Defs.h"
#include "shell/CTemplateWidget.h"
#include "widgets/CChoicesSelectorPopup.h"
#include "widgets/CLoadingPopUpWidget.h"
#include "widgets/CMultiChoiceWidget.h"
#include "widgets/CQuarna_TriggerPushButton.h"
#include "widgets/CRotaryButtonWidget.h"

#include "CRecordingDeviceLink.h"
#ifdef QUARNA_HAVE_XTEST
#include "CXKeySender.h"
#endif
#include "MappedGlDrivers.h"
#include "Shots.h"
#include "StdoutCapture.h"
#include "TestEnvironment.h"

#include "json/Json.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <boost/system/system_error.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Navigator::CNavigatorWidgetBase;
using quarna_test::CRecordingDeviceLink;

// A navigator whose home is the template screen and whose home-key "next"
// is a second template screen.
class CProbeNavigator : public CNavigatorWidgetBase {
public:
    CProbeNavigator(CWidgetBase::DeviceIPC ptrLink, CWidgetBase::Logger ptrLogger, QWidget* parent,
                    const QString& qsHome)
        : CNavigatorWidgetBase(std::move(ptrLink), std::move(ptrLogger), parent), m_qsHome(qsHome)
    {
    }

protected:
    void RegisterWidgets() override
    {
        RegisterWidget(QStringLiteral("CTemplateWidget"), &Navigator::CreateWidget<Navigator::CTemplateWidget>);
    }
    CWidgetInfo GetHomeWidgetInfo() override { return CWidgetInfo(QStringLiteral("CTemplateWidget"), m_qsHome); }
    bool IsHistoryEnabled() override { return false; }

private:
    QString m_qsHome;
};

// The hooks a mission fills, on the recording link; options change one
// thing each.
struct WindowOptions {
    bool bLinkStarts = true;
    // K2 answers K1's id.
    bool bDuplicateKeyId = false;
    // GetHostName throws as the system call does when it fails.
    bool bHostNameFails = false;
};

class CTestLink : public CRecordingDeviceLink {
public:
    explicit CTestLink(bool bStarts) : m_bStarts(bStarts) {}
    bool Start() override { return CRecordingDeviceLink::Start() && m_bStarts; }

private:
    const bool m_bStarts;
};

class CTestWindow : public Quarna_MainWindow {
public:
    explicit CTestWindow(WindowOptions options = {}) : m_Options(options) {}

    std::shared_ptr<CTestLink> m_ptrLink;
    int m_nStandardCreated = 0;
    int m_nSettingsCreated = 0;

protected:
    QString GetMissionName() override { return QStringLiteral("QUARNA+TEST"); }
    int GetMissionId() override { return 3; }
    void CreateDefs() override { Quarna_Defs::CreateDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>()); }
    bool CanGotoStandardNavigator() override { return true; }
    CNavigatorWidgetBase* CreateStandardNavigator() override
    {
        ++m_nStandardCreated;
        return new CProbeNavigator(GetDeviceLink(), GetLogger(), this, QStringLiteral("Standard"));
    }
    bool CanGotoSettingsNavigator() override { return true; }
    CNavigatorWidgetBase* CreateSettingsNavigator() override
    {
        ++m_nSettingsCreated;
        return new CProbeNavigator(GetDeviceLink(), GetLogger(), this, QStringLiteral("Home"));
    }
    int GetTriggerIdK0() override { return 0; }
    int GetTriggerIdK1() override { return 1; }
    int GetTriggerIdK2() override { return m_Options.bDuplicateKeyId ? 1 : 2; }
    int GetTriggerIdK3() override { return 3; }
    int GetTriggerIdK4() override { return 4; }
    int GetTriggerIdK5() override { return 5; }
    int GetTriggerIdK6() override { return 6; }

    DeviceIPC CreateLocalDeviceLink() override
    {
        m_ptrLink = std::make_shared<CTestLink>(m_Options.bLinkStarts);
        m_ptrLink->SetConfigFixture(CRecordingDeviceLink::ParseDocument(R"({"t":{"gain":50}})"));
        return m_ptrLink;
    }
    std::string GetHostName() override
    {
        if (m_Options.bHostNameFails)
            throw boost::system::system_error(boost::system::errc::make_error_code(boost::system::errc::io_error));
        return "studio";
    }

private:
    WindowOptions m_Options;
};

// Receives what the desktop services would open in a browser.
class CUrlRecorder : public QObject {
    Q_OBJECT

public:
    std::vector<QUrl> m_Urls;

public slots:
    void open(const QUrl& url) { m_Urls.push_back(url); }
};

// Counts the key events that reach it past the application's filter.
class CKeyTarget : public QWidget {
public:
    int m_nPresses = 0;
    int m_nReleases = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++m_nPresses; }
    void keyReleaseEvent(QKeyEvent*) override { ++m_nReleases; }
};

// A trigger's key signals as lines "pressed", "long", "released true".
class CKeyLines : public QObject {
public:
    explicit CKeyLines(CQuarna_Trigger* pTrigger)
    {
        connect(pTrigger, &CQuarna_Trigger::signalKeyPressed, this, [this](int) { m_Lines.push_back("pressed"); });
        connect(pTrigger, &CQuarna_Trigger::signalKeyLongPressed, this, [this](int) { m_Lines.push_back("long"); });
        connect(pTrigger, &CQuarna_Trigger::signalKeyReleased, this,
                [this](int, bool bLong) { m_Lines.push_back(bLong ? "released true" : "released false"); });
    }

    std::vector<std::string> m_Lines;
};

// Counts the presses of F1 that the application receives, repeats included,
// and the releases not flagged as repeats.
class CF1Counter : public QObject {
public:
    int m_nPresses = 0;
    int m_nUnflaggedReleases = 0;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        // A key event passes the filters once for the window and again for
        // each widget it is delivered to: only the window counts.
        if (!pWatched->isWindowType() || (pEvent->type() != QEvent::KeyPress && pEvent->type() != QEvent::KeyRelease))
            return false;
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->key() != Qt::Key_F1)
            return false;
        if (pEvent->type() == QEvent::KeyPress)
            ++m_nPresses;
        else if (!pKey->isAutoRepeat())
            ++m_nUnflaggedReleases;
        return false;
    }
};

bool SendKey(QWidget* pTarget, QEvent::Type type, int iKey, bool bAutoRepeat = false, unsigned long ulTimestamp = 0)
{
    QKeyEvent event(type, iKey, Qt::NoModifier, QString(), bAutoRepeat);
    event.setTimestamp(ulTimestamp);
    QApplication::sendEvent(pTarget, &event);
    return event.isAccepted();
}

void SendWheel(QWidget* pTarget, int iDelta)
{
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, iDelta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(pTarget, &event);
}

class MainWindowTest : public testing::Test {
protected:
    ~MainWindowTest() override
    {
        m_ptrWindow.reset();
        qApp->setStyleSheet(QString());
    }

    // Starts the window in local mode and runs the posted initialisation.
    CTestWindow& StartWindow(WindowOptions options = {})
    {
        m_ptrWindow = std::make_unique<CTestWindow>(options);
        EXPECT_TRUE(m_ptrWindow->Start(QString()));
        QTest::qWait(0);
        QCoreApplication::processEvents();
        return *m_ptrWindow;
    }

    // Lets the queued steps of a navigator switch run.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    static QString CurrentName(CNavigatorWidgetBase* pNavigator)
    {
        return pNavigator ? pNavigator->GetCurrentInfo().m_qsName : QString();
    }

    // A 20-entry list opened from a button at the top of the current screen
    // and from one whose bottom lies 20 px above the screen's lies on the
    // screen area each time.
    static void ExpectListsOnTheScreen(CTestWindow& window)
    {
        using UI_Components::CMultiChoiceWidget;
        ASSERT_TRUE(window.GetStandardNavigator());
        QWidget* pScreen = window.GetStandardNavigator()->GetCurrentWidget();
        ASSERT_TRUE(pScreen);
        CMultiChoiceWidget::Items items;
        for (int i = 0; i < 20; ++i)
            items.push_back(UI_Components::CMultiChoiceWidget_Item(QStringLiteral("Entry %1").arg(i),
                                                                   QStringLiteral("E%1").arg(i), i));
        const int iScreenTop = pScreen->mapTo(&window, QPoint(0, 0)).y() - window.ScreenArea().top();
        for (int iTop : {iScreenTop, 400}) {
            SCOPED_TRACE(iTop);
            CMultiChoiceWidget button(1, items, QString(), pScreen);
            button.setGeometry(10, iTop - iScreenTop, 200, 60);
            button.show();
            QTest::mouseClick(&button, Qt::LeftButton);
            QPointer<UI_Components::CChoicesSelectorPopup> pPopup = button.GetPopup();
            ASSERT_TRUE(pPopup);
            const QRect rcList(pPopup->mapTo(&window, pPopup->GetListRect().topLeft()),
                               pPopup->GetListRect().size());
            EXPECT_TRUE(window.ScreenArea().contains(rcList)) << "list at " << rcList.x() << "," << rcList.y()
                                                              << " " << rcList.width() << "x" << rcList.height();
            EXPECT_GE(rcList.height(), 3 * 60);
            delete pPopup;
        }
    }

    std::unique_ptr<CTestWindow> m_ptrWindow;
};

TEST_F(MainWindowTest, WithoutThePictureTheWindowIsDarkWithKeyButtonsAndTheScreenAreaAtTwenty)
{
    CTestWindow& window = StartWindow();

    EXPECT_EQ(window.size(), QSize(844, 652));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("QUARNA+TEST Emulator"));
    EXPECT_EQ(window.objectName(), QStringLiteral("Quarna_MainWindow"));
    ASSERT_TRUE(window.centralWidget());
    EXPECT_EQ(window.centralWidget()->objectName(), QStringLiteral("Main"));
    // A frame with a close button only (Qt adds the title and menu hints
    // that the close button needs).
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(QApplication::style()->pixelMetric(QStyle::PM_TextCursorWidth), 2);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_UnderlineShortcut), 0);

    ASSERT_TRUE(window.IsInitialized());
    EXPECT_EQ(window.m_ptrLink->ReadyCount(), 1);
    EXPECT_EQ(window.GetTriggers().keys(), (QList<int>{1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(window.GetHomeTrigger());
    EXPECT_EQ(window.GetHomeTrigger()->objectName(), QStringLiteral("K0"));

    // K0-K6 in a row below the screen area.
    const QList<CQuarna_TriggerPushButton*> keys = window.findChildren<CQuarna_TriggerPushButton*>();
    std::vector<QRect> geometries;
    for (const CQuarna_TriggerPushButton* pKey : keys)
        geometries.push_back(pKey->geometry());
    std::sort(geometries.begin(), geometries.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    std::vector<QRect> expected;
    for (int x : {20, 142, 254, 366, 478, 600, 712})
        expected.emplace_back(x, 520, 112, 112);
    EXPECT_EQ(geometries, expected);
    auto* pWebApp = window.findChild<QPushButton*>(QStringLiteral("WebApp"));
    ASSERT_TRUE(pWebApp);
    EXPECT_EQ(pWebApp->geometry(), QRect(600, 744, 112, 112));

    ASSERT_TRUE(window.GetRotaryButtonWidget());
    EXPECT_EQ(window.GetRotaryButtonWidget()->geometry(), QRect(20, 20, 800, 480));
    EXPECT_EQ(window.GetRotaryButtonWidget()->GetOverlayRect(), QRect(30, 90, 740, 300));
    EXPECT_FALSE(window.GetRotaryButtonWidget()->isVisible());
    ASSERT_TRUE(window.GetFirmwareUpdateWidget());
    EXPECT_EQ(window.GetFirmwareUpdateWidget()->geometry(), QRect(50, 160, 740, 200));

    // The start-up ends as a short home press: the standard look.
    ASSERT_TRUE(window.GetStandardNavigator());
    EXPECT_FALSE(window.GetSettingsNavigator());
    EXPECT_EQ(window.GetStandardNavigator()->geometry(), QRect(20, 20, 800, 480));
    EXPECT_TRUE(window.GetStandardNavigator()->isVisible());
    EXPECT_EQ(CurrentName(window.GetStandardNavigator()), QStringLiteral("Standard"));
    EXPECT_EQ(qApp->styleSheet(), g_pDefs->GetStandardApplicationStyleSheet());
    EXPECT_EQ(window.GetHomeTrigger()->GetBackgroundColor(), CTriggerColor(240, 240, 240));
    EXPECT_EQ(window.GetHomeTrigger()->GetTextColor(), CTriggerColor(Qt::white));

    const QImage image = window.grab().toImage();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(16, 16, 16));
    EXPECT_EQ(image.pixelColor(830, 510), QColor(16, 16, 16));
    quarna_test::SaveShot(&window, QStringLiteral("mainwindow_local"));

    ExpectListsOnTheScreen(window);
}

TEST_F(MainWindowTest, WithThePictureTheWindowTakesItsSizeAndDrawsTheWheelArrows)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage device(1200, 900, QImage::Format_RGB32);
    device.fill(QColor(90, 90, 90));
    QImage arrow(40, 40, QImage::Format_RGB32);
    arrow.fill(Qt::green);
    ASSERT_TRUE(device.save(folder.filePath(QStringLiteral("QuarnaDevice.png"))));
    ASSERT_TRUE(arrow.save(folder.filePath(QStringLiteral("ArrowDestro.png"))));
    arrow.fill(Qt::red);
    ASSERT_TRUE(arrow.save(folder.filePath(QStringLiteral("ArrowSinistro.png"))));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    CTestWindow& window = StartWindow();
    QDir::setCurrent(previous);

    EXPECT_EQ(window.size(), QSize(1200, 900));
    EXPECT_EQ(window.ScreenArea(), QRect(112, 409, 800, 480));
    EXPECT_EQ(window.GetRotaryButtonWidget()->geometry(), QRect(112, 409, 800, 480));
    EXPECT_EQ(window.GetStandardNavigator()->geometry(), QRect(112, 409, 800, 480));
    EXPECT_EQ(window.GetFirmwareUpdateWidget()->geometry(), QRect(50, 160, 740, 200));
    EXPECT_TRUE(window.findChildren<CQuarna_TriggerPushButton*>().isEmpty());
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("WebApp")));

    EXPECT_EQ(window.grab().toImage().pixelColor(1050, 570), QColor(90, 90, 90));
    SendWheel(&window, 120);
    EXPECT_EQ(window.grab().toImage().pixelColor(1050, 570), QColor(Qt::green));
    SendWheel(&window, -120);
    EXPECT_EQ(window.grab().toImage().pixelColor(1050, 570), QColor(Qt::red));
    QMetaObject::invokeMethod(window.GetWheelStopTimer(), "timeout");
    EXPECT_EQ(window.grab().toImage().pixelColor(1050, 570), QColor(90, 90, 90));

    ExpectListsOnTheScreen(window);
}

TEST_F(MainWindowTest, ALinkThatDoesNotStartStopsTheStartUpBeforeTheKeys)
{
    quarna_test::StdoutCapture capture;
    CTestWindow& window = StartWindow({false});
    const std::string trace = capture.Text();

    EXPECT_NE(trace.find("Unable to create/init m_ptrQvenDeviceIPC"), std::string::npos);
    EXPECT_FALSE(window.IsInitialized());
    EXPECT_FALSE(window.GetHomeTrigger());
    EXPECT_TRUE(window.GetTriggers().isEmpty());
    EXPECT_FALSE(window.GetStandardNavigator());
    EXPECT_TRUE(window.isVisible());
    // No event filter: F1 reaches the widget that has the focus.
    CKeyTarget target;
    SendKey(&target, QEvent::KeyPress, Qt::Key_F1);
    EXPECT_EQ(target.m_nPresses, 1);
}

TEST_F(MainWindowTest, TwoKeysWithOneIdStopTheStartUp)
{
    quarna_test::StdoutCapture capture;
    CTestWindow& window = StartWindow({true, true});
    EXPECT_NE(capture.Text().find("Unable to create Quarna Triggers"), std::string::npos);
    EXPECT_EQ(window.GetTriggers().size(), 5);
    EXPECT_FALSE(window.IsInitialized());
    EXPECT_FALSE(window.GetStandardNavigator());
    EXPECT_EQ(window.m_ptrLink->ReadyCount(), 0);
}

TEST_F(MainWindowTest, LongHomePressOpensTheSettingsLookAndAShortOneBringsTheStandardLookBack)
{
    CTestWindow& window = StartWindow();
    CQuarna_Trigger* pHome = window.GetHomeTrigger();
    ASSERT_TRUE(pHome);

    // Pressed: the light face; the long press opens the settings look.
    SendKey(&window, QEvent::KeyPress, Qt::Key_F1);
    EXPECT_TRUE(pHome->IsPressed());
    EXPECT_EQ(pHome->GetTextColor(), CTriggerColor(Qt::black));
    ASSERT_TRUE(QMetaObject::invokeMethod(pHome, "slotTimeout"));
    EXPECT_FALSE(window.GetStandardNavigator());
    ASSERT_TRUE(window.GetSettingsNavigator());
    EXPECT_EQ(window.GetSettingsNavigator()->geometry(), QRect(20, 20, 800, 480));
    EXPECT_EQ(CurrentName(window.GetSettingsNavigator()), QStringLiteral("Home"));
    EXPECT_EQ(pHome->GetBackgroundColor(), CTriggerColor(Qt::yellow));
    EXPECT_EQ(pHome->GetTextColor(), CTriggerColor(Qt::black));
    const Navigator::CRotaryState state = window.GetRotaryButtonWidget()->GetState();
    EXPECT_TRUE(state.m_main.m_bOverlay);

    // The release that ends the long press changes nothing.
    SendKey(&window, QEvent::KeyRelease, Qt::Key_F1);
    Settle();
    EXPECT_TRUE(window.GetSettingsNavigator());
    EXPECT_EQ(window.m_nSettingsCreated, 1);
    EXPECT_TRUE(window.m_ptrLink->Commands().empty());

    // A short press goes back: "save", the loading pop-up until the
    // standard look is built one pass later.
    SendKey(&window, QEvent::KeyPress, Qt::Key_F1);
    SendKey(&window, QEvent::KeyRelease, Qt::Key_F1);
    EXPECT_FALSE(window.GetSettingsNavigator());
    EXPECT_EQ(window.m_ptrLink->Commands(), std::vector<std::string>{"save"});
    auto* pLoading = window.findChild<UI_Components::CLoadingPopUpWidget*>();
    ASSERT_TRUE(pLoading);
    EXPECT_EQ(pLoading->geometry(), QRect(422 - 266, 326 - 80, 533, 160));
    EXPECT_FALSE(window.GetStandardNavigator());
    Settle();
    EXPECT_FALSE(window.findChild<UI_Components::CLoadingPopUpWidget*>());
    ASSERT_TRUE(window.GetStandardNavigator());
    EXPECT_EQ(CurrentName(window.GetStandardNavigator()), QStringLiteral("Standard"));
    EXPECT_EQ(qApp->styleSheet(), g_pDefs->GetStandardApplicationStyleSheet());
    EXPECT_FALSE(window.GetRotaryButtonWidget()->GetState().m_main.m_bOverlay);
    EXPECT_EQ(pHome->GetBackgroundColor(), CTriggerColor(240, 240, 240));
    EXPECT_EQ(pHome->GetTextColor(), CTriggerColor(Qt::white));
}

// F1 as the X platform delivers it. Held with auto-repeat on, the key comes
// as release and press pairs with one timestamp; a pair whose press was not
// yet queued when its release was read is not flagged as a repeat.
TEST_F(MainWindowTest, HoldingTheHomeKeyLastsThroughRepeatPairsTheSystemDoesNotFlag)
{
    struct Step {
        char kind; // P press, R release, L the long-press time passes, T the pairing moment passes
        unsigned long ulTimestamp;
        bool bFlagged;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> lines;
        bool bSettings;
    };
    const std::vector<std::string> longPress = {"pressed", "long", "released true"};
    const Case cases[] = {
        {"auto-repeat on, unflagged pairs before and after the long press",
         {{'P', 1000, false}, {'R', 1660, true},  {'P', 1660, true},  {'R', 1700, false}, {'P', 1700, false},
          {'R', 1740, false}, {'P', 1740, false}, {'L', 0, false},    {'R', 1780, true},  {'P', 1780, true},
          {'R', 1820, false}, {'P', 1820, false}, {'R', 2500, false}, {'T', 0, false}},
         longPress,
         true},
        {"auto-repeat off", {{'P', 1000, false}, {'L', 0, false}, {'R', 2500, false}, {'T', 0, false}}, longPress,
         true},
        {"a short press acts once its release is known to be real",
         {{'P', 1000, false}, {'R', 1100, false}, {'T', 0, false}},
         {"pressed", "released false"},
         false},
        // A new press that is no repeat lets the held release go first.
        {"two quick presses",
         {{'P', 1000, false}, {'R', 1100, false}, {'P', 1150, false}, {'R', 1250, false}, {'T', 0, false}},
         {"pressed", "released false", "pressed", "released false"},
         false},
        {"events without a timestamp cannot pair: the release acts at once",
         {{'P', 0, false}, {'R', 0, false}},
         {"pressed", "released false"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestWindow& window = StartWindow();
        CQuarna_Trigger* pHome = window.GetHomeTrigger();
        ASSERT_TRUE(pHome);
        CKeyLines lines(pHome);

        for (const Step& step : c.steps) {
            switch (step.kind) {
            case 'P':
            case 'R':
                SendKey(&window, step.kind == 'P' ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_F1, step.bFlagged,
                        step.ulTimestamp);
                break;
            case 'L':
                // The long press comes only while the key is still held.
                ASSERT_TRUE(pHome->IsPressed());
                ASSERT_TRUE(QMetaObject::invokeMethod(pHome, "slotTimeout"));
                break;
            default:
                window.GetHomeKeyPairing()->slotTimeout();
                break;
            }
        }
        Settle();
        EXPECT_EQ(lines.m_Lines, c.lines);
        EXPECT_FALSE(pHome->IsPressed());
        EXPECT_FALSE(window.GetHomeKeyPairing()->IsHolding());
        EXPECT_EQ(window.GetSettingsNavigator() != nullptr, c.bSettings);
    }
}

// F1 held on a real X server (the test app_mainwindow_xvfb runs this under
// xvfb-run), with the server's auto-repeat on, fast so that many repeat
// pairs come while the key is held, and off.
TEST_F(MainWindowTest, HoldingTheHomeKeyOnAnXDisplayOpensTheSettingsLook)
{
#ifndef QUARNA_HAVE_XTEST
    GTEST_SKIP() << "built without the XTest library";
#else
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X platform";
    for (const bool bAutoRepeat : {true, false}) {
        SCOPED_TRACE(bAutoRepeat ? "auto-repeat on" : "auto-repeat off");
        CTestWindow& window = StartWindow();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 10000));
        // Shown on the X display without the machine's GL driver.
        EXPECT_EQ(quarna_test::MappedGlDrivers(), std::vector<std::string>{});
        CXKeySender keys;
        ASSERT_TRUE(keys.IsOpen());
        keys.SetAutoRepeat(bAutoRepeat, 100, 10);
        const QPoint centre = window.mapToGlobal(window.rect().center());
        keys.MovePointer(centre.x(), centre.y());

        CQuarna_Trigger* pHome = window.GetHomeTrigger();
        CKeyLines lines(pHome);
        CF1Counter counter;
        qApp->installEventFilter(&counter);

        ASSERT_TRUE(keys.Press("F1"));
        // The long press comes while the key is held, and the repeats go on
        // after it.
        EXPECT_TRUE(QTest::qWaitFor([&window] { return window.GetSettingsNavigator() != nullptr; }, 10000));
        if (bAutoRepeat) {
            EXPECT_TRUE(QTest::qWaitFor([&counter] { return counter.m_nPresses >= 40; }, 10000));
        }
        ASSERT_TRUE(keys.Release("F1"));
        EXPECT_TRUE(QTest::qWaitFor([pHome] { return !pHome->IsPressed(); }, 10000));
        qApp->removeEventFilter(&counter);

        EXPECT_EQ(lines.m_Lines, (std::vector<std::string>{"pressed", "long", "released true"}));
        EXPECT_TRUE(window.GetSettingsNavigator());
        if (!bAutoRepeat) {
            EXPECT_EQ(counter.m_nPresses, 1);
        }
        // The last release is the real one.
        std::printf("%s: %d presses of F1, %d releases not flagged as repeats before the last\n",
                    bAutoRepeat ? "auto-repeat on" : "auto-repeat off", counter.m_nPresses,
                    counter.m_nUnflaggedReleases - 1);
    }
#endif
}

TEST_F(MainWindowTest, NavigatorsSwitchLooksThroughTheirOwnSignalsWithARecord)
{
    CTestWindow& window = StartWindow();
    const CWidgetInfo settingsPage(QStringLiteral("CTemplateWidget"), QStringLiteral("Settings page"));
    const CWidgetInfo standardPage(QStringLiteral("CTemplateWidget"), QStringLiteral("Standard page"));

    // A screen of the standard look asks for a settings page: the settings
    // sheet, then the jump.
    emit window.GetStandardNavigator()->signalGotoSettingsNavigator(settingsPage);
    Settle();
    ASSERT_TRUE(window.GetSettingsNavigator());
    EXPECT_FALSE(window.GetStandardNavigator());
    EXPECT_EQ(CurrentName(window.GetSettingsNavigator()), settingsPage.m_qsName);
    EXPECT_EQ(qApp->styleSheet(), g_pDefs->GetSettingsApplicationStyleSheet());

    // Asked again while it exists: the same navigator jumps.
    Navigator::CNavigatorWidgetBase* pSettings = window.GetSettingsNavigator();
    emit pSettings->signalGotoSettingsNavigator(CWidgetInfo());
    Settle();
    EXPECT_EQ(window.GetSettingsNavigator(), pSettings);
    EXPECT_EQ(CurrentName(pSettings), QStringLiteral("Home"));
    EXPECT_EQ(window.m_nSettingsCreated, 1);

    // And back to a named screen of the standard look.
    emit pSettings->signalGotoStandardNavigator(standardPage);
    Settle();
    EXPECT_FALSE(window.GetSettingsNavigator());
    ASSERT_TRUE(window.GetStandardNavigator());
    EXPECT_EQ(CurrentName(window.GetStandardNavigator()), standardPage.m_qsName);
    EXPECT_EQ(window.m_ptrLink->Commands(), std::vector<std::string>{"save"});
}

TEST_F(MainWindowTest, AShortHomePressInTheStandardLookAsksForTheNextPage)
{
    CTestWindow& window = StartWindow();
    CNavigatorWidgetBase* pStandard = window.GetStandardNavigator();
    ASSERT_TRUE(pStandard);
    SendKey(&window, QEvent::KeyPress, Qt::Key_F1);
    SendKey(&window, QEvent::KeyRelease, Qt::Key_F1);
    Settle();
    // Same navigator, no save, no new look.
    EXPECT_EQ(window.GetStandardNavigator(), pStandard);
    EXPECT_EQ(window.m_nStandardCreated, 1);
    EXPECT_TRUE(window.m_ptrLink->Commands().empty());
}

TEST_F(MainWindowTest, OpenModalPopUpsAreClosedOnePerPassBeforeTheSettingsLookOpens)
{
    CTestWindow& window = StartWindow();
    std::vector<QPointer<QWidget>> popUps;
    for (const char* pszName : {"CVirtualKeyboardWidget", "CSettingsRowsWidget_MessageBox"}) {
        auto* pPopUp = new QWidget(&window);
        pPopUp->setObjectName(QLatin1String(pszName));
        pPopUp->setAttribute(Qt::WA_DeleteOnClose);
        pPopUp->show();
        popUps.emplace_back(pPopUp);
    }
    // A closed pop-up that still exists does not count.
    auto* pHidden = new QWidget(&window);
    pHidden->setObjectName(QStringLiteral("CChoicesSelectorPopup"));

    quarna_test::StdoutCapture capture;
    SendKey(&window, QEvent::KeyPress, Qt::Key_F1);
    ASSERT_TRUE(QMetaObject::invokeMethod(window.GetHomeTrigger(), "slotTimeout"));
    EXPECT_FALSE(window.GetSettingsNavigator());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window.GetSettingsNavigator());
    EXPECT_EQ(std::count_if(popUps.begin(), popUps.end(), [](const QPointer<QWidget>& p) { return !p.isNull(); }),
              0);
    QCoreApplication::processEvents();
    const std::string trace = capture.Text();
    EXPECT_TRUE(window.GetSettingsNavigator());

    std::size_t count = 0;
    for (std::size_t at = trace.find("post again"); at != std::string::npos; at = trace.find("post again", at + 1))
        ++count;
    EXPECT_EQ(count, 2u);
    EXPECT_NE(trace.find("Home key (long)"), std::string::npos);
}

// The standard look asked for twice before the first request has been
// carried out (the remote device reported connected twice in a row, each
// time as a short home press): one navigator, and nothing of a second left.
TEST_F(MainWindowTest, TheStandardLookAskedForTwiceInOnePassBuildsOneNavigator)
{
    CTestWindow& window = StartWindow();
    emit window.GetStandardNavigator()->signalGotoSettingsNavigator(CWidgetInfo());
    Settle();
    ASSERT_TRUE(window.GetSettingsNavigator());
    const int created = window.m_nStandardCreated;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(QMetaObject::invokeMethod(&window, "slotGotoStandardNavigator", Qt::DirectConnection,
                                              Q_ARG(CWidgetInfo, CWidgetInfo())));
    }
    Settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window.GetStandardNavigator());
    EXPECT_EQ(window.m_nStandardCreated, created + 1);
    EXPECT_EQ(window.findChildren<CNavigatorWidgetBase*>(),
              QList<CNavigatorWidgetBase*>{window.GetStandardNavigator()});
}

// A short press with a keyboard open and a pop-up of the screen's own: the
// keyboard is closed on one pass, and the press goes on to the screen, which
// closes its pop-up before it would leave.
TEST_F(MainWindowTest, AShortHomePressClosesTheKeyboardThenTheScreensPopUpAndStays)
{
    CTestWindow& window = StartWindow();
    auto* pScreen = qobject_cast<CWidgetBase*>(window.GetStandardNavigator()->GetCurrentWidget());
    ASSERT_TRUE(pScreen);
    QPointer<QWidget> pKeyboard = new QWidget(&window);
    pKeyboard->setObjectName(QStringLiteral("CVirtualKeyboardWidget"));
    pKeyboard->setAttribute(Qt::WA_DeleteOnClose);
    pKeyboard->show();
    pScreen->GetOpenedPopUps().Add(pKeyboard);
    QPointer<QWidget> pMenu = new QWidget(&window);
    pMenu->setAttribute(Qt::WA_DeleteOnClose);
    pMenu->show();
    pScreen->GetOpenedPopUps().Add(pMenu);

    SendKey(&window, QEvent::KeyPress, Qt::Key_F1);
    SendKey(&window, QEvent::KeyRelease, Qt::Key_F1);
    Settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pKeyboard.isNull());
    EXPECT_TRUE(pMenu.isNull());
    EXPECT_FALSE(pScreen->HasOpenedPopUp());
    EXPECT_EQ(window.GetStandardNavigator()->GetCurrentWidget(), pScreen);
}

TEST_F(MainWindowTest, WheelTurnsTheEncoderAndShowsItsArrowUntilTheStopTimer)
{
    CTestWindow& window = StartWindow();
    Navigator::CRotaryButtonWidget* pOverlay = window.GetRotaryButtonWidget();
    const SharedJsonDocument config = Navigator::CRotaryConfig::MakeConfig(
        1, 0, {Navigator::CControlValueInfo("$.t", "gain", 0, 100, 1, 0, 0, false, 1)}, 0, "", 1, "%i");
    ASSERT_TRUE(config && pOverlay->Configure(false, "", *config));

    struct Row {
        int iDelta;
        std::vector<double> writes;
        bool bUp;
        bool bDown;
    };
    // A delta below one detent moves nothing but still shows the arrow.
    const Row rows[] = {{60, {}, true, false}, {-240, {48}, false, true}, {120, {49}, true, false},
                        {0, {}, false, false}};
    CKeyTarget target;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.iDelta);
        window.m_ptrLink->ClearRecords();
        SendWheel(&target, row.iDelta);
        std::vector<double> writes;
        for (const auto& record : window.m_ptrLink->Sets())
            if (JsonReadStdString(JsonFindMember(*record.document, "path")) == "$.t")
                writes.push_back(JsonReadDouble(JsonFindMember(JsonFindMember(*record.document, "value"), "gain")));
        EXPECT_EQ(writes, row.writes);
        EXPECT_EQ(window.IsWheelUp(), row.bUp);
        EXPECT_EQ(window.IsWheelDown(), row.bDown);
        ASSERT_TRUE(window.GetWheelStopTimer());
        EXPECT_TRUE(window.GetWheelStopTimer()->isActive());
        EXPECT_TRUE(window.GetWheelStopTimer()->isSingleShot());
        EXPECT_EQ(window.GetWheelStopTimer()->interval(), 333);
    }
    SendWheel(&target, 120);
    QMetaObject::invokeMethod(window.GetWheelStopTimer(), "timeout");
    EXPECT_FALSE(window.IsWheelUp());
    EXPECT_FALSE(window.IsWheelDown());
}

TEST_F(MainWindowTest, FunctionKeysDriveTheirTriggersAndOtherKeysReachTheirWidget)
{
    CTestWindow& window = StartWindow();
    CQuarna_Trigger* pK1 = window.GetTriggers().value(1);
    CQuarna_Trigger* pK6 = window.GetTriggers().value(6);
    ASSERT_TRUE(pK1 && pK6);
    CKeyTarget target;

    // An auto-repeated press is left to the widget; the plain one drives K1.
    SendKey(&target, QEvent::KeyPress, Qt::Key_F2, true);
    EXPECT_EQ(target.m_nPresses, 1);
    EXPECT_FALSE(pK1->IsPressed());
    SendKey(&target, QEvent::KeyPress, Qt::Key_F2);
    EXPECT_EQ(target.m_nPresses, 1);
    EXPECT_TRUE(pK1->IsPressed());
    SendKey(&target, QEvent::KeyRelease, Qt::Key_F2);
    EXPECT_EQ(target.m_nReleases, 0);
    EXPECT_FALSE(pK1->IsPressed());

    SendKey(&target, QEvent::KeyPress, Qt::Key_F7);
    EXPECT_TRUE(pK6->IsPressed());
    SendKey(&target, QEvent::KeyRelease, Qt::Key_F7);

    // Releases of the arrow and volume keys are swallowed; their presses and
    // keys of no trigger go through.
    for (int iKey : {Qt::Key_Left, Qt::Key_Right, Qt::Key_VolumeDown, Qt::Key_VolumeUp}) {
        SCOPED_TRACE(iKey);
        target.m_nPresses = target.m_nReleases = 0;
        SendKey(&target, QEvent::KeyPress, iKey);
        SendKey(&target, QEvent::KeyRelease, iKey);
        EXPECT_EQ(target.m_nPresses, 1);
        EXPECT_EQ(target.m_nReleases, 0);
    }
    target.m_nPresses = target.m_nReleases = 0;
    SendKey(&target, QEvent::KeyPress, Qt::Key_A);
    SendKey(&target, QEvent::KeyRelease, Qt::Key_A);
    EXPECT_EQ(target.m_nPresses, 1);
    EXPECT_EQ(target.m_nReleases, 1);
}

TEST_F(MainWindowTest, ThePulseReachesEveryKeyButTheHomeKey)
{
    CTestWindow& window = StartWindow();
    ASSERT_TRUE(window.GetPulseTimer());
    EXPECT_EQ(window.GetPulseTimer()->interval(), 1000);
    EXPECT_TRUE(window.GetPulseTimer()->isActive());
    const bool bHome = window.GetHomeTrigger()->GetBlinkState();
    // Driven from here on: on a loaded machine the real pulse may already
    // have come, so the states alternate from wherever they stand.
    window.GetPulseTimer()->stop();
    const bool bFirst = !window.GetBlinkState();
    for (bool bExpected : {bFirst, !bFirst}) {
        QMetaObject::invokeMethod(window.GetPulseTimer(), "timeout");
        EXPECT_EQ(window.GetBlinkState(), bExpected);
        for (CQuarna_Trigger* pTrigger : window.GetTriggers())
            EXPECT_EQ(pTrigger->GetBlinkState(), bExpected) << pTrigger->objectName().toStdString();
        EXPECT_EQ(window.GetHomeTrigger()->GetBlinkState(), bHome);
    }
}

TEST_F(MainWindowTest, WebAppOpensTheHostsAddressAndNothingWithoutAHostName)
{
    CUrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
    for (bool bFails : {false, true}) {
        SCOPED_TRACE(bFails);
        recorder.m_Urls.clear();
        CTestWindow& window = StartWindow({true, false, bFails});
        quarna_test::StdoutCapture capture;
        auto* pWebApp = window.findChild<QPushButton*>(QStringLiteral("WebApp"));
        ASSERT_TRUE(pWebApp);
        pWebApp->click();
        if (bFails) {
            EXPECT_TRUE(recorder.m_Urls.empty());
            EXPECT_NE(capture.Text().find("Unable to get the host name"), std::string::npos);
        } else {
            EXPECT_EQ(recorder.m_Urls, std::vector<QUrl>{QUrl(QStringLiteral(
                                           "http://studio.local:8092/Monitoring/index.html"))});
        }
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

} // namespace

#include "MainWindow_test.moc"
