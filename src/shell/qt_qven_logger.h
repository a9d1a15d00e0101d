#pragma once

// The device log model: what the device reports for the user, as a table of
// rows (severity icon, time of arrival "hh:mm:ss", text). Rows come from the
// user entries of the "logs" documents on the link's signalLogs and from the
// module errors that the device errors client finds in the status documents
// of signalStatus. The logger also keeps three flags (an error, a warning,
// entries since the last clear) that the status bar shows, and the log screen
// shows the model and clears it.
//
// Only the newest kMaxRows rows are kept: a device that logs without pause
// must not be able to exhaust the memory of the program. Each message is held
// to ScreenBounds::kMaxMessageLength characters: the log screen wraps and
// measures every row.
//
// Lives on the main thread; its slots are connected queued.

#include "shell/LogSeverityIcon.h"
#include "devicelink/qt_oem_qven_device_ipc_interface.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QStandardItemModel;
class device_errors_client;

namespace oem_ui_process {

class qt_qven_logger : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxRows = 1000;

    enum Column { Column_Icon = 0, Column_Time = 1, Column_Message = 2, Column_Count = 3 };

    // Throws std::runtime_error "error: ptrQvenDeviceIPC empty!" without a link.
    explicit qt_qven_logger(std::shared_ptr<qt_oem_qven_device_ipc_interface> ptrQvenDeviceIPC,
                            QObject* parent = nullptr);
    ~qt_qven_logger() override;

    // Connects to the link and creates the model and the errors client; false
    // without a link (after Stop) or when a connection fails.
    virtual bool Init();
    // Disconnects and lets go of the link; the rows stay.
    virtual void Stop();

    // Empties the model and clears every flag; the module errors counted so
    // far count as seen.
    void Clear();

    // Clears the new-entries flag without signalling: the log screen counts
    // what it showed as read, and the status bar keeps its look until the
    // next change.
    void MarkEntriesRead();

    bool IsErrorPresent() const;
    bool IsWarningPresent() const;
    bool HasNewEntries() const;

    // Null before Init.
    QStandardItemModel* GetModel() const { return m_ptrModel; }

signals:
    void signalLoggerChanged();

public slots:
    void slotSet(const SharedConstJsonDocument& ptrjsDocument);
    void slotStatus(const SharedConstJsonDocument& ptrjsDocument);
    void slotLogs(const SharedConstJsonDocument& ptrjsDocument);

private:
    struct PendingRow {
        LogIconKind icon;
        QString text;
    };

    void AddDeviceErrors(const std::vector<std::string>& errors, const std::vector<std::string>& warnings);
    // Appends the rows, stamped with the current time, keeping the newest
    // kMaxRows of model and batch together.
    void AppendRows(std::vector<PendingRow>& rows);
    void Disconnect();

    std::shared_ptr<qt_oem_qven_device_ipc_interface> m_ptrQvenDeviceIPC;
    std::unique_ptr<device_errors_client> m_ptrDeviceErrors;
    QStandardItemModel* m_ptrModel = nullptr;
    bool m_bErrorPresent = false;
    bool m_bWarningPresent = false;
    bool m_bNewEntries = false;

    QMetaObject::Connection m_connections[3];
};

} // namespace oem_ui_process
