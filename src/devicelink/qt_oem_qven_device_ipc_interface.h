#pragma once

// The device link: the one object through which the engine, the screens, the
// main window and the log model talk to the device. The main window creates
// one implementation (local or remote) at start-up and shares it as a
// std::shared_ptr to this interface; nobody else knows which one it is.
//
// Signals are emitted on whichever thread the implementation learns of an
// event (a channel worker, a network listener, or the caller of an
// operation). Receivers on the main thread connect queued, with
// member-function pointers; the document handle is shared, never copied.
// Signals that carry a result or an out-parameter must be connected directly
// and uniquely: their answer is the value returned by the last slot that ran
// directly, false when none ran.

#include "devicelink/JsonDocumentMetaTypes.h"
#include "json/RapidJson.h"

#include <QObject>

#include <string>

namespace oem_ui_process {

class qt_oem_qven_device_ipc_interface : public QObject {
    Q_OBJECT

public:
    // Registers the document handles and std::string as meta types, before any
    // receiver can connect to the link.
    qt_oem_qven_device_ipc_interface();
    ~qt_oem_qven_device_ipc_interface() override;

    // True when the link is open (local) or opening has begun (remote).
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    // The path under which changes belong to the application's own engine;
    // valid as long as the link.
    virtual const std::string& GetEngineRootPath() const = 0;
    virtual bool GetEngineConfig(const SharedJsonDocument& ptrjsConfig) = 0;
    // Tells the device engine that the application has started.
    virtual void Ready() = 0;
    // Fills the document with {"path": "$", "value": device tree}; with the
    // engine, the tree also holds the engine's configuration under
    // "_oem_ui_process_engine".
    virtual bool GetConfig(const SharedJsonDocument& ptrjsAnswer, bool bWithEngine) = 0;
    // Applies one change document {"path", "value"}.
    virtual void Set(const SharedConstJsonDocument& ptrjsChange) = 0;
    virtual void SendCommand(const std::string& strCommand) = 0;
    virtual bool Query(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer) = 0;
    // Publishes a document on a channel such as "/ravenna/settings".
    virtual void Publish(const std::string& strChannel, const SharedConstJsonDocument& ptrjsDocument) = 0;
    virtual void EngineIOChanged() = 0;
    // Tells the device engine that a storage load has completed.
    virtual void EngineLoaded() = 0;
    // Tells this program's own receivers that its engine has taken in a
    // whole new state (signalEngineStateReplaced, on the calling thread).
    void AnnounceEngineStateReplaced() { emit signalEngineStateReplaced(); }

signals:
    // The device engine asks the application to end.
    bool signalShutdown();
    // Device traffic, one signal per channel in this order: "/ravenna/settings",
    // "/ravenna/query", "/ravenna/status", "/ravenna/meter",
    // "/ravenna/monitoring_meters", "/ravenna/logs".
    void signalSet(const SharedConstJsonDocument& ptrjsDocument);
    void signalQuery(const SharedConstJsonDocument& ptrjsDocument);
    void signalStatus(const SharedConstJsonDocument& ptrjsDocument);
    void signalMeters(const SharedConstJsonDocument& ptrjsDocument);
    void signalMonitoringMeters(const SharedConstJsonDocument& ptrjsDocument);
    void signalLogs(const SharedConstJsonDocument& ptrjsDocument);
    // This program's engine has taken in a whole new state: it ended a load,
    // or took in the device's whole tree, which the device publishes after a
    // load. Either may have replaced what screens were built from (the
    // strips themselves), which change documents never rebuild.
    void signalEngineStateReplaced();

    // Requests of the device engine to the application's engine; only the
    // local link emits them.
    bool signalEngine_is_present();
    void signalEngine_Configure(const SharedConstJsonDocument& ptrjsConfig);
    bool signalEngine_GetConfig(const SharedJsonDocument& ptrjsAnswer);
    void signalEngine_SendCommand(const std::string& strCommand);
    bool signalEngine_SendQuery(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer);
    // Direct connections only: the slot writes the folder into the text.
    void signalEngine_GetStorageDir(std::string& strStorageDir);
    void signalEngine_Load(const std::string& strStorageName);
    void signalEngine_Save(const std::string& strStorageName);
    void signalEngine_Recall(const std::string& strStorageName, const std::string& strPath);
    void signalEngine_Store(const std::string& strStorageName, const std::string& strPath);
    void signalEngine_Delete(const std::string& strStorageName);
    void signalEngine_ResetToFactory();
    bool signalEngine_GetIOs(const SharedJsonDocument& ptrjsConfig);
};

} // namespace oem_ui_process
