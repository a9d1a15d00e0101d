#pragma once

// The device log model: what the device reports for the user, as a table of
// rows (severity icon, time of arrival "hh:mm:ss", text). Rows come from the
// user entries of the "logs" documents on the link's signalLogs and from the
// module errors that the device errors client finds in the status documents
// of signalStatus. The logger also keeps three flags (an error, a warning,
// entries since the last clear) that the status bar shows, and the log screen
// shows the model and clears it.
//
// Only the newest ScreenBounds::kMaxLogRows rows are kept: a device that
// logs without pause must not be able to exhaust the memory of the program,
// and the log screen measures every row it opens on. Each message is held to
// ScreenBounds::kMaxMessageLength characters, and the texts of rows that
// would be dropped at once are never converted. A batch (one "logs" document,
// the errors of one status) reaches the model as one insertion.
//
// Lives on the main thread; its slots are connected queued.

#include "devicelink/qt_oem_qven_device_ipc_interface.h"
#include "shell/CLogRowsModel.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class device_errors_client;

namespace oem_ui_process {

class qt_qven_logger : public QObject {
    Q_OBJECT

public:
    enum Column {
        Column_Icon = CLogRowsModel::Column_Icon,
        Column_Time = CLogRowsModel::Column_Time,
        Column_Message = CLogRowsModel::Column_Message,
        Column_Count = CLogRowsModel::Column_Count
    };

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
    CLogRowsModel* GetModel() const { return m_ptrModel; }

signals:
    void signalLoggerChanged();

public slots:
    void slotSet(const SharedConstJsonDocument& ptrjsDocument);
    void slotStatus(const SharedConstJsonDocument& ptrjsDocument);
    void slotLogs(const SharedConstJsonDocument& ptrjsDocument);

private:
    void AddDeviceErrors(const std::vector<std::string>& errors, const std::vector<std::string>& warnings);
    // Appends the rows of one batch, stamped with the current time, keeping
    // the newest ScreenBounds::kMaxLogRows; nLeftOut rows of the batch were
    // already left out before it was converted.
    void AppendRows(std::vector<CLogRowsModel::Row> rows, std::size_t nLeftOut);
    void Disconnect();

    std::shared_ptr<qt_oem_qven_device_ipc_interface> m_ptrQvenDeviceIPC;
    std::unique_ptr<device_errors_client> m_ptrDeviceErrors;
    CLogRowsModel* m_ptrModel = nullptr;
    bool m_bErrorPresent = false;
    bool m_bWarningPresent = false;
    bool m_bNewEntries = false;

    QMetaObject::Connection m_connections[3];
};

} // namespace oem_ui_process
