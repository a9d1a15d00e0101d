#pragma once

// The common main window of the mission applications: the device's front
// panel on the computer. It shows the picture "QuarnaDevice.png" with the
// 800 x 480 touch screen inside it or, without that picture, a dark window
// with the screen area near its top-left corner and a row of on-screen key
// buttons below. It owns every long-lived part of the program and builds
// them in a fixed order from the event loop, stopping at the first part that
// cannot be made; the function keys F1-F7 stand for the front-panel keys and
// the mouse wheel for the rotary encoder.
//
// A mission application derives from it and fills in the mission hooks. In
// local mode the device link, the LED object, the triggers, the actuator
// engine, the rotary overlay and the music engine are started by the engine
// start-up that the headless engine host shares; the window supplies the
// parts it shows (LED object, triggers, overlay).

#include "devicelink/JsonDocumentMetaTypes.h"
#include "json/MemoryPoolAllocator.h"
#include "shell/CWidgetInfo.h"

#include <QMainWindow>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <memory>
#include <string>

class CQuarna_hardware;
class CQuarna_Trigger;
class CKeyRepeatPairing;
class CMainWindowStartup;
class CRemoteMissionState;
class QPainter;
class QPushButton;
class QTimer;

namespace Navigator {
class CNavigatorWidgetBase;
class CRotaryButtonWidget;
} // namespace Navigator

namespace oem_ui_process {
class qt_oem_qven_device_ipc_interface;
class qt_oem_qven_device_ipc_remote;
class qt_qven_logger;
} // namespace oem_ui_process

class Quarna_MainWindow : public QMainWindow {
    Q_OBJECT

    friend class CMainWindowStartup;

public:
    using DeviceIPC = std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc_interface>;
    using RemoteDeviceIPC = std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc_remote>;
    using TriggerMap = QMap<int, CQuarna_Trigger*>;

    static constexpr int kFallbackWidth = 844;
    static constexpr int kFallbackHeight = 652;
    static constexpr int kWheelStopMilliseconds = 333;
    static constexpr int kPulseMilliseconds = 1000;

    explicit Quarna_MainWindow(QWidget* parent = nullptr);
    ~Quarna_MainWindow() override;

    // Creates the style definitions, chooses the mode (remote with a device
    // name), titles and shows the window, and posts the initialisation in
    // local mode. False when the mode cannot be started; the window is then
    // neither titled nor shown.
    bool Start(const QString& qsDeviceName);

    // The mission check: local mode counts as running; in remote mode the
    // device's "identity.quarna_mission" must be this mission's id, as last
    // read from the device (read again when that is a second old).
    bool IsMissionRunning();
    // Closes the first open modal pop-up; false when none is open.
    bool IsModalPopUpOpen();

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

    // What the window holds, for the parts that it hands them to.
    bool IsInitialized() const { return m_bInitialized; }
    bool IsRemoteControl() const { return m_bRemoteControl; }
    bool IsWheelUp() const { return m_bWheelUp; }
    bool IsWheelDown() const { return m_bWheelDown; }
    bool GetBlinkState() const { return m_bBlinkState; }
    bool HasDevicePicture() const { return !m_qpixDevice.isNull(); }
    // The 800 x 480 touch screen's place in the window.
    QRect ScreenArea() const;
    CQuarna_Trigger* GetHomeTrigger() const { return m_pHomeTrigger; }
    // Holds back the home key's releases that may be half of a repeat pair.
    CKeyRepeatPairing* GetHomeKeyPairing() const { return m_pHomeKeyPairing; }
    const TriggerMap& GetTriggers() const { return m_Triggers; }
    Navigator::CRotaryButtonWidget* GetRotaryButtonWidget() const { return m_pRotaryButtonWidget; }
    QWidget* GetFirmwareUpdateWidget() const { return m_pFirmwareUpdateWidget; }
    Navigator::CNavigatorWidgetBase* GetStandardNavigator() const { return m_pStandardNavigator; }
    Navigator::CNavigatorWidgetBase* GetSettingsNavigator() const { return m_pSettingsNavigator; }
    // Whether the screens show the engine's loaded state: in local mode once
    // a load has brought the stored (or the factory) state in and the
    // navigators have built their screens again; in remote mode always.
    bool ShowsLoadedState() const;
    const DeviceIPC& GetDeviceLink() const { return m_ptrQvenDeviceIPC; }
    const std::shared_ptr<oem_ui_process::qt_qven_logger>& GetLogger() const { return m_ptrQvenLogger; }
    const std::shared_ptr<CQuarna_hardware>& GetLedObject() const { return m_ptrQuarna_hardware; }
    QTimer* GetWheelStopTimer() const { return m_pWheelStopTimer; }
    QTimer* GetPulseTimer() const { return m_pPulseTimer; }
    // Remote mode: the device's mission as last read; null in local mode.
    CRemoteMissionState* GetMissionState() const { return m_pMissionState; }
    // The text of the remote splash; empty while no splash is shown.
    QString GetSplashText();

signals:
    void signalPostInitialization();
    void signalPostGotoStandardNavigator(QWidget* pLoadingPopUp, CWidgetInfo NavigationInfo);
    void signalPostHomeKeyPressed(int iUserId);
    void signalPostHomeKeyLongPressed(int iUserId);
    void signalPostHomeKeyReleased(int iUserId, bool bLongPressed);

public slots:
    void slotHomeKeyPressed(int iUserId);
    void slotHomeKeyLongPressed(int iUserId);
    void slotHomeKeyReleased(int iUserId, bool bLongPressed);

protected slots:
    void slotInitialization();
    void slotGotoSettingsNavigator(CWidgetInfo NavigationInfo);
    void slotGotoStandardNavigator(CWidgetInfo NavigationInfo);
    void slotPostedGotoStandardNavigator(QWidget* pLoadingPopUp, CWidgetInfo NavigationInfo);
    void slotOpenWebApp();
    void slotPulseTimer();
    void slotWheelStopTimer();
    void RemoteControl_slotRemoteDeviceConnected();
    void RemoteControl_slotRemoteDeviceDisconnected();
    void RemoteControl_slotSet(const SharedConstJsonDocument& ptrConfig);
    void RemoteControl_slotTriggerKeyReleased(int iTriggerId, bool bLongPressed);

protected:
    // Mission hooks.
    virtual QString GetMissionName() = 0;
    virtual int GetMissionId() = 0;
    // Replaces the style definitions in g_pDefs.
    virtual void CreateDefs() = 0;
    // The home key K0 and keys K1-K6 on F1-F7, their on-screen buttons
    // without the device picture, and the pulse timer; true when the map
    // holds the six keys. A mission adds its own triggers after these.
    virtual bool CreateTriggers();
    virtual bool CanGotoStandardNavigator() = 0;
    virtual Navigator::CNavigatorWidgetBase* CreateStandardNavigator() = 0;
    virtual bool CanGotoSettingsNavigator() = 0;
    virtual Navigator::CNavigatorWidgetBase* CreateSettingsNavigator() = 0;
    virtual int GetTriggerIdK0() = 0;
    virtual int GetTriggerIdK1() = 0;
    virtual int GetTriggerIdK2() = 0;
    virtual int GetTriggerIdK3() = 0;
    virtual int GetTriggerIdK4() = 0;
    virtual int GetTriggerIdK5() = 0;
    virtual int GetTriggerIdK6() = 0;

    // The local device link; the shared-memory link to the device engine
    // process unless overridden.
    virtual DeviceIPC CreateLocalDeviceLink();
    // The remote device link, which finds the named device by DNS-SD.
    virtual RemoteDeviceIPC CreateRemoteDeviceLink(const QString& qsDeviceName);
    // The computer's own host name, for the WebApp address; throws
    // boost::system::system_error when the system cannot tell it.
    virtual std::string GetHostName();

    // The engine start-up of local mode; null before the initialisation
    // and in remote mode.
    CMainWindowStartup* GetEngineStartup() const { return m_ptrStartup.get(); }

    void paintEvent(QPaintEvent* pEvent) override;

    TriggerMap m_Triggers;

private:
    // Steps 1-9 of the initialisation in local mode, through the engine
    // start-up; false when it stopped.
    bool StartLocalParts();
    // The same steps in remote mode: triggers and the rotary overlay.
    bool StartRemoteParts();
    // What an earlier CreateTriggers made: the triggers, their on-screen
    // keys and the pulse timer.
    void DropTriggers();
    // Steps 5 and 6: the rotary overlay in the screen area.
    bool CreateRotaryButtonWidget();
    void InitRotaryButtonWidget();
    void CreateOnScreenKeys();
    void CreateWebAppButton();
    // The face of the home key at one of its moments.
    void SetHomeKeyFace(int iMoment);
    // Places a new navigator in the screen area, initialises it and shows it
    // when that succeeds.
    void PlaceNavigator(Navigator::CNavigatorWidgetBase* pNavigator);
    // The navigator leaves the window now (the pointer is cleared) and is
    // deleted once no box or keyboard that one of its screens opened is on
    // the stack any more: hidden until then.
    static void DropNavigator(Navigator::CNavigatorWidgetBase*& pNavigator);
    // Above a new navigator, hidden until a set asks for it.
    void RaiseRotaryButtonWidget();
    // Main control set's "overlay" display flag of the rotary overlay.
    void SetRotaryOverlayFlag(bool bOverlay);

    // Remote mode (Quarna_MainWindow_Remote.cpp). The remote branch of
    // Start: the link, its connections and its start.
    bool StartRemoteLink(const QString& qsDeviceName);
    // Before the link goes: its signals no longer reach the window.
    void DisconnectRemoteLink();
    // The device's key faces on K0-K6, and K1-K6 released through the
    // device's trigger events.
    void SetRemoteKeyFaces();
    // The device's trigger states, once at the end of the initialisation.
    void ReadRemoteTriggerStates();
    // The firmware-update overlay, new (the one before deleted).
    void CreateFirmwareUpdateWidget();
    // The splash while no navigator is shown.
    void PaintRemoteSplash(QPainter& painter);
    void ForwardRemoteWheel(int iDelta);
    // A key release as the device's key event, unless its trigger forwards
    // it (K1-K6).
    void ForwardRemoteKeyRelease(int iKey);
    void SendRemoteHardwareEvent(const char* pszPath, const JsonValue& value);

    QPixmap m_qpixDevice;
    QPixmap m_qpixArrowDestro;
    QPixmap m_qpixArrowSinistro;
    bool m_bBlinkState = false;
    QTimer* m_pWheelStopTimer = nullptr;
    bool m_bWheelUp = false;
    bool m_bWheelDown = false;
    bool m_bRemoteControl = false;
    QString m_qsDeviceName;
    bool m_bInitialized = false;
    CQuarna_Trigger* m_pHomeTrigger = nullptr;
    CKeyRepeatPairing* m_pHomeKeyPairing = nullptr;
    Navigator::CRotaryButtonWidget* m_pRotaryButtonWidget = nullptr;
    QWidget* m_pFirmwareUpdateWidget = nullptr;
    Navigator::CNavigatorWidgetBase* m_pStandardNavigator = nullptr;
    Navigator::CNavigatorWidgetBase* m_pSettingsNavigator = nullptr;
    QTimer* m_pPulseTimer = nullptr;
    QPushButton* m_pWebAppButton = nullptr;
    CRemoteMissionState* m_pMissionState = nullptr;
    // The keys whose releases the remote device receives through their
    // triggers (K1-K6).
    QList<int> m_RemoteTriggerKeys;
    std::shared_ptr<CQuarna_hardware> m_ptrQuarna_hardware;
    DeviceIPC m_ptrQvenDeviceIPC;
    std::shared_ptr<oem_ui_process::qt_qven_logger> m_ptrQvenLogger;
    // Local mode: the link, the actuator engine and the engine live here.
    std::unique_ptr<CMainWindowStartup> m_ptrStartup;
};
