#pragma once

// What the remote device runs, as the main window last read it: whether the
// device's "identity.quarna_mission" is this window's mission. Painting the
// splash asks many times a second, so the answer is kept here and read from
// the device only on a connection, when the device changes "$.identity",
// and otherwise at most once a second. A change of the answer (or of whether
// another mission is known to run) is signalled, so that the window repaints
// its splash text.

#include "devicelink/JsonDocumentMetaTypes.h"
#include "json/MemoryPoolAllocator.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace oem_ui_process {
class qt_oem_qven_device_ipc_interface;
} // namespace oem_ui_process

class CRemoteMissionState : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kMinimumInterval{1000};

    // Without a clock the steady clock is used.
    CRemoteMissionState(std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc_interface> ptrLink, int iMissionId,
                        QObject* parent = nullptr, Clock clock = Clock());
    ~CRemoteMissionState() override;

    // Reads the device's mission now (a new connection).
    void Refresh();
    // Reads it unless the last read is less than a second old.
    void RefreshIfStale();
    // Reads it now when the last read is a second old, else once that second
    // has passed: a change of the device is never missed, and the device is
    // never read more often than once a second.
    void RequestRefresh();

    // The answer of the last read; false before the first and after a read
    // that failed.
    bool IsRunning() const { return m_bRunning; }
    // True only when the last read reached the device's tree and found
    // another mission there. A device that is lost, or whose tree has not
    // come yet, is not known to run another mission: it is waited for.
    bool IsAnotherMission() const { return m_bAnotherMission; }
    // How often the device was read.
    int GetReadCount() const { return m_nReads; }
    // The timer of a refresh put off by RequestRefresh.
    QTimer* GetDelayTimer() { return &m_DelayTimer; }

    // True when a change document {"path", "value"} touches the device's
    // identity: its path is "$.identity", lies inside it or above it.
    static bool TouchesIdentity(const JsonValue& change);
    // The mission check of one whole configuration {"path": "$", "value"}:
    // "value.identity.quarna_mission" (null read as 0) equals the id.
    static bool IsMission(const JsonValue& config, int iMissionId);

signals:
    void signalChanged(bool bRunning);

private slots:
    void slotDelayTimer();

private:
    bool IsStale() const;
    void Read();

    std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc_interface> m_ptrLink;
    int m_iMissionId;
    Clock m_Clock;
    QTimer m_DelayTimer;
    bool m_bRunning = false;
    bool m_bAnotherMission = false;
    bool m_bRead = false;
    std::chrono::steady_clock::time_point m_LastRead;
    int m_nReads = 0;
};
