#pragma once

// The screen tests' fixture: a device link, a navigator of the program at
// 800 x 480, and the ways a test drives and watches a screen.
//
//   - UseRecordingLink: everything in this process on the recording link,
//     which answers the configuration from DeviceTreeBuilder and
//     MusicEngineTree and echoes every write at once;
//   - UseSimulator: the device simulator as the device engine process
//     (music scenario, device writes echoed) and the music engine in this
//     process, as the program runs them.
// Then OpenMusic or OpenSettings, Jump to a screen by its class name, act,
// and WaitForEcho of the path written: screens redraw from the echo, never
// from the action. Status, meter and monitoring-meter documents are
// injected as the link delivers them; modal boxes are answered with
// ModalAnswer; Shoot leaves the navigator's picture in the build tree.

#include "AutoCloseHold.h"
#include "CRecordingDeviceLink.h"
#include "CScreenEngineStartup.h"
#include "LinkRecorder.h"
#include "LocalSimulatorProcess.h"
#include "ModalAnswer.h"
#include "ScreenFixtures.h"
#include "SimulatorProcess.h"

#include "CQuarnaMusic_NavigatorWidget.h"
#include "CQuarnaMusic_Settings_NavigatorWidget.h"

#include "shell/CWidgetBase.h"
#include "shell/qt_qven_logger.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quarna_test {

class ScreenTestKit : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void TearDown() override;

    // The recording link with this device tree (the device fixture with
    // MusicEngineTree by default), echoing every write.
    CRecordingDeviceLink& UseRecordingLink(SharedConstJsonDocument tree = nullptr);
    // Starts the simulator (with these extra arguments, e.g. "--tree" and a
    // DeviceTreeBuilder file) and the music engine on it; false, with a test
    // failure, when either does not come up. Waits for the engine's stored
    // or factory state unless bAwaitState is false (AwaitEngineState then
    // waits, as a first start of the program does not).
    bool UseSimulator(const std::vector<std::string>& extraArguments = {}, bool bAwaitState = true);
    // Until a load has brought the engine's state in and the open navigator
    // has built its screens again; false, with a test failure, at the
    // time-out.
    bool AwaitEngineState();
    LocalSimulatorProcess& Simulator() { return m_Simulator; }
    // The lines the simulator recorded (what it received and did) that pass
    // `test`; WaitRecorded waits until there are `count` of them and answers
    // the last, or an empty handle at the time-out.
    std::vector<SharedJsonDocument> Recorded(const JsonLineTest& test) const;
    SharedJsonDocument WaitRecorded(const JsonLineTest& test, std::size_t count = 1, int timeoutMs = 10000) const;
    // What a failed wait shows: the simulator's output and the last lines it
    // recorded, which tell what it was sending or waiting for.
    std::string SimulatorReport() const;

    // Another converter on the network: the simulator's cometd service on a
    // port of 127.0.0.1 of its own, serving this tree, and from now on in the
    // device's answer to "devices" (after the device itself) under this name
    // and host name; of the device's own family with bOwnFamily. Null, with
    // a test failure, when it does not start.
    SimulatorProcess* StartConverter(const std::string& name, const std::string& hostname,
                                     const DeviceTreeBuilder& tree, bool bOwnFamily);

    const CWidgetBase::DeviceIPC& Link() const { return m_ptrLink; }
    // Everything the link delivered to the application since it was chosen.
    LinkRecorder& Traffic() { return *m_ptrTraffic; }

    Navigator::CQuarnaMusic_NavigatorWidget& OpenMusic();
    Navigator::CQuarnaMusic_Settings_NavigatorWidget& OpenSettings();
    Navigator::CNavigatorWidgetBase* CurrentNavigator() const { return m_pNavigator; }
    CWidgetBase* CurrentScreen() const;
    // Jumps the open navigator to a screen by class name; the screen now
    // current (null when the class is not registered).
    CWidgetBase* Jump(const QString& qsClassName, const QString& qsTitle = QString(),
                      const QList<QVariant>& listArguments = {});
    template <class TScreen>
    TScreen* JumpTo(const QString& qsClassName, const QString& qsTitle = QString(),
                    const QList<QVariant>& listArguments = {})
    {
        return qobject_cast<TScreen*>(Jump(qsClassName, qsTitle, listArguments));
    }
    // The home key's short press: the next page, or a pop-up closed.
    void PressHome();
    // As the program's window when the remote device goes away: every open
    // pop-up loop is told to end as a cancel, then the navigator leaves with
    // its screens, deleted once those loops and their openers have unwound.
    void LoseDevice();

    // The next change notification at exactly this path that the
    // application received; an empty handle when none came in time.
    SharedConstJsonDocument WaitForEcho(const std::string& path, int timeoutMs = 10000);
    // Delivers the document (JSON text) as the link delivers it and runs the
    // queued receivers.
    void InjectStatus(const std::string& json);
    void InjectMeters(const std::string& json);
    void InjectMonitoringMeters(const std::string& json);
    // Runs what is queued on the main thread so far.
    void Drain();

    // Writes the navigator's picture as <shots>/<name>.png; its path.
    QString Shoot(const QString& qsName);

private:
    void Inject(void (oem_ui_process::qt_oem_qven_device_ipc_interface::*signal)(const SharedConstJsonDocument&),
                const std::string& json);
    // Waits, running this thread's queue, until the simulator has made every
    // send it has queued.
    void AwaitSimulatorSends();
    void StartLogger();
    void ShowNavigator(Navigator::CNavigatorWidgetBase* pNavigator);

    QWidget m_Window;
    LocalSimulatorProcess m_Simulator;
    bool m_bSimulator = false;
    std::string m_strCaptureFile;
    std::unique_ptr<CScreenEngineStartup> m_ptrStartup;
    std::vector<std::unique_ptr<SimulatorProcess>> m_Converters;
    // The "devices" answer's list while converters run.
    JsonDocument m_Devices;
    CWidgetBase::DeviceIPC m_ptrLink;
    std::unique_ptr<LinkRecorder> m_ptrTraffic;
    std::shared_ptr<oem_ui_process::qt_qven_logger> m_ptrLogger;
    QMap<int, CQuarna_Trigger*> m_Triggers;
    Navigator::CNavigatorWidgetBase* m_pNavigator = nullptr;
    // The gain and pan pop-ups' closing on their own is the tests' to drive.
    AutoCloseHold m_AutoCloseHold;
};

} // namespace quarna_test
