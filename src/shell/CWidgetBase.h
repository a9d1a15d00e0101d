#pragma once

// The base of every screen, side panel, status bar and overlay. It binds a
// widget to the device link: the device's notifications reach the screen's
// hooks on the main thread, and the screen writes values, reads the whole
// configuration, sends commands and queries and configures the rotary
// encoder through it. A screen asks its navigator to move elsewhere only
// through the navigation signals declared here.
//
// Lifecycle: construct, Init once, then Sleep/WakeUp while the navigator
// parks and wakes it, Exit last (the destructor runs the base Exit).

#include "shell/COpenedPopUps.h"
#include "shell/CWidgetInfo.h"

#include "devicelink/qt_oem_qven_device_ipc_interface.h"
#include "json/RapidJson.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace oem_ui_process {
class qt_qven_logger;
}

class CWidgetBase : public QWidget {
    Q_OBJECT

public:
    using DeviceIPC = std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc_interface>;
    using Logger = std::shared_ptr<oem_ui_process::qt_qven_logger>;

    // Where a screen hands the encoder its configurations.
    static constexpr const char* kRotaryButtonPath = "$._oem_ui_process_engine.rotary_button";

    // Throws std::runtime_error "error: ptrQvenDeviceIPC empty!" without a link.
    CWidgetBase(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CWidgetBase() override;

    // The default answers WakeUp.
    virtual bool Init();
    // Sleep, then the rotary hand-back, then the link goes.
    virtual void Exit();
    // Connects to the link and replays the whole configuration through onSet.
    // False without a link, when a connection fails, or when the replay
    // throws a std::runtime_error.
    virtual bool WakeUp();
    virtual void Sleep();
    // Appends the targets of the home key's short press.
    virtual void AddNextWidgets(QVector<CWidgetInfo>* pNext);
    // True places the screen in the navigator's scroll area.
    virtual bool IsScrollable();
    // False makes the navigator clear the status-bar title.
    virtual bool HasBarTitle();
    // True makes the navigator park the screen instead of deleting it.
    virtual bool KeepAlive();
    // Whether a pop-up opened on the screen is open, and their closing, as
    // the home key's short press asks before it leaves. By default the
    // pop-ups of GetOpenedPopUps.
    virtual bool HasOpenedPopUp();
    virtual void ClosePopUps();
    // The pop-ups opened by the screen and by the widgets on it.
    COpenedPopUps& GetOpenedPopUps() { return m_OpenedPopUps; }
    virtual void SetLogger(Logger ptrLogger);
    // The JSON path the screen watches.
    virtual std::string GetRootPath();

    // Sends {"path": path, "value": a copy of value}. With bNotifySelf false
    // an echo delivered while the link's Set runs does not reach onSet.
    // False when the change could not be built and was not sent.
    bool SetValue_AbsolutePath(const std::string& strAbsolutePath, const JsonValue& jsValue, bool bNotifySelf);
    // The value is the bare int, bool or text with an empty name, otherwise
    // the object {name: value}.
    bool SetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName, int iValue,
                               bool bNotifySelf);
    bool SetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName, bool bValue,
                               bool bNotifySelf);
    bool SetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName,
                               const std::string& strText, bool bNotifySelf);
    bool GetConfig(const SharedJsonDocument& ptrjsConfig, bool bWithEngineConfig);
    bool SendCommand(const std::string& strCommand);
    bool Query(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer);
    // Writes the configuration to the encoder and remembers whether it left
    // the encoder in an alternate mode, so that the screen hands it back
    // when it goes.
    void Configure_RotaryButton(const SharedConstJsonDocument& ptrjsConfig);

    // Fills the document with the change {"path", "value"}. False, with a
    // trace, when the document's allocator refuses the copy: a change sent
    // without its value would read as a null value at the receiver.
    static bool MakeChangeDocument(JsonDocument& document, const std::string& strAbsolutePath,
                                   const JsonValue& jsValue);
    // The value at an absolute path in a device document {"path", "value"}
    // (a change, a status document or the whole configuration); null when
    // the document does not cover it or is malformed.
    static const JsonValue* FindInDocument(const JsonDocument& document, std::string_view wanted);

signals:
    void signalBack();
    void signalGoto(CWidgetInfo NavigationInfo);
    void signalJump(CWidgetInfo NavigationInfo);
    void signalReload();
    void signalSetBarTitle(QString qsTitle);
    void signalSetBarTitleWithColor(QString qsTitle, QColor qcColor);
    void signalGetVirtualKeys();
    void signalGotoSettingsNavigator(CWidgetInfo NavigationInfo);
    void signalGotoStandardNavigator(CWidgetInfo NavigationInfo);
    void signalError_RestartErrorReporting();
    void signalError_Reset();
    void signalError_Clear();
    void signalError_IsErrorPresent();
    void signalError_IsWarningPresent();

protected slots:
    void slotOnErrorUpdate(bool bErrorOrWarningPresent, bool bReportingRestarted,
                           std::vector<std::string>& strVecErrors, std::vector<std::string>& strVecWarnings);
    void slotSet(const SharedConstJsonDocument& ptrjsDocument);
    void slotQuery(const SharedConstJsonDocument& ptrjsDocument);
    void slotStatus(const SharedConstJsonDocument& ptrjsDocument);
    void slotMeters(const SharedConstJsonDocument& ptrjsDocument);
    void slotMonitoringMeters(const SharedConstJsonDocument& ptrjsDocument);

protected:
    virtual void onErrorUpdate(bool bErrorOrWarningPresent, bool bReportingRestarted,
                               std::vector<std::string>& errors, std::vector<std::string>& warnings);
    virtual void onSet(const JsonDocument& document);
    virtual void onQuery(const JsonDocument& document);
    virtual void onStatus(const JsonDocument& document);
    virtual void onMeters(const JsonDocument& document);
    virtual void onMonitoringMeters(const JsonDocument& document);
    virtual bool ConnectDeviceIPC();
    virtual void DisconnectDeviceIPC();
    // WakeUp's steps after the configuration read: connects to the device
    // link and hands `configuration` to onSet, a std::runtime_error reported
    // as WakeUp reports it. For a screen that starts from a configuration
    // another screen has just read.
    bool WakeUpFrom(const JsonDocument& configuration);

    // Lets the application sheet's background and border reach every screen
    // that does not paint itself.
    void paintEvent(QPaintEvent* event) override;

    const QList<QVariant>& GetArguments() const { return m_listArguments; }

    // The screens' common form: the object name (when none is set), the
    // size, a 3 ms tool-tip, no background fill, and the title "Form" in
    // the translation context of the same name.
    void SetupForm(const char* pszName, const QSize& size);

    QList<QVariant> m_listArguments;
    DeviceIPC m_ptrQvenDeviceIPC;

private:
    class CAutoAlternateRelease_RotaryButton;

    // A hook's std::runtime_error is shown to the user as a log record;
    // anything else is only traced.
    void ReportRuntimeError(const std::exception& error);
    // onSet with the configuration; false after a reported std::runtime_error.
    bool HandConfiguration(const JsonDocument& configuration);
    template <typename Hook>
    void CallHook(const char* pszFailure, Hook hook);

    std::unique_ptr<CAutoAlternateRelease_RotaryButton> m_ptrRotaryRelease;
    bool m_bOnSetEnabled = true;
    COpenedPopUps m_OpenedPopUps{this};
};
