#pragma once

// The Qt face of the remote device IPC's inner object: the DNS-SD thread and
// the device client's threads only emit these signals, and the object's slots
// take them on the thread it lives on (the main thread), queued.

#include <QObject>
#include <QString>

namespace oem_ui_process {

class QImpl : public QObject {
    Q_OBJECT

public:
    QImpl();
    ~QImpl() override;

signals:
    void signalBonjourResolved(const QString& qsIPAddress, const QString& qsPort);
    void signalBonjourRemoved();
    void signalConnectionLost();

public slots:
    virtual void slotBonjourResolved(const QString& qsIPAddress, const QString& qsPort) = 0;
    virtual void slotBonjourRemoved() = 0;
    virtual void slotConnectionLost() = 0;
    // The delay after a failed or lost connection has passed.
    virtual void slotRetry() = 0;
};

} // namespace oem_ui_process
