// The music window in remote mode. The mission-state cache on the recording
// link; then the window against the device simulator's cometd service,
// announced through the avahi daemon of the loopback interface: the splash
// while the device is sought, the standard look with the device's key faces
// once it is connected, the mirror of its trigger states, the wheel and key
// releases it receives, an initialisation retried after failures, a box,
// keyboard or chooser open when the device goes, another mission on the
// device, and a lost and regained connection; and a device that runs the
// music engine, whose state the first screen shows as a local start does.
// Without a reachable avahi
// daemon the window tests are skipped, unless QUARNA_REQUIRE_AVAHI is set.

#include "CRemoteMissionState.h"
#include "QuarnaMusic_MainWindow.h"

#include "actuators/CQuarna_Trigger.h"
#include "actuators/CQuarna_Trigger_VKey.h"
#include "devicelink/remote/qt_oem_qven_device_ipc_remote.h"
#include "devicelink/remote/zeroconf_dns_sd_client.h"
#include "monitor/CMusic_MonitorWidget.h"
#include "monitor/CStripWidget.h"
#include "monitor/CStripsWidget.h"
#include "stripsetup/CMusic_MoveStripsWidget.h"
#include "stripsetup/CStripWidget.h"
#include "screens/CQuarna_AnalogInWidget.h"
#include "screens/CQuarna_DynWidget.h"
#include "screens/CQuarna_MissionsWidget.h"
#include "settings/CParamAction.h"
#include "settings/CParamMultiChoice.h"
#include "settings/CParamString.h"
#include "settings/CRow_Command.h"
#include "shell/CFirmwareUpdateWidget.h"
#include "shell/CLocalLoops.h"
#include "shell/CQuarnaMissions.h"
#include "shell/CLoggerWidget.h"
#include "shell/CNavigatorWidgetBase.h"
#include "shell/CStatusBarWidget.h"
#include "shell/qt_qven_logger.h"
#include "widgets/CChoicesSelectorPopup.h"
#include "widgets/CMasterGainWidget.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CMixButtonWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CQuarna_TriggerPushButton.h"
#include "widgets/CSnapshotButtonWidget.h"
#include "widgets/CSnapshotPopUpWidget.h"
#include "widgets/CSnapshotsWidget.h"
#include "widgets/CStripButtonMenuWidget.h"

#include "CRecordingDeviceLink.h"
#include "LocalSimulatorProcess.h"
#include "ModalAnswer.h"
#include "RemoteTestSupport.h"
#include "Shots.h"
#include "SimulatorProcess.h"
#include "StdoutCapture.h"
#include "TestEnvironment.h"

#include "json/Json.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTouchDevice>
#include <QTimer>
#include <QWheelEvent>
#include <QPointer>
#include <QWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using quarna_test::Announcement;
using quarna_test::CRecordingDeviceLink;
using quarna_test::SimulatorProcess;

// ---------------------------------------------------------------------------
// The cache of the device's mission.

class CCountingLink : public CRecordingDeviceLink {
public:
    bool GetConfig(const SharedJsonDocument& ptrjsAnswer, bool bWithEngine) override
    {
        ++m_nGetConfig;
        if (m_bTreeless && ptrjsAnswer) {
            // As the remote link answers before the device's tree has come.
            ptrjsAnswer->Parse(R"({"path":"$","value":null})");
            return true;
        }
        return CRecordingDeviceLink::GetConfig(ptrjsAnswer, bWithEngine);
    }
    int m_nGetConfig = 0;
    bool m_bTreeless = false;
};

TEST(RemoteMissionStateTest, TheMissionIsReadFromTheIdentityOfTheWholeConfiguration)
{
    struct Case {
        const char* config;
        int iMission;
        bool bRunning;
    };
    const Case cases[] = {
        {R"({"path":"$","value":{"identity":{"quarna_mission":3}}})", 3, true},
        {R"({"path":"$","value":{"identity":{"quarna_mission":5}}})", 3, false},
        // Null reads as 0.
        {R"({"path":"$","value":{"identity":{"quarna_mission":null}}})", 0, true},
        {R"({"path":"$","value":{"identity":{"quarna_mission":null}}})", 3, false},
        {R"({"path":"$","value":{"identity":{"quarna_mission":"3"}}})", 3, false},
        {R"({"path":"$","value":{"identity":{}}})", 0, false},
        {R"({"path":"$","value":{"identity":3}})", 3, false},
        {R"({"path":"$","value":{}})", 0, false},
        {R"({"path":"$"})", 0, false},
    };
    for (const Case& c : cases) {
        const SharedJsonDocument config = CRecordingDeviceLink::ParseDocument(c.config);
        EXPECT_EQ(CRemoteMissionState::IsMission(*config, c.iMission), c.bRunning) << c.config << " " << c.iMission;
    }
}

TEST(RemoteMissionStateTest, ChangesAtTheIdentityAboveOrInsideItTouchIt)
{
    struct Case {
        const char* change;
        bool bTouches;
    };
    const Case cases[] = {
        {R"({"path":"$","value":{}})", true},
        {R"({"path":"$.identity","value":{}})", true},
        {R"({"path":"$.identity.quarna_mission","value":3})", true},
        {R"({"path":"$.identity_old","value":{}})", false},
        {R"({"path":"$.iden","value":{}})", false},
        {R"({"path":"$.ios","value":[]})", false},
        {R"({"path":"$._oem_ui_process_engine.remote_hw_event.triggers","value":[]})", false},
        {R"({"path":3,"value":{}})", false},
        {R"({"value":{}})", false},
    };
    for (const Case& c : cases) {
        const SharedJsonDocument change = CRecordingDeviceLink::ParseDocument(c.change);
        EXPECT_EQ(CRemoteMissionState::TouchesIdentity(*change), c.bTouches) << c.change;
    }
}

TEST(RemoteMissionStateTest, TheDeviceIsReadAtMostOnceASecondAndNoChangeIsMissed)
{
    auto ptrLink = std::make_shared<CCountingLink>();
    ptrLink->SetConfigFixture(CRecordingDeviceLink::ParseDocument(R"({"identity":{"quarna_mission":3}})"));
    auto now = std::chrono::steady_clock::time_point() + 1h;
    CRemoteMissionState state(ptrLink, 3, nullptr, [&now] { return now; });
    QSignalSpy changed(&state, &CRemoteMissionState::signalChanged);

    // Nothing read yet: not running.
    EXPECT_FALSE(state.IsRunning());
    state.RefreshIfStale();
    EXPECT_TRUE(state.IsRunning());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.takeFirst().at(0).toBool());
    EXPECT_EQ(ptrLink->m_nGetConfig, 1);

    // Within the second the cached answer holds, however often it is asked.
    now += 400ms;
    for (int i = 0; i < 10; ++i) {
        state.RefreshIfStale();
        EXPECT_TRUE(state.IsRunning());
    }
    EXPECT_EQ(ptrLink->m_nGetConfig, 1);

    // The device changes its mission within the second: the read is put off
    // to the end of the second, once however many changes come.
    ptrLink->SetConfigFixture(CRecordingDeviceLink::ParseDocument(R"({"identity":{"quarna_mission":5}})"));
    state.RequestRefresh();
    state.RequestRefresh();
    EXPECT_EQ(ptrLink->m_nGetConfig, 1);
    ASSERT_TRUE(state.GetDelayTimer()->isActive());
    EXPECT_LE(state.GetDelayTimer()->interval(), 601);
    EXPECT_GE(state.GetDelayTimer()->interval(), 600);
    now += 600ms;
    QMetaObject::invokeMethod(state.GetDelayTimer(), "timeout");
    EXPECT_EQ(ptrLink->m_nGetConfig, 2);
    EXPECT_FALSE(state.IsRunning());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.takeFirst().at(0).toBool());

    // A second later a change is read at once; a connection reads at once.
    now += 1s;
    ptrLink->SetConfigFixture(CRecordingDeviceLink::ParseDocument(R"({"identity":{"quarna_mission":3}})"));
    state.RequestRefresh();
    EXPECT_FALSE(state.GetDelayTimer()->isActive());
    EXPECT_EQ(ptrLink->m_nGetConfig, 3);
    EXPECT_TRUE(state.IsRunning());
    state.Refresh();
    EXPECT_EQ(ptrLink->m_nGetConfig, 4);
    // The same answer again is no change.
    EXPECT_EQ(changed.count(), 1);

    // A device whose configuration cannot be read runs nothing.
    ptrLink->SetConfigFixture(nullptr);
    now += 1s;
    state.RefreshIfStale();
    EXPECT_FALSE(state.IsRunning());

    // Nor is it known to run another mission, whether the read fails or
    // comes without the device's tree; the change is signalled all the same.
    for (const bool bTreeless : {false, true}) {
        ptrLink->m_bTreeless = false;
        ptrLink->SetConfigFixture(CRecordingDeviceLink::ParseDocument(R"({"identity":{"quarna_mission":5}})"));
        now += 1s;
        state.RefreshIfStale();
        ASSERT_TRUE(state.IsAnotherMission());
        changed.clear();
        ptrLink->SetConfigFixture(nullptr);
        ptrLink->m_bTreeless = bTreeless;
        now += 1s;
        state.RefreshIfStale();
        EXPECT_FALSE(state.IsRunning()) << bTreeless;
        EXPECT_FALSE(state.IsAnotherMission()) << bTreeless;
        EXPECT_EQ(changed.count(), 1) << bTreeless;
    }
}

// ---------------------------------------------------------------------------
// The window against the simulated device.

constexpr int kVirtualKeyId = 50;
const char* const kHardwareEventPath = "$._oem_ui_process_engine.remote_hw_event";

// Counts the reads of the device's whole configuration.
class CCountingRemoteLink : public oem_ui_process::qt_oem_qven_device_ipc_remote {
public:
    using qt_oem_qven_device_ipc_remote::qt_oem_qven_device_ipc_remote;

    bool GetConfig(const SharedJsonDocument& ptrjsAnswer, bool bWithEngine) override
    {
        ++m_nGetConfig;
        return qt_oem_qven_device_ipc_remote::GetConfig(ptrjsAnswer, bWithEngine);
    }
    std::atomic<int> m_nGetConfig{0};
};

// A DNS-SD service that cannot be reached: no browse starts.
class CUnreachableZeroconf : public zeroconf::client {
public:
    std::shared_ptr<zeroconf::browser> browse(const std::string&, const std::string&, const std::string&,
                                              std::shared_ptr<zeroconf::browser_listener>, bool) override
    {
        return nullptr;
    }
};

// The system's DNS-SD service reporting every service it resolves twice, as
// the avahi daemon may on a busy machine (a record withdrawn and announced
// again in quick succession).
class CRepeatingZeroconf : public zeroconf::client {
public:
    std::shared_ptr<zeroconf::browser> browse(const std::string& strName, const std::string& strType,
                                              const std::string& strSubType,
                                              std::shared_ptr<zeroconf::browser_listener> listener,
                                              bool bResolve) override
    {
        return zeroconf::dns_sd_client::create(-1)->browse(strName, strType, strSubType,
                                                           std::make_shared<Listener>(std::move(listener)), bResolve);
    }

private:
    class Listener : public zeroconf::browser_listener {
    public:
        explicit Listener(std::shared_ptr<zeroconf::browser_listener> ptrListener)
            : m_ptrListener(std::move(ptrListener))
        {
        }
        void Add(const std::string& strName, const std::string& strAddress, std::uint16_t port) override
        {
            m_ptrListener->Add(strName, strAddress, port);
            m_ptrListener->Add(strName, strAddress, port);
        }
        void Rmv(const std::string& strName) override { m_ptrListener->Rmv(strName); }

    private:
        const std::shared_ptr<zeroconf::browser_listener> m_ptrListener;
    };
};

// The music window with a virtual key besides its own triggers, so that the
// virtual keys' paths can be seen.
class CTestRemoteWindow : public QuarnaMusic_MainWindow {
public:
    std::shared_ptr<CCountingRemoteLink> m_ptrLink;
    bool m_bUnreachable = false;
    bool m_bRepeatedReports = false;

protected:
    RemoteDeviceIPC CreateRemoteDeviceLink(const QString& qsDeviceName) override
    {
        std::shared_ptr<zeroconf::client> ptrZeroconf;
        if (m_bUnreachable)
            ptrZeroconf = std::make_shared<CUnreachableZeroconf>();
        else if (m_bRepeatedReports)
            ptrZeroconf = std::make_shared<CRepeatingZeroconf>();
        m_ptrLink = std::make_shared<CCountingRemoteLink>(qsDeviceName.toStdString(), -1, ptrZeroconf);
        return m_ptrLink;
    }
    bool CreateTriggers() override
    {
        ++m_nTriggerCalls;
        if (!QuarnaMusic_MainWindow::CreateTriggers())
            return false;
        // A mission whose own triggers cannot be made this time.
        if (m_nFailingTriggers > 0) {
            --m_nFailingTriggers;
            return false;
        }
        m_Triggers.insert(kVirtualKeyId, new CQuarna_Trigger_VKey(QStringLiteral("V"), kVirtualKeyId, this));
        return true;
    }

public:
    int m_nFailingTriggers = 0;
    int m_nTriggerCalls = 0;
};

// Counts the releases it receives and, like most widgets, lets them travel
// on to its parents.
class CKeyTarget : public QWidget {
public:
    using QWidget::QWidget;
    int m_nReleases = 0;

protected:
    void keyReleaseEvent(QKeyEvent* pEvent) override
    {
        ++m_nReleases;
        pEvent->ignore();
    }
};

class CPaintCounter : public QObject {
public:
    int m_nPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++m_nPaints;
        return false;
    }
};

void SendKey(QWidget* pTarget, QEvent::Type type, int iKey)
{
    QKeyEvent event(type, iKey, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &event);
}

void PressAndRelease(QWidget* pTarget, int iKey)
{
    SendKey(pTarget, QEvent::KeyPress, iKey);
    SendKey(pTarget, QEvent::KeyRelease, iKey);
}

void SendWheel(QWidget* pTarget, int iDelta)
{
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, iDelta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(pTarget, &event);
}

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

QString ClassOf(Navigator::CNavigatorWidgetBase* pNavigator)
{
    return pNavigator ? pNavigator->GetCurrentInfo().m_qsClassName : QString();
}

// The pop-up of that object name, or of that class when it has none, while
// it is shown.
QWidget* ShownPopUp(const char* pszName)
{
    for (QWidget* pWidget : QApplication::allWidgets()) {
        if (pWidget->isVisible() &&
            (pWidget->objectName() == QLatin1String(pszName) || pWidget->inherits(pszName)))
            return pWidget;
    }
    return nullptr;
}

// Scrolls the navigator's page, when the widget lies on it, until the widget
// shows; false when it is not visible.
bool ShowOnPage(QWidget& navigator, QWidget* pWidget)
{
    for (QScrollArea* pArea : navigator.findChildren<QScrollArea*>()) {
        if (pArea->widget() && pArea->widget()->isAncestorOf(pWidget))
            pArea->ensureWidgetVisible(pWidget);
    }
    Settle();
    return pWidget->isVisible();
}

template <class T>
T* FirstOf(QWidget& parent, const std::function<bool(T*)>& fnUsable = nullptr)
{
    for (T* pWidget : parent.findChildren<T*>()) {
        if (!fnUsable || fnUsable(pWidget))
            return pWidget;
    }
    return nullptr;
}

enum class Input { Mouse, Touch };

// A press and release at a point of a widget, delivered to its window as the
// window system delivers them: the mouse's, or a finger's on the touch
// screen, which Qt turns into the mouse's for the widgets.
void Tap(Input input, QWidget* pTarget, const QPoint& local)
{
    static QTouchDevice* s_pTouch = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    QWidget* pWindow = pTarget->window();
    const QPoint pos = pTarget->mapTo(pWindow, local);
    if (input == Input::Mouse) {
        QTest::mouseClick(pWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, pos);
    } else {
        QTest::touchEvent(pWindow, s_pTouch).press(0, pos, pWindow);
        QTest::touchEvent(pWindow, s_pTouch).release(0, pos, pWindow);
    }
}

// The device's mission and its engine tree with the trigger states and any
// further members, before the window connects.
bool PrepareDevice(SimulatorProcess& sim, int iMission, const std::string& engineMembers = std::string())
{
    return sim.Command(R"({"apply":{"path":"$.identity.quarna_mission","value":)" + std::to_string(iMission) +
                       "}}") &&
           sim.Command(R"({"apply":{"path":"$._oem_ui_process_engine","value":{"remote_hw_event":{"triggers":[)"
                       R"({"id":4,"type":0,"background_color":"#00ff00","blink":false}]})" +
                       engineMembers + "}}}");
}

TEST(RemoteWindowStartTest, WithoutDnsSdTheWindowIsNeitherTitledNorShown)
{
    quarna_test::StdoutCapture capture;
    CTestRemoteWindow window;
    window.m_bUnreachable = true;
    const QString qsTitle = window.windowTitle();
    EXPECT_FALSE(window.Start(QStringLiteral("Quarna_650411")));
    EXPECT_NE(capture.Text().find("Unable to create/init m_ptrQvenDeviceIPC"), std::string::npos);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), qsTitle);
}

class RemoteWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string reason = quarna_test::DnsSdUnavailableReason();
        if (!reason.empty()) {
            if (std::getenv("QUARNA_REQUIRE_AVAHI"))
                FAIL() << reason;
            GTEST_SKIP() << reason << " (scripts/avahi-up starts one on the loopback interface)";
        }
        ASSERT_TRUE(m_Sim.Start(SimulatorArguments())) << m_Sim.Transcript();
    }

    virtual std::vector<std::string> SimulatorArguments() const { return {"--hold", "1000"}; }

    ~RemoteWindowTest() override
    {
        m_ptrWindow.reset();
        qApp->setStyleSheet(QString());
    }

    // With `bRepeatedReports` the window's DNS-SD browse reports the device
    // twice each time it finds it.
    CTestRemoteWindow& StartWindow(bool bRepeatedReports = false)
    {
        m_ptrWindow = std::make_unique<CTestRemoteWindow>();
        m_ptrWindow->m_bRepeatedReports = bRepeatedReports;
        EXPECT_TRUE(m_ptrWindow->Start(QString::fromStdString(m_Name)));
        return *m_ptrWindow;
    }

    void Announce(SimulatorProcess& sim)
    {
        m_ptrAnnouncement = std::make_unique<Announcement>(m_Name, sim.Port());
        ASSERT_TRUE(m_ptrAnnouncement->Running());
    }

    // Announces the device and waits for the initialisation that its
    // connection runs.
    void Connect(int iMission = QuarnaMusic_MainWindow::kMissionId)
    {
        ASSERT_TRUE(PrepareDevice(m_Sim, iMission));
        StartWindow();
        Announce(m_Sim);
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_ptrWindow->IsInitialized(); }, 30000));
        Settle();
    }

    // The values of the remote hardware events the device received, in
    // order, up to and including the release of F11 that closes each run.
    std::vector<std::string> HardwareEventsUpToF11()
    {
        const std::string last = "{\"type\":7,\"key\":" + std::to_string(Qt::Key_F11) + "}";
        std::vector<std::string> events;
        for (;;) {
            SharedJsonDocument capture = m_Sim.NextCapture();
            if (!capture)
                return events;
            const JsonValue& message = JsonFindMember(*capture, "message");
            if (JsonReadString(JsonFindMember(message, "channel")) != "/service/ravenna/settings")
                continue;
            const JsonValue& data = JsonFindMember(message, "data");
            const std::string path = JsonReadStdString(JsonFindMember(data, "path"));
            if (path.compare(0, std::char_traits<char>::length(kHardwareEventPath), kHardwareEventPath) != 0)
                continue;
            std::string text = JsonToString(JsonFindMember(data, "value"));
            if (path != kHardwareEventPath)
                text = path.substr(path.rfind('.') + 1) + " " + text;
            events.push_back(text);
            if (text == last)
                return events;
        }
    }

    // The tap delivered to the window; the device is lost while what it
    // opened is up. The splash shows, with no loop left and no screen.
    void TapAndLoseTheDevice(const char* pszRow, const char* pszOpened, Input input, QWidget* pTarget,
                             const QPoint& at, SimulatorProcess& device)
    {
        CTestRemoteWindow& window = *m_ptrWindow;
        const QString qsWaiting =
            QStringLiteral("Waiting for ") + QString::fromStdString(m_Name) + QStringLiteral(")...");
        // A box or keyboard runs its loop inside the last tap's release,
        // which returns once the loss has ended it; a pop-up without a
        // loop of its own is still up when the tap has returned.
        {
            quarna_test::ModalAnswer loss([&] { return ShownPopUp(pszOpened); },
                                          [&](QWidget*) { EXPECT_EQ(device.Terminate(), 0); });
            Tap(input, pTarget, at);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return loss.Answered() && !window.GetStandardNavigator() && !window.GetSettingsNavigator(); },
                30000))
                << "opened: " << loss.Answered();
        }
        Settle();
        EXPECT_FALSE(ShownPopUp(pszOpened));
        EXPECT_EQ(window.GetSplashText(), qsWaiting);
        EXPECT_EQ(Navigator::CLocalLoops::Count(), 0);
        // The screens went once the tapped widget's handler had returned.
        EXPECT_EQ(Navigator::CLocalLoops::PendingDeletes(), 0);
        EXPECT_TRUE(window.findChildren<Navigator::CNavigatorWidgetBase*>().isEmpty());
        const QString qsShot = QStringLiteral("remote_lost_under_") + QString::fromLatin1(pszRow);
        quarna_test::SaveShot(&window, QString(qsShot).replace(QLatin1Char(' '), QLatin1Char('_')));
    }

    SimulatorProcess m_Sim;
    std::string m_Name = quarna_test::UniqueServiceName("window");
    std::unique_ptr<Announcement> m_ptrAnnouncement;
    std::unique_ptr<CTestRemoteWindow> m_ptrWindow;
};

TEST_F(RemoteWindowTest, SplashWaitsForTheDeviceThenItsStandardLookComesWithTheDeviceKeyFaces)
{
    ASSERT_TRUE(PrepareDevice(m_Sim, QuarnaMusic_MainWindow::kMissionId));
    CTestRemoteWindow& window = StartWindow();
    const QString qsName = QString::fromStdString(m_Name);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("QUARNA+MUSIC Remote Control - ") + qsName);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.IsInitialized());
    EXPECT_FALSE(window.GetHomeTrigger());
    EXPECT_EQ(window.GetSplashText(), QStringLiteral("Waiting for ") + qsName + QStringLiteral(")..."));
    quarna_test::SaveShot(&window, QStringLiteral("remote_splash_waiting"));

    Announce(m_Sim);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.GetStandardNavigator() != nullptr; }, 30000));
    Settle();
    ASSERT_TRUE(window.IsInitialized());
    EXPECT_EQ(ClassOf(window.GetStandardNavigator()), QStringLiteral("CMusic_MonitorWidget"));
    EXPECT_TRUE(window.GetSplashText().isEmpty());
    EXPECT_EQ(window.GetTriggers().keys(), (QList<int>{1, 2, 3, 4, 5, 6, kVirtualKeyId, 200}));

    struct Face {
        int iId;
        const char* pszText;
        const char* pszImage;
        QPoint offset;
    };
    const Face faces[] = {
        {1, "A", ":/Speaker", {0, 10}},        {2, "B", ":/Speaker", {0, 10}},
        {3, "1", ":/Headphone", {0, 16}},      {4, "2", ":/Headphone", {0, 16}},
        {5, "", ":/Talk_Transparent", {0, 0}}, {6, "", ":/Mute_Transparent", {0, 0}},
    };
    for (const Face& face : faces) {
        CQuarna_Trigger* pKey = window.GetTriggers().value(face.iId);
        ASSERT_TRUE(pKey) << face.iId;
        EXPECT_EQ(pKey->GetText(), QString::fromLatin1(face.pszText)) << face.iId;
        EXPECT_EQ(pKey->GetImageUrl(), QString::fromLatin1(face.pszImage)) << face.iId;
        EXPECT_EQ(pKey->GetTextTranslate(), face.offset) << face.iId;
        EXPECT_EQ(pKey->GetTextColor(), CTriggerColor(Qt::white)) << face.iId;
        EXPECT_FALSE(pKey->IsBlinking()) << face.iId;
        EXPECT_EQ(pKey->GetBackgroundColorBlinkOff(), CTriggerColor(80, 80, 80)) << face.iId;
        // K4's colour comes from the device's trigger states, read at the end
        // of the start-up.
        EXPECT_EQ(pKey->GetBackgroundColor(), face.iId == 4 ? CTriggerColor(0, 255, 0) : CTriggerColor(Qt::black))
            << face.iId;
    }
    EXPECT_EQ(window.GetHomeTrigger()->GetImageUrl(), QStringLiteral(":/Zikkur"));
    quarna_test::SaveShot(&window, QStringLiteral("remote_connected"));
}

TEST_F(RemoteWindowTest, TheDevicesTriggerStatesAreMirroredOntoTheKeysOfTheirKind)
{
    Connect();
    CTestRemoteWindow& window = *m_ptrWindow;
    ASSERT_TRUE(window.GetStandardNavigator());
    CQuarna_Trigger* pK3 = window.GetTriggers().value(3);
    CQuarna_Trigger* pGPIO = window.GetTriggers().value(200);
    CQuarna_Trigger* pVirtual = window.GetTriggers().value(kVirtualKeyId);
    ASSERT_TRUE(pK3 && pGPIO && pVirtual);
    pVirtual->slotSetState(false, CTriggerColor(Qt::black), CTriggerColor(1, 2, 3), CTriggerColor(Qt::white),
                           QString(), QString());
    const CTriggerColor homeBefore = window.GetHomeTrigger()->GetBackgroundColor();
    const CTriggerColor gpioBefore = pGPIO->GetBackgroundColor();

    ASSERT_TRUE(m_Sim.Command(
        R"({"push":"/ravenna/settings","data":{"path":"$._oem_ui_process_engine.remote_hw_event","value":{"triggers":[)"
        R"(7,{"type":0},)"
        R"({"id":0,"background_color":"red","blink":true},)"
        R"({"id":200,"background_color":"red","blink":true},)"
        R"({"id":99,"background_color":"red"},)"
        R"({"id":3,"background_color":"red","blink":true,"text":"X","text_color":"yellow"},)"
        R"({"id":50,"blink":1,"background_color":"#0000ff","text_color":"yellow","image_url":":/Talk",)"
        R"("text":"V","text_translate":655370,"enabled":false}]}}})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pK3->GetBackgroundColor() == CTriggerColor(255, 0, 0); }, 10000));

    // A physical key takes colour and blinking only.
    EXPECT_TRUE(pK3->IsBlinking());
    EXPECT_EQ(pK3->GetText(), QStringLiteral("1"));
    // The home key and the GPIO input are never mirrored.
    EXPECT_EQ(window.GetHomeTrigger()->GetBackgroundColor(), homeBefore);
    EXPECT_FALSE(window.GetHomeTrigger()->IsBlinking());
    EXPECT_EQ(pGPIO->GetBackgroundColor(), gpioBefore);
    EXPECT_FALSE(pGPIO->IsBlinking());
    // A virtual key takes its whole face and keeps its blink-off colour.
    EXPECT_TRUE(pVirtual->IsBlinking());
    EXPECT_EQ(pVirtual->GetBackgroundColor(), CTriggerColor(0, 0, 255));
    EXPECT_EQ(pVirtual->GetBackgroundColorBlinkOff(), CTriggerColor(1, 2, 3));
    EXPECT_EQ(pVirtual->GetTextColor(), CTriggerColor(255, 255, 0));
    EXPECT_EQ(pVirtual->GetImageUrl(), QStringLiteral(":/Talk"));
    EXPECT_EQ(pVirtual->GetText(), QStringLiteral("V"));
    EXPECT_EQ(pVirtual->GetTextTranslate(), QPoint(10, 10));
    EXPECT_FALSE(pVirtual->IsEnabled());
}

TEST_F(RemoteWindowTest, TheDeviceReceivesTheWheelAndEachKeyReleaseOnce)
{
    Connect();
    CTestRemoteWindow& window = *m_ptrWindow;
    ASSERT_TRUE(window.GetStandardNavigator());
    // The focus inside the screen area: a release that no trigger takes
    // passes the window, the focused widget and each of its parents.
    QApplication::setActiveWindow(&window);
    auto* pTarget = new CKeyTarget(window.GetStandardNavigator());
    pTarget->setFocusPolicy(Qt::StrongFocus);
    pTarget->show();
    pTarget->setFocus();
    ASSERT_EQ(window.focusWidget(), pTarget);
    // Keys come in where the system delivers them: at the window.
    QWindow* pWindow = window.windowHandle();
    ASSERT_TRUE(pWindow);

    SendWheel(&window, 120);
    // K1: through its trigger only.
    QTest::keyClick(pWindow, Qt::Key_F2);
    // Consumed and not forwarded.
    QTest::keyRelease(pWindow, Qt::Key_Left);
    // Keys of no trigger are forwarded and still reach the focused widget.
    QTest::keyClick(pWindow, Qt::Key_Backspace);
    QTest::keyClick(pWindow, Qt::Key_A);
    EXPECT_EQ(pTarget->m_nReleases, 2);
    // The encoder's key navigation makes up key events of its own, which
    // stay on this side.
    SendKey(pTarget, QEvent::KeyRelease, Qt::Key_Tab);
    // The home key is forwarded by the filter, and still works here.
    QTest::keyClick(pWindow, Qt::Key_F1);
    QMetaObject::invokeMethod(&window, "RemoteControl_slotTriggerKeyReleased", Q_ARG(int, kVirtualKeyId),
                              Q_ARG(bool, true));
    // The GPIO input is forwarded by the filter.
    QTest::keyClick(pWindow, Qt::Key_F11);

    const auto key = [](int iKey) { return "{\"type\":7,\"key\":" + std::to_string(iKey) + "}"; };
    const std::vector<std::string> expected = {
        "{\"type\":31,\"delta\":120}",
        key(Qt::Key_F2),
        key(Qt::Key_Backspace),
        key(Qt::Key_A),
        key(Qt::Key_F1),
        "trigger_event {\"id\":50,\"type\":1,\"long_pressed\":true}",
        key(Qt::Key_F11),
    };
    EXPECT_EQ(HardwareEventsUpToF11(), expected);
}

TEST_F(RemoteWindowTest, AFailedInitialisationIsRetriedWithoutDoublingTheKeys)
{
    ASSERT_TRUE(PrepareDevice(m_Sim, QuarnaMusic_MainWindow::kMissionId));
    // Found twice, the device is connected once or twice (the second
    // connection replaces the first, whose tree may not have come yet); a
    // busy machine's DNS-SD may report it again at any time. Every
    // initialisation fails until the test lets one succeed.
    CTestRemoteWindow& window = StartWindow(true);
    window.m_nFailingTriggers = std::numeric_limits<int>::max();
    Announce(m_Sim);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.m_nTriggerCalls > 0; }, 30000));
    Settle();
    EXPECT_FALSE(window.IsInitialized());
    const int nConnected = window.m_nTriggerCalls;

    // The next connections run the initialisation again, until it succeeds;
    // then they run it no more.
    QMetaObject::invokeMethod(&window, "RemoteControl_slotRemoteDeviceConnected");
    EXPECT_FALSE(window.IsInitialized());
    EXPECT_EQ(window.m_nTriggerCalls, nConnected + 1);
    window.m_nFailingTriggers = 0;
    QMetaObject::invokeMethod(&window, "RemoteControl_slotRemoteDeviceConnected");
    ASSERT_TRUE(window.IsInitialized());
    QMetaObject::invokeMethod(&window, "RemoteControl_slotRemoteDeviceConnected");
    Settle();
    EXPECT_EQ(window.m_nTriggerCalls, nConnected + 2);
    EXPECT_TRUE(window.GetStandardNavigator());

    EXPECT_EQ(window.GetTriggers().keys(), (QList<int>{1, 2, 3, 4, 5, 6, kVirtualKeyId, 200}));
    QMap<int, int> triggersById;
    for (const CQuarna_Trigger* pTrigger : window.findChildren<CQuarna_Trigger*>())
        ++triggersById[pTrigger->GetId()];
    EXPECT_EQ(triggersById.keys(), (QList<int>{0, 1, 2, 3, 4, 5, 6, kVirtualKeyId, 200}));
    for (auto it = triggersById.cbegin(); it != triggersById.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << "trigger " << it.key();
    EXPECT_EQ(window.findChildren<CQuarna_TriggerPushButton*>().size(), 7);
    // The keys that are shown are the ones that work.
    for (const CQuarna_TriggerPushButton* pButton : window.findChildren<CQuarna_TriggerPushButton*>())
        EXPECT_TRUE(pButton->isVisible()) << pButton->objectName().toStdString();
    EXPECT_EQ(window.GetHomeTrigger()->GetImageUrl(), QStringLiteral(":/Zikkur"));
    EXPECT_EQ(window.GetTriggers().value(1)->GetText(), QStringLiteral("A"));
}

TEST_F(RemoteWindowTest, ADisconnectionEndsTheOpenBoxKeyboardOrChooserBeforeItsScreenGoes)
{
    using namespace Navigator::SettingsRows;
    Connect();
    CTestRemoteWindow& window = *m_ptrWindow;
    ASSERT_TRUE(window.GetStandardNavigator());

    struct Case {
        const char* pszPage;
        const char* pszPopUp;
        // Opens the pop-up on the page; returns when its loop has ended.
        std::function<bool(QWidget&)> fnOpen;
    };
    const Case cases[] = {
        {"CLoggerWidget", "CLoggerWidget_MessageBox",
         [](QWidget& page) {
             auto* pScreen = FirstOf<Navigator::CLoggerWidget>(page);
             return pScreen && QMetaObject::invokeMethod(pScreen, "slotClear");
         }},
        {"_SettingsExit", "CSettingsRowsWidget_MessageBox",
         [](QWidget& page) {
             // Reboot, which asks first.
             auto* pRow = FirstOf<CRow_Command>(page);
             if (pRow)
                 QTest::mouseClick(pRow, Qt::LeftButton);
             return pRow != nullptr;
         }},
        {"_SettingsRemoteControl", "CVirtualKeyboardWidget",
         [](QWidget& page) {
             auto* pParam = FirstOf<CParamString>(page, [](CParamString* p) { return !p->IsReadOnly(); });
             if (pParam)
                 pParam->slotClicked();
             return pParam != nullptr;
         }},
        {"_SettingsGeneral", "CChoicesSelectorPopup",
         [](QWidget& page) {
             auto* pParam =
                 FirstOf<CParamMultiChoice>(page, [](CParamMultiChoice* p) { return p->GetItems().size() > 1; });
             if (pParam)
                 pParam->slotClicked();
             return pParam != nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszPage);
        QMetaObject::invokeMethod(&window, "slotGotoSettingsNavigator",
                                  Q_ARG(CWidgetInfo, CWidgetInfo(QString::fromLatin1(c.pszPage), QStringLiteral("Page"))));
        Settle();
        ASSERT_TRUE(window.GetSettingsNavigator());
        ASSERT_EQ(ClassOf(window.GetSettingsNavigator()), QString::fromLatin1(c.pszPage));

        // Inside the pop-up's loop the device goes away; then the user
        // answers Yes or OK to whatever is still open.
        bool bOpened = false;
        bool bEndedFirst = false;
        QTimer::singleShot(0, &window, [&] {
            bOpened = ShownPopUp(c.pszPopUp) != nullptr;
            QMetaObject::invokeMethod(&window, "RemoteControl_slotRemoteDeviceDisconnected");
            QWidget* pLeft = ShownPopUp(c.pszPopUp);
            bEndedFirst = pLeft == nullptr;
            if (auto* pBox = qobject_cast<QMessageBox*>(pLeft))
                pBox->button(QMessageBox::Yes)->click();
            else if (pLeft)
                QMetaObject::invokeMethod(pLeft, "slotOK");
        });
        ASSERT_TRUE(c.fnOpen(*window.GetSettingsNavigator()));
        // The chooser runs no loop of its own: the disconnection comes after.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.GetSettingsNavigator(); }, 10000));
        Settle();
        EXPECT_TRUE(bOpened);
        EXPECT_TRUE(bEndedFirst);
        EXPECT_FALSE(ShownPopUp(c.pszPopUp));
        EXPECT_EQ(Navigator::CLocalLoops::Count(), 0);

        // The device comes back.
        QMetaObject::invokeMethod(&window, "RemoteControl_slotRemoteDeviceConnected");
        Settle();
        ASSERT_TRUE(window.GetStandardNavigator());
    }
}

// ---------------------------------------------------------------------------
// The device lost under what a tap opened: a box or keyboard runs its loop
// inside the handler of the widget tapped, a pop-up stays up without one.

QWidget* MiddleOf(QWidget* pWidget, QPoint& at)
{
    if (pWidget)
        at = pWidget->rect().center();
    return pWidget;
}

// Where the finger lands on the screen shown, after any taps that lead
// there; null when the screen has no such place.
using Target = std::function<QWidget*(QWidget& screen, QPoint& at, Input input)>;

struct TapCase {
    const char* pszRow;
    // The screen shown, by its class name.
    const char* pszScreen;
    // What the last tap opens, by its object or class name.
    const char* pszOpened;
    Input input;
    Target target;
};

class RemoteLossTest : public RemoteWindowTest {
protected:
    // For each row: the screen shown, the taps delivered to the window, the
    // device lost while what they opened is up, then back on another port.
    void LoseTheDeviceUnderEachTap(const std::vector<TapCase>& cases)
    {
        ASSERT_TRUE(PrepareDevice(m_Sim, QuarnaMusic_MainWindow::kMissionId, m_EngineMembers));
        CTestRemoteWindow& window = StartWindow();
        Announce(m_Sim);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.GetStandardNavigator() != nullptr; }, 30000));
        Settle();
        // A row in the log screen's table.
        ASSERT_TRUE(m_Sim.Command(R"({"push":"/ravenna/logs","data":{"logs":[{"user":true,)"
                                  R"("category":"Sync","severity":2,"code":0,"message":"Clock lost"}]}})"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.GetLogger()->GetModel()->rowCount() > 0; }, 10000));

        // The device that is lost next; each row's loss brings another.
        SimulatorProcess* pDevice = &m_Sim;
        std::unique_ptr<SimulatorProcess> ptrReturned;
        for (const TapCase& c : cases) {
            SCOPED_TRACE(c.pszRow);
            const CWidgetInfo info(QString::fromLatin1(c.pszScreen), QStringLiteral("Screen"));
            QMetaObject::invokeMethod(&window, "slotGotoSettingsNavigator", Q_ARG(CWidgetInfo, info));
            Settle();
            Navigator::CNavigatorWidgetBase* pNavigator = window.GetSettingsNavigator();
            ASSERT_TRUE(pNavigator);
            ASSERT_EQ(ClassOf(pNavigator), QString::fromLatin1(c.pszScreen));
            QPoint at;
            QWidget* pTarget = c.target(*pNavigator, at, c.input);
            ASSERT_TRUE(pTarget);
            ASSERT_TRUE(ShowOnPage(*pNavigator, pTarget));

            TapAndLoseTheDevice(c.pszRow, c.pszOpened, c.input, pTarget, at, *pDevice);
            if (HasFatalFailure())
                return;

            // The device comes back on another port.
            auto ptrDevice = std::make_unique<SimulatorProcess>();
            ASSERT_TRUE(ptrDevice->Start(SimulatorArguments())) << ptrDevice->Transcript();
            ASSERT_TRUE(PrepareDevice(*ptrDevice, QuarnaMusic_MainWindow::kMissionId, m_EngineMembers));
            m_ptrAnnouncement.reset();
            Announce(*ptrDevice);
            ptrReturned = std::move(ptrDevice);
            pDevice = ptrReturned.get();
            ASSERT_TRUE(QTest::qWaitFor([&] { return window.GetStandardNavigator() != nullptr; }, 60000));
            Settle();
            EXPECT_TRUE(window.GetSplashText().isEmpty());
        }
    }

    // Further members of the device's engine tree, after a comma.
    std::string m_EngineMembers;
};

TEST_F(RemoteLossTest, TheSettingsBoxesKeyboardAndChoosersOpenedByATap)
{
    using namespace Navigator::SettingsRows;
    const Target logRow = [](QWidget& screen, QPoint& at, Input) -> QWidget* {
        auto* pScreen = FirstOf<Navigator::CLoggerWidget>(screen);
        QTableView* pTable = pScreen ? pScreen->GetTable() : nullptr;
        if (!pTable || pTable->model()->rowCount() == 0)
            return nullptr;
        at = pTable->visualRect(pTable->model()->index(0, 2)).center();
        return pTable->viewport();
    };
    // Reboot, which asks first.
    const Target confirmedCommand = [](QWidget& screen, QPoint& at, Input) {
        return MiddleOf(FirstOf<CRow_Command>(screen), at);
    };
    const Target textSetting = [](QWidget& screen, QPoint& at, Input) {
        return MiddleOf(FirstOf<CParamString>(screen, [](CParamString* p) { return !p->IsReadOnly(); }), at);
    };
    const Target choice = [](QWidget& screen, QPoint& at, Input) {
        return MiddleOf(
            FirstOf<CParamMultiChoice>(screen, [](CParamMultiChoice* p) { return p->GetItems().size() > 1; }), at);
    };
    // A headphone's level, which asks before it is taken: the first tap
    // opens the chooser, the second picks the other level in it, and the
    // box runs inside the chooser's own item handler.
    const Target confirmedChoice = [](QWidget& screen, QPoint& at, Input input) -> QWidget* {
        auto* pParam = FirstOf<CParamMultiChoice>(screen, [](CParamMultiChoice* p) {
            return !p->GetItems().isEmpty() && p->GetItems().first().qsLabel == QLatin1String("+9dBu");
        });
        if (!pParam || !ShowOnPage(screen, pParam))
            return nullptr;
        Tap(input, pParam, pParam->rect().center());
        UI_Components::CChoicesSelectorPopup* pChooser = pParam->GetPopup();
        if (!pChooser)
            return nullptr;
        for (UI_Components::CPushButton_int* pItem : pChooser->GetButtons()) {
            if (!pItem->isChecked())
                return MiddleOf(pItem, at);
        }
        return nullptr;
    };
    const char* const kBox = "CSettingsRowsWidget_MessageBox";
    LoseTheDeviceUnderEachTap({
        {"log clear box by mouse", "CLoggerWidget", "CLoggerWidget_MessageBox", Input::Mouse, logRow},
        {"log clear box by touch", "CLoggerWidget", "CLoggerWidget_MessageBox", Input::Touch, logRow},
        {"confirmed command", "_SettingsExit", kBox, Input::Touch, confirmedCommand},
        {"text keyboard", "_SettingsRemoteControl", "CVirtualKeyboardWidget", Input::Mouse, textSetting},
        {"chooser", "_SettingsGeneral", "CChoicesSelectorPopup", Input::Touch, choice},
        {"confirmed choice", "_SettingsOutputs", kBox, Input::Mouse, confirmedChoice},
    });
}

TEST_F(RemoteLossTest, TheMissionsPresetsAndAnalogInputBoxesAndKeyboardOpenedByATap)
{
    using namespace Navigator::SettingsRows;
    // A mission other than the one running, which asks before it restarts
    // the device (or says it is to come): neither the running one's tile,
    // framed, nor the key that unlocks the others, which does not light
    // when pressed.
    const Target otherMission = [](QWidget& screen, QPoint& at, Input) -> QWidget* {
        auto* pScreen = FirstOf<Navigator::CQuarna_MissionsWidget>(screen);
        if (!pScreen)
            return nullptr;
        for (QPushButton* pTile : pScreen->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QString qsSheet = pTile->styleSheet();
            if (pTile->isVisible() && !qsSheet.contains(QLatin1String("#AD4006")) &&
                qsSheet.contains(QLatin1String("background-color: #999999;")))
                return MiddleOf(pTile, at);
        }
        return nullptr;
    };
    // Storing into a preset, which asks first.
    const Target presetAction = [](QWidget& screen, QPoint& at, Input) {
        return MiddleOf(FirstOf<CParamAction>(screen, [](CParamAction* p) { return p->isEnabled(); }), at);
    };
    // The name of the first analog input shown.
    const Target analogInName = [](QWidget& screen, QPoint& at, Input) -> QWidget* {
        auto* pPage = FirstOf<Navigator::CQuarna_AnalogInWidget>(screen, [](Navigator::CQuarna_AnalogInWidget* p) {
            return p->isVisible() && !p->GetNameButtons().isEmpty();
        });
        return pPage ? MiddleOf(pPage->GetNameButtons().first(), at) : nullptr;
    };
    // The program's catalogue of missions, which it reads on its own
    // machine: the running one and another.
    const std::string catalogue = quarna_test::TestHome() + "/remote-missions.cfg";
    std::ofstream(catalogue) << R"({"version":1,"missions":[)"
                                R"({"id":3,"name":"MUSIC","ui":{"visible":true,"row":1,"column":1}},)"
                                R"({"id":2,"name":"MONITORING","ui":{"visible":true,"row":1,"column":2}}]})";
    const std::string userFile = quarna_test::TestHome() + "/remote-mission.cfg";
    std::ofstream(userFile) << R"({"version":1,"mission_id":3})";
    Navigator::CQuarna_MissionsWidget::SetCatalogueFactory([catalogue, userFile] {
        return std::make_shared<CQuarnaMissions>(std::vector<std::string>{catalogue}, userFile);
    });
    const std::shared_ptr<void> restore(nullptr,
                                        [](void*) { Navigator::CQuarna_MissionsWidget::SetCatalogueFactory({}); });
    // A stored preset and an empty one on the device.
    m_EngineMembers = R"(,"presets":[{"id":0,"name":"Stage"},{"id":1,"empty":true}])";
    const char* const kBox = "CSettingsRowsWidget_MessageBox";
    LoseTheDeviceUnderEachTap({
        {"missions box", "CQuarna_MissionsWidget", kBox, Input::Touch, otherMission},
        {"presets box", "_SettingsPresets", kBox, Input::Mouse, presetAction},
        {"analog input name keyboard", "CQuarna_InputsWidget", "CVirtualKeyboardWidget", Input::Touch,
         analogInName},
    });
}

TEST_F(RemoteWindowTest, AnotherMissionKeepsTheSplashWithoutReadingTheDeviceOnEveryPaint)
{
    ASSERT_TRUE(PrepareDevice(m_Sim, 5));
    CTestRemoteWindow& window = StartWindow();
    // What asks for a read of the device's mission: each connection and each
    // change at, above or inside the identity. The whole tree comes with the
    // connection, and may come again once the device is connected.
    int nAsked = 0;
    using RemoteLink = oem_ui_process::qt_oem_qven_device_ipc_remote;
    QObject::connect(
        window.m_ptrLink.get(), &RemoteLink::signalConnected, &window, [&nAsked] { ++nAsked; }, Qt::QueuedConnection);
    QObject::connect(
        window.m_ptrLink.get(), &RemoteLink::signalSet, &window,
        [&nAsked](const SharedConstJsonDocument& ptrChange) {
            if (ptrChange && CRemoteMissionState::TouchesIdentity(*ptrChange))
                ++nAsked;
        },
        Qt::QueuedConnection);
    Announce(m_Sim);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.IsInitialized(); }, 30000));
    Settle();
    const QString qsName = QString::fromStdString(m_Name);
    EXPECT_FALSE(window.GetStandardNavigator());
    EXPECT_FALSE(window.GetSettingsNavigator());
    EXPECT_EQ(window.GetSplashText(), qsName + QStringLiteral(" is not running QUARNA+MUSIC"));
    quarna_test::SaveShot(&window, QStringLiteral("remote_splash_other_mission"));

    // Painting reads nothing and schedules no further paint. A read that a
    // change before it put off to the end of its second is made first: on a
    // busy machine that second may end while the window paints.
    QTimer* pDelayTimer = window.GetMissionState()->GetDelayTimer();
    if (pDelayTimer->isActive())
        QMetaObject::invokeMethod(pDelayTimer, "timeout");
    ASSERT_FALSE(pDelayTimer->isActive());
    const int readsBefore = window.m_ptrLink->m_nGetConfig;
    const int askedBefore = nAsked;
    CPaintCounter paints;
    window.installEventFilter(&paints);
    for (int i = 0; i < 20; ++i)
        window.repaint();
    EXPECT_EQ(paints.m_nPaints, 20);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_LE(paints.m_nPaints, 21);
    // Only a change of the device that came meanwhile may have read it.
    EXPECT_LE(window.m_ptrLink->m_nGetConfig - readsBefore, nAsked - askedBefore);
    EXPECT_FALSE(pDelayTimer->isActive() && nAsked == askedBefore);

    // The home key opens nothing.
    PressAndRelease(&window, Qt::Key_F1);
    Settle();
    EXPECT_FALSE(window.GetStandardNavigator());

    // The device turns to this mission: the splash waits again, and the home
    // key brings the standard look.
    ASSERT_TRUE(m_Sim.Command(R"({"push":"/ravenna/settings","data":{"path":"$.identity.quarna_mission","value":3}})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.GetMissionState()->IsRunning(); }, 10000));
    EXPECT_EQ(window.GetSplashText(), QStringLiteral("Waiting for ") + qsName + QStringLiteral(")..."));
    PressAndRelease(&window, Qt::Key_F1);
    Settle();
    EXPECT_EQ(ClassOf(window.GetStandardNavigator()), QStringLiteral("CMusic_MonitorWidget"));
    window.removeEventFilter(&paints);

    // At most one read for each connection, each change at the identity and
    // each home key; none for the paints.
    EXPECT_GE(nAsked, 3) << "a connection with its tree and the change";
    EXPECT_LE(window.GetMissionState()->GetReadCount(), nAsked + 2);
}

TEST_F(RemoteWindowTest, ALostDeviceLeavesTheSplashAndItsReturnBringsTheStandardLookHome)
{
    Connect();
    CTestRemoteWindow& window = *m_ptrWindow;
    ASSERT_TRUE(window.GetStandardNavigator());
    // Away from the home screen first.
    window.GetStandardNavigator()->slotJump(CWidgetInfo(QStringLiteral("CQuarna_EQWidget"), QStringLiteral("EQ")));
    Settle();
    ASSERT_TRUE(window.GetStandardNavigator());
    EXPECT_NE(ClassOf(window.GetStandardNavigator()), QStringLiteral("CMusic_MonitorWidget"));

    EXPECT_EQ(m_Sim.Terminate(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.GetStandardNavigator() == nullptr; }, 30000));
    EXPECT_FALSE(window.GetSettingsNavigator());
    // Whenever the lost device is read again (a refresh put off by a change
    // that came just before the loss, say), it is still waited for.
    window.GetMissionState()->Refresh();
    EXPECT_EQ(window.GetSplashText(),
              QStringLiteral("Waiting for ") + QString::fromStdString(m_Name) + QStringLiteral(")..."));
    quarna_test::SaveShot(&window, QStringLiteral("remote_splash_lost"));

    // The device comes back on another port.
    SimulatorProcess again;
    ASSERT_TRUE(again.Start({"--hold", "1000"})) << again.Transcript();
    ASSERT_TRUE(PrepareDevice(again, QuarnaMusic_MainWindow::kMissionId));
    m_ptrAnnouncement.reset();
    Announce(again);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.GetStandardNavigator() != nullptr; }, 60000));
    Settle();
    EXPECT_EQ(ClassOf(window.GetStandardNavigator()), QStringLiteral("CMusic_MonitorWidget"));
    EXPECT_TRUE(window.GetSplashText().isEmpty());
    m_ptrWindow.reset();
}

// ---------------------------------------------------------------------------
// A device that runs the music mission: the simulator runs the music engine
// on its engine process, as the device does, from the factory state.

class RemoteMusicDeviceTest : public RemoteWindowTest {
protected:
    void SetUp() override
    {
        // The device's engine process and its engine talk over a local
        // channel of this test's own.
        const char* home = std::getenv("HOME");
        ASSERT_TRUE(home);
        ASSERT_TRUE(quarna_test::LocalSimulatorProcess::IsolateChannel(std::string(home) + "/remote-music-channel"));
        RemoteWindowTest::SetUp();
    }

    // The device announces itself, as it does again after a restart.
    std::vector<std::string> SimulatorArguments() const override
    {
        return {"--hold", "1000", "--music", "--announce", m_Name};
    }

    // The monitor the window shows, built.
    Navigator::CMusic_MonitorWidget* ShownMonitor() const
    {
        Navigator::CNavigatorWidgetBase* pNavigator = m_ptrWindow->GetStandardNavigator();
        auto* pMonitor =
            pNavigator ? qobject_cast<Navigator::CMusic_MonitorWidget*>(pNavigator->GetCurrentWidget()) : nullptr;
        return pMonitor && pMonitor->IsBuilt() && pMonitor->GetSoloClearButton() ? pMonitor : nullptr;
    }

    // Starts the window unless it runs and waits for the monitor it shows
    // once connected.
    Navigator::CMusic_MonitorWidget* ConnectedMonitor()
    {
        if (!m_ptrWindow)
            StartWindow();
        Navigator::CMusic_MonitorWidget* pMonitor = nullptr;
        const bool bShown = QTest::qWaitFor([&] { return (pMonitor = ShownMonitor()) != nullptr; }, 60000);
        EXPECT_TRUE(bShown) << m_Sim.Transcript();
        Settle();
        return bShown ? pMonitor : nullptr;
    }

    // Sets the master gain of the monitor's bus through the remote link, as
    // the monitor's controls do, and waits until the monitor shows it.
    bool SetMasterGain(Navigator::CMusic_MonitorWidget& monitor, int iGain)
    {
        const SharedJsonDocument change = CRecordingDeviceLink::ParseDocument(
            R"({"path":")" + Navigator::CMusic_MonitorWidget::BusPath(0) + R"(","value":{"master_gain":)" +
            std::to_string(iGain) + "}}");
        QPointer<Navigator::CMusic_MonitorWidget> pMonitor = &monitor;
        return change && m_ptrWindow->m_ptrLink->TrySet(change) &&
               QTest::qWaitFor([&] { return pMonitor && pMonitor->GetMasterGain() == iGain; }, 10000);
    }

    // The engine's state as the window has it from the device.
    SharedJsonDocument EngineState()
    {
        const SharedJsonDocument config = NewJsonDocument();
        if (!m_ptrWindow->m_ptrLink->GetConfig(config, true))
            return nullptr;
        const JsonValue* pEngine =
            JsonPathFind("$", &JsonFindMember(*config, "value"), "$._oem_ui_process_engine");
        if (!pEngine || !pEngine->IsObject())
            return nullptr;
        SharedJsonDocument engine = NewJsonDocument();
        JsonCopyFrom(*engine, *pEngine, engine->GetAllocator());
        return engine;
    }
};

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A finger's tap on the middle of a widget.
void TouchTap(QWidget* pTarget)
{
    Tap(Input::Touch, pTarget, pTarget->rect().center());
}

// Whether the monitor's SOLO CLEAR is lit: the engine says a solo is on.
bool SoloClearLit(const Navigator::CMusic_MonitorWidget& monitor)
{
    return monitor.GetSoloClearButton() && monitor.GetSoloClearButton()->property("_solo").toBool();
}

// The first strip the monitor shows.
const Navigator::Music_MonitorWidget_private::CStripWidget* FirstStrip(const Navigator::CMusic_MonitorWidget& monitor,
                                                                        int& iStrip)
{
    using Navigator::Music_MonitorWidget_private::CStripWidget;
    const auto* pStrips = monitor.GetStripsArea();
    if (!pStrips)
        return nullptr;
    for (const int iId : pStrips->GetDisplayedOrder()) {
        const CStripWidget* pStrip = pStrips->GetStrip(iId);
        if (pStrip && !pStrip->isHidden()) {
            iStrip = iId;
            return pStrip;
        }
    }
    return nullptr;
}

// The large solo button of the first strip the monitor shows.
QPushButton* FirstSolo(const Navigator::CMusic_MonitorWidget& monitor, int& iStrip)
{
    using Navigator::Music_MonitorWidget_private::CStripWidget;
    const CStripWidget* pStrip = FirstStrip(monitor, iStrip);
    return pStrip ? pStrip->GetButton(CStripWidget::EButton::SoloLarge) : nullptr;
}

// The strip's solo on the monitor's bus, as the engine holds it.
bool EngineSolo(const JsonValue& engine, int iStrip)
{
    const JsonValue* pSolo = JsonPathFind("$", &engine,
                                          "$.music.mixer.strips[?(@.id==" + std::to_string(iStrip) +
                                              ")][0].sends[?(@.id==0)][0].solo");
    return pSolo && JsonToBool(*pSolo);
}

// Clears a solo left by an earlier case (the engine's stored state is the
// test home's), through SOLO CLEAR.
bool SoloCleared(Navigator::CMusic_MonitorWidget& monitor)
{
    if (SoloClearLit(monitor))
        TouchTap(monitor.GetSoloClearButton());
    return QTest::qWaitFor([&] { return !SoloClearLit(monitor); }, 10000);
}

// The texts of a master-gain read-out's labels.
QStringList ReadOutTexts(const QWidget& readOut)
{
    QStringList texts;
    for (const QLabel* pLabel : readOut.findChildren<QLabel*>())
        texts << pLabel->objectName() + QLatin1Char('=') + pLabel->text();
    return texts;
}

TEST_F(RemoteMusicDeviceTest, TheFirstScreenShowsTheEnginesStripsMasterGainAndBus)
{
    CTestRemoteWindow& window = StartWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.GetStandardNavigator() != nullptr; }, 30000))
        << m_Sim.Transcript();
    Settle();
    auto* pMonitor = qobject_cast<Navigator::CMusic_MonitorWidget*>(window.GetStandardNavigator()->GetCurrentWidget());
    ASSERT_TRUE(pMonitor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pMonitor->GetSendId() == 0; }, 10000));

    // What the device's engine holds for the shown bus, as the window reads
    // the device.
    const SharedJsonDocument config = NewJsonDocument();
    ASSERT_TRUE(window.m_ptrLink->GetConfig(config, true));
    const JsonValue& tree = JsonFindMember(*config, "value");
    const JsonValue* pBus = JsonPathFind("$", &tree, "$._oem_ui_process_engine.music.mixer.busses[?(@.id==0)][0]");
    ASSERT_TRUE(pBus && pBus->IsObject());
    EXPECT_EQ(JsonReadStdString(JsonFindMember(*pBus, "name")), "MIXER");
    const int iMasterGain = JsonReadInt32(JsonFindMember(*pBus, "master_gain"));

    ASSERT_TRUE(pMonitor->GetStripsArea());
    EXPECT_FALSE(pMonitor->GetStripsArea()->GetDisplayedOrder().empty());
    ASSERT_TRUE(pMonitor->GetMixButton());
    EXPECT_EQ(pMonitor->GetMixButton()->GetText(), QStringLiteral("MIX"));
    EXPECT_EQ(pMonitor->GetMasterGain(), iMasterGain);
    // The read-out shows that gain as it does locally.
    ASSERT_TRUE(pMonitor->GetMasterGainWidget());
    UI_Components::CMasterGainWidget local(-96);
    local.SetValue(iMasterGain);
    EXPECT_EQ(ReadOutTexts(*pMonitor->GetMasterGainWidget()), ReadOutTexts(local));

    // The strips as a local screen shows them: built from the engine's own
    // state, which the device's engine answers to a query as it answers
    // the program's local screens.
    std::string reply;
    ASSERT_TRUE(m_Sim.Command(R"({"send":"query","text":"get_config"})", reply));
    const SharedJsonDocument answer = CRecordingDeviceLink::ParseDocument(reply);
    ASSERT_TRUE(answer);
    const JsonValue* pMixer = JsonPathFind("$", static_cast<const JsonValue*>(answer.get()), "$.answer.music.mixer");
    ASSERT_TRUE(pMixer && pMixer->IsObject()) << reply.substr(0, 200);
    using Navigator::Music_MonitorWidget_private::CStripWidget;
    const auto* pStrips = pMonitor->GetStripsArea();
    int iPeered = 0;
    for (const int iId : pStrips->GetDisplayedOrder()) {
        const CStripWidget* pStrip = pStrips->GetStrip(iId);
        if (!pStrip)
            continue;
        const std::string element = "[?(@.id==" + std::to_string(iId) + ")][0]";
        const JsonValue* pEngineStrip = JsonPathFind("$", pMixer, "$.strips" + element);
        const JsonValue* pEngineInput = JsonPathFind("$", pMixer, "$.inputs" + element);
        ASSERT_TRUE(pEngineStrip && pEngineInput) << iId;
        EXPECT_EQ(pStrip->GetName().toStdString(), JsonReadStdString(JsonFindMember(*pEngineStrip, "name"))) << iId;
        EXPECT_EQ(pStrip->GetConnectionState(), JsonReadInt32(JsonFindMember(*pEngineInput, "connection_state")))
            << iId;
        if (JsonReadInt32(JsonFindMember(*pEngineInput, "module_id")) >= 2000)
            ++iPeered;
        // Every strip of the first screen is named and active, as on a local
        // first start.
        if (!pStrip->isHidden() && pStrip->x() < 8 * CStripWidget::kWidth) {
            EXPECT_FALSE(pStrip->GetName().isEmpty()) << iId;
            const QPushButton* pSolo = pStrip->GetButton(CStripWidget::EButton::SoloLarge);
            ASSERT_TRUE(pSolo);
            EXPECT_TRUE(pSolo->isEnabled()) << iId;
        }
    }
    // The device's peer channels are on strips.
    EXPECT_GT(iPeered, 0);
    quarna_test::SaveShot(&window, QStringLiteral("remote_music_device"));
}

TEST_F(RemoteMusicDeviceTest, ASoloLightsSoloClearAndARecalledPresetSetsWhatItHolds)
{
    Navigator::CMusic_MonitorWidget* pMonitor = ConnectedMonitor();
    ASSERT_TRUE(pMonitor);
    ASSERT_TRUE(SoloCleared(*pMonitor));

    // The write goes to the device's engine, whose state follows, and the
    // engine's bus state lights SOLO CLEAR; SOLO CLEAR clears the solo.
    int iStrip = -1;
    QPushButton* pSolo = FirstSolo(*pMonitor, iStrip);
    ASSERT_TRUE(pSolo);
    TouchTap(pSolo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return SoloClearLit(*pMonitor); }, 10000)) << m_Sim.Transcript();
    EXPECT_TRUE(pSolo->isChecked());
    SharedJsonDocument engine = EngineState();
    ASSERT_TRUE(engine);
    EXPECT_TRUE(EngineSolo(*engine, iStrip));
    TouchTap(pMonitor->GetSoloClearButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !SoloClearLit(*pMonitor) && !pSolo->isChecked(); }, 10000));

    // A preset stored at one master gain and recalled at another brings
    // the first back.
    ASSERT_TRUE(SetMasterGain(*pMonitor, -100));
    pMonitor->slotStoreSnapshot(4, QStringLiteral("Quiet"), QString(), QStringLiteral("#000000"));
    const auto presetName = [this] {
        const SharedJsonDocument state = EngineState();
        const JsonValue* pName = state ? JsonPathFind("$", state.get(), "$.presets[?(@.id==4)][0].name") : nullptr;
        return pName ? JsonReadStdString(*pName) : std::string();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return presetName() == "Quiet"; }, 10000)) << m_Sim.Transcript();
    ASSERT_TRUE(SetMasterGain(*pMonitor, -200));
    pMonitor->slotRecallSnapshot(4, true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            pMonitor = ShownMonitor();
            return pMonitor && pMonitor->GetMasterGain() == -100;
        },
        10000));
}

TEST_F(RemoteMusicDeviceTest, SaveStoresAndARebootBringsTheProgramBackOnTheStoredState)
{
    Navigator::CMusic_MonitorWidget* pMonitor = ConnectedMonitor();
    ASSERT_TRUE(pMonitor);
    CTestRemoteWindow& window = *m_ptrWindow;

    // The engine's file, where "save" stores its state.
    std::string reply;
    ASSERT_TRUE(m_Sim.Command(R"({"send":"storage_dir"})", reply));
    const SharedJsonDocument answer = CRecordingDeviceLink::ParseDocument(reply);
    ASSERT_TRUE(answer);
    std::string file = JsonReadStdString(JsonFindMember(*answer, "reply"));
    ASSERT_FALSE(file.empty()) << reply;
    if (file.back() != '/')
        file += '/';
    file += "engine_main.cfg";
    const auto storedGain = [&file] {
        JsonDocument stored;
        const JsonValue* pGain = JsonParse(stored, FileText(file))
                                     ? JsonPathFind("$", static_cast<const JsonValue*>(&stored),
                                                    "$.music.mixer.busses[?(@.id==0)][0].master_gain")
                                     : nullptr;
        return pGain ? JsonReadInt32(*pGain) : 1;
    };

    ASSERT_TRUE(SetMasterGain(*pMonitor, -150));
    EXPECT_NE(storedGain(), -150);
    ASSERT_TRUE(window.m_ptrLink->TrySendCommand("save"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return storedGain() == -150; }, 10000)) << m_Sim.Transcript();

    // A change after the save is lost with the reboot: the device's engine
    // starts again on what was stored. The reboot is a finished firmware
    // update's: its overlay must not outlive the restart.
    ASSERT_TRUE(SetMasterGain(*pMonitor, -250));
    auto* pOverlay = qobject_cast<Navigator::CFirmwareUpdateWidget*>(window.GetFirmwareUpdateWidget());
    ASSERT_TRUE(pOverlay);
    const SharedJsonDocument succeeded = CRecordingDeviceLink::ParseDocument(
        R"({"path":"$._firmware_update.state","value":{"state":4,"percent":100,"text":"Done"}})");
    ASSERT_TRUE(succeeded && window.m_ptrLink->TrySet(succeeded));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pOverlay->GetRebootButton()->isVisibleTo(pOverlay); }, 10000));
    TouchTap(pOverlay->GetRebootButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.GetStandardNavigator(); }, 30000));
    EXPECT_EQ(window.GetSplashText(), QStringLiteral("Waiting for ") + QString::fromStdString(m_Name) +
                                          QStringLiteral(")..."));
    pMonitor = ConnectedMonitor();
    ASSERT_TRUE(pMonitor);
    EXPECT_TRUE(window.GetSplashText().isEmpty());
    const QWidget* pOverlayAfter = window.GetFirmwareUpdateWidget();
    ASSERT_TRUE(pOverlayAfter);
    EXPECT_TRUE(pOverlayAfter->isHidden()) << "the restarted device's update state is 0";

    // The first screen is the restarted engine's state.
    const SharedJsonDocument engine = EngineState();
    ASSERT_TRUE(engine);
    const JsonValue* pMasterGain = JsonPathFind("$", engine.get(), "$.music.mixer.busses[?(@.id==0)][0].master_gain");
    ASSERT_TRUE(pMasterGain);
    EXPECT_EQ(JsonReadInt32(*pMasterGain), -150);
    EXPECT_EQ(pMonitor->GetMasterGain(), -150);
    const JsonValue* pStrips = JsonPathFind("$", engine.get(), "$.music.mixer.strips");
    ASSERT_TRUE(pStrips && pStrips->IsArray());
    int iShown = 0;
    for (const JsonValue& strip : pStrips->GetArray()) {
        const int iId = JsonReadInt32(JsonFindMember(strip, "id"));
        const auto* pStrip = pMonitor->GetStripsArea()->GetStrip(iId);
        if (!pStrip)
            continue;
        ++iShown;
        EXPECT_EQ(pStrip->GetName().toStdString(), JsonReadStdString(JsonFindMember(strip, "name"))) << iId;
    }
    EXPECT_GT(iShown, 0);
}

// The device forgets the program's sessions while its poll is answered late,
// and the engine changes MIC 1's send to MIX then, when nobody is subscribed
// to hear it. Once the program has handshaken again it takes the device's
// whole state: the monitor shows the new level, and the device was never
// lost.
TEST_F(RemoteMusicDeviceTest, ASendChangedWhileTheSessionWasForgottenReachesTheMonitor)
{
    Navigator::CMusic_MonitorWidget* pMonitor = ConnectedMonitor();
    ASSERT_TRUE(pMonitor);
    constexpr int kMic1 = 1000;
    const auto sendGain = [&] {
        pMonitor = ShownMonitor();
        const auto* pStrips = pMonitor ? pMonitor->GetStripsArea() : nullptr;
        const auto* pStrip = pStrips ? pStrips->GetStrip(kMic1) : nullptr;
        return pStrip ? pStrip->GetSendGain() : std::numeric_limits<int>::min();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return sendGain() != std::numeric_limits<int>::min(); }, 10000));
    // The engine keeps its state in the test's home from one case to the next.
    const int iGain = sendGain() == -300 ? -310 : -300;
    QSignalSpy disconnected(m_ptrWindow->m_ptrLink.get(),
                            &oem_ui_process::qt_oem_qven_device_ipc_remote::signalDisconnected);

    ASSERT_TRUE(m_Sim.Command(R"({"max_interval":300})"));
    // The next poll is answered long after the device forgot its session.
    ASSERT_TRUE(m_Sim.Command(R"({"fault":"late_reply","delay":3000,"channel":"/meta/connect"})"));
    ASSERT_TRUE(m_Sim.WaitSessionsAtMost(0));
    ASSERT_TRUE(m_Sim.Command(
        R"({"send":"configure","doc":{"path":"$._oem_ui_process_engine.music.mixer.strips[?(@.id==1000)][0].sends[?(@.id==0)][0]","value":{"gain":)" +
        std::to_string(iGain) + "}}}"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return sendGain() == iGain; }, 30000)) << sendGain();
    EXPECT_TRUE(m_ptrWindow->GetSplashText().isEmpty());
    EXPECT_EQ(disconnected.count(), 0);
}

// ---------------------------------------------------------------------------
// The device lost under what a tap on the monitor opened. The monitor is
// built from the engine's state, so the device runs its music engine: each
// loss is the device's stop, its engine's with it, and the return a new
// start that announces itself under the same name.

// Where the finger lands on the monitor shown, after any taps that lead
// there; null when the monitor has no such place.
using MonitorTarget = std::function<QWidget*(Navigator::CMusic_MonitorWidget& monitor, QPoint& at, Input input)>;

Target OnMonitor(const MonitorTarget& target)
{
    return [target](QWidget& screen, QPoint& at, Input input) -> QWidget* {
        auto* pMonitor = qobject_cast<Navigator::CMusic_MonitorWidget*>(&screen);
        return pMonitor ? target(*pMonitor, at, input) : nullptr;
    };
}

class RemoteMusicLossTest : public RemoteMusicDeviceTest {
protected:
    // For each row: the taps on the monitor delivered to the window, the
    // device lost while what they opened is up, then started again.
    void LoseTheDeviceUnderEachTap(const std::vector<TapCase>& cases)
    {
        SimulatorProcess* pDevice = &m_Sim;
        std::unique_ptr<SimulatorProcess> ptrReturned;
        for (const TapCase& c : cases) {
            SCOPED_TRACE(c.pszRow);
            Navigator::CMusic_MonitorWidget* pMonitor = ConnectedMonitor();
            ASSERT_TRUE(pMonitor);
            ASSERT_EQ(ClassOf(m_ptrWindow->GetStandardNavigator()), QString::fromLatin1(c.pszScreen));
            EXPECT_TRUE(m_ptrWindow->GetSplashText().isEmpty());
            QPoint at;
            QWidget* pTarget = c.target(*pMonitor, at, c.input);
            ASSERT_TRUE(pTarget);
            ASSERT_TRUE(pTarget->isVisible());

            TapAndLoseTheDevice(c.pszRow, c.pszOpened, c.input, pTarget, at, *pDevice);
            if (HasFatalFailure())
                return;

            // The device starts again, its engine on what it had stored.
            auto ptrDevice = std::make_unique<SimulatorProcess>();
            ASSERT_TRUE(ptrDevice->Start(SimulatorArguments())) << ptrDevice->Transcript();
            ptrReturned = std::move(ptrDevice);
            pDevice = ptrReturned.get();
        }
        ASSERT_TRUE(ConnectedMonitor()) << pDevice->Transcript();
        EXPECT_TRUE(m_ptrWindow->GetSplashText().isEmpty());
    }
};

// The shown menu pop-up's entry of that text.
QWidget* MenuEntryOf(const char* pszText, QPoint& at)
{
    auto* pMenu = qobject_cast<UI_Components::CMenuPopUpWidget*>(ShownPopUp("UI_Components::CMenuPopUpWidget"));
    if (!pMenu)
        return nullptr;
    for (UI_Components::CPushButton_int* pEntry : pMenu->GetButtons()) {
        if (pEntry->isVisible() && pEntry->text() == QLatin1String(pszText))
            return MiddleOf(pEntry, at);
    }
    return nullptr;
}

// A tap on the key, which opens a menu, then where the menu's entry of that
// text lies.
QWidget* MenuEntryAfterTap(QWidget* pKey, Input input, const char* pszText, QPoint& at)
{
    if (!pKey)
        return nullptr;
    Tap(input, pKey, pKey->rect().center());
    Settle();
    return MenuEntryOf(pszText, at);
}

// A tap on MIX, which opens the bus menu, then where its entry of that text
// lies.
MonitorTarget BusMenuEntry(const char* pszText)
{
    return [pszText](Navigator::CMusic_MonitorWidget& monitor, QPoint& at, Input input) -> QWidget* {
        QPushButton* pMix = monitor.GetMixButton() ? monitor.GetMixButton()->GetClickTarget() : nullptr;
        return MenuEntryAfterTap(pMix, input, pszText, at);
    };
}

// The menu entry that `entry` finds tapped, then what `then` finds in the
// window.
MonitorTarget AfterEntry(const MonitorTarget& entry, const Target& then)
{
    return [entry, then](Navigator::CMusic_MonitorWidget& monitor, QPoint& at, Input input) -> QWidget* {
        QWidget* pWindow = monitor.window();
        QPoint where;
        QWidget* pEntry = entry(monitor, where, input);
        if (!pEntry)
            return nullptr;
        Tap(input, pEntry, where);
        Settle();
        return then(*pWindow, at, input);
    };
}

// The main menu's entry of that text tapped, then what `then` finds in the
// window.
MonitorTarget AfterMainMenuEntry(const char* pszText, const Target& then)
{
    return AfterEntry(
        [pszText](Navigator::CMusic_MonitorWidget& monitor, QPoint& at, Input input) {
            return MenuEntryAfterTap(monitor.GetMenuButton(), input, pszText, at);
        },
        then);
}

// The first snapshot slot shown that may be written.
UI_Components::CSnapshotButtonWidget* WritableSnapshot(QWidget& window)
{
    auto* pPage = FirstOf<UI_Components::CSnapshotsWidget>(window);
    if (!pPage)
        return nullptr;
    for (UI_Components::CSnapshotButtonWidget* pTile : pPage->GetTiles()) {
        if (!pTile->IsReadOnly() && pTile->isVisible())
            return pTile;
    }
    return nullptr;
}

// One suite for each table, so that each runs on its own within the test
// runner's time for one suite: every row starts the device's engine again.
class RemoteBusMenuLossTest : public RemoteMusicLossTest {};
class RemoteDynamicsMenuLossTest : public RemoteMusicLossTest {};
class RemoteKeyboardLossTest : public RemoteMusicLossTest {};
class RemoteMainMenuLossTest : public RemoteMusicLossTest {};

const char* const kMonitor = "CMusic_MonitorWidget";
const char* const kKeyboard = "CVirtualKeyboardWidget";

TEST_F(RemoteBusMenuLossTest, TheMonitorsBusMenuAndThePopUpsItOpens)
{
    const MonitorTarget mix = [](Navigator::CMusic_MonitorWidget& monitor, QPoint& at, Input) -> QWidget* {
        return MiddleOf(monitor.GetMixButton() ? monitor.GetMixButton()->GetClickTarget() : nullptr, at);
    };
    LoseTheDeviceUnderEachTap({
        {"bus menu", kMonitor, "UI_Components::CMenuPopUpWidget", Input::Mouse, OnMonitor(mix)},
        {"bus reset question", kMonitor, "UI_Components::CValidationChoicePopUpWidget", Input::Touch,
         OnMonitor(BusMenuEntry("RESET"))},
        {"bus colour pop-up", kMonitor, "UI_Components::CColorPopUpWidget", Input::Mouse,
         OnMonitor(BusMenuEntry("COLOR"))},
    });
}

TEST_F(RemoteDynamicsMenuLossTest, TheProcessorMenuOfTheBussDynamicsScreen)
{
    // The screen that the bus menu's BUS DYNAMICS opens, with its processor
    // menu open when the device goes.
    const Target processorKey = [](QWidget& window, QPoint& at, Input) -> QWidget* {
        auto* pScreen = FirstOf<Navigator::CQuarna_DynWidget>(window);
        return pScreen ? MiddleOf(pScreen->GetProcessorButton(), at) : nullptr;
    };
    LoseTheDeviceUnderEachTap({
        {"dynamics processor menu", kMonitor, "UI_Components::CMenuPopUpWidget", Input::Touch,
         OnMonitor(AfterEntry(BusMenuEntry("BUS DYNAMICS"), processorKey))},
    });
}

TEST_F(RemoteKeyboardLossTest, TheKeyboardsOfAStripsABussAndASnapshotsTexts)
{
    // The menu of the first strip shown, opened by a tap on its menu key,
    // then its NAME.
    const MonitorTarget stripName = [](Navigator::CMusic_MonitorWidget& monitor, QPoint& at,
                                       Input input) -> QWidget* {
        int iStrip = -1;
        const auto* pStrip = FirstStrip(monitor, iStrip);
        if (!pStrip || !pStrip->GetMenuButton())
            return nullptr;
        return MenuEntryAfterTap(pStrip->GetMenuButton()->GetClickTarget(), input, "NAME", at);
    };
    // A cue bus's name can be edited: the monitor is turned to each bus the
    // engine holds until it shows a cue bus, then its menu's NAME.
    const MonitorTarget busName = [this](Navigator::CMusic_MonitorWidget& monitor, QPoint& at,
                                         Input input) -> QWidget* {
        using Navigator::Music_MonitorWidget_private::kBusCue;
        const SharedJsonDocument engine = EngineState();
        const JsonValue* pBusses = engine ? JsonPathFind("$", engine.get(), "$.music.mixer.busses") : nullptr;
        if (!pBusses || !pBusses->IsArray())
            return nullptr;
        QPointer<Navigator::CMusic_MonitorWidget> pMonitor = &monitor;
        for (const JsonValue& bus : pBusses->GetArray()) {
            const int iBus = JsonReadInt32(JsonFindMember(bus, "id"));
            pMonitor->slotSetSendId(iBus);
            // The monitor turns once the device has taken the change.
            if (!QTest::qWaitFor([&] { return pMonitor && pMonitor->GetSendId() == iBus; }, 10000))
                return nullptr;
            if (pMonitor->GetBusKind() == kBusCue) {
                Settle();
                return BusMenuEntry("NAME")(*pMonitor, at, input);
            }
        }
        return nullptr;
    };
    // The main menu's SNAPSHOTS, the first slot that may be written, then
    // the field of its pop-up.
    const auto snapshotField = [](QPushButton* (UI_Components::CSnapshotPopUpWidget::*pfnField)() const) {
        return AfterMainMenuEntry("SNAPSHOTS", [pfnField](QWidget& window, QPoint& at, Input input) -> QWidget* {
            UI_Components::CSnapshotButtonWidget* pTile = WritableSnapshot(window);
            if (!pTile)
                return nullptr;
            Tap(input, pTile->GetClickTarget(), pTile->GetClickTarget()->rect().center());
            Settle();
            auto* pPopUp = FirstOf<UI_Components::CSnapshotPopUpWidget>(window);
            return pPopUp ? MiddleOf((pPopUp->*pfnField)(), at) : nullptr;
        });
    };
    LoseTheDeviceUnderEachTap({
        {"strip name keyboard", kMonitor, kKeyboard, Input::Touch, OnMonitor(stripName)},
        {"bus name keyboard", kMonitor, kKeyboard, Input::Mouse, OnMonitor(busName)},
        {"snapshot name keyboard", kMonitor, kKeyboard, Input::Touch,
         OnMonitor(snapshotField(&UI_Components::CSnapshotPopUpWidget::GetNameButton))},
        {"snapshot comment keyboard", kMonitor, kKeyboard, Input::Mouse,
         OnMonitor(snapshotField(&UI_Components::CSnapshotPopUpWidget::GetCommentButton))},
    });
}

TEST_F(RemoteMainMenuLossTest, TheMainMenuSnapshotsAndStripsSetupPopUpsAndKeyboard)
{
    const MonitorTarget menuKey = [](Navigator::CMusic_MonitorWidget& monitor, QPoint& at, Input) {
        return MiddleOf(monitor.GetMenuButton(), at);
    };
    const Target snapshotTile = [](QWidget& window, QPoint& at, Input) -> QWidget* {
        UI_Components::CSnapshotButtonWidget* pTile = WritableSnapshot(window);
        return pTile ? MiddleOf(pTile->GetClickTarget(), at) : nullptr;
    };
    const Target resetDisplay = [](QWidget& window, QPoint& at, Input) -> QWidget* {
        auto* pSetup = FirstOf<Navigator::CMusic_MoveStripsWidget>(window);
        return pSetup ? MiddleOf(pSetup->GetResetButton(), at) : nullptr;
    };
    // The menu of the first strip shown, opened by a tap on its menu key,
    // then its NAME.
    const Target setupStripName = [](QWidget& window, QPoint& at, Input input) -> QWidget* {
        using Navigator::Music_MoveStripsWidget_private::CStripWidget;
        auto* pStrip = FirstOf<CStripWidget>(window, [](CStripWidget* p) {
            return p->isVisible() && p->GetMenuButton() && p->GetMenuButton()->isVisible();
        });
        return pStrip ? MenuEntryAfterTap(pStrip->GetMenuButton()->GetClickTarget(), input, "NAME", at) : nullptr;
    };
    LoseTheDeviceUnderEachTap({
        {"main menu", kMonitor, "UI_Components::CMenuPopUpWidget", Input::Touch, OnMonitor(menuKey)},
        {"snapshot pop-up", kMonitor, "UI_Components::CSnapshotPopUpWidget", Input::Mouse,
         OnMonitor(AfterMainMenuEntry("SNAPSHOTS", snapshotTile))},
        {"strips setup reset question", kMonitor, "UI_Components::CValidationChoicePopUpWidget", Input::Touch,
         OnMonitor(AfterMainMenuEntry("STRIPS SETUP", resetDisplay))},
        {"strips setup name keyboard", kMonitor, kKeyboard, Input::Mouse,
         OnMonitor(AfterMainMenuEntry("STRIPS SETUP", setupStripName))},
    });
}

} // namespace
