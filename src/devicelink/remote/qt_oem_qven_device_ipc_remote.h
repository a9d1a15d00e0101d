#pragma once

// The device link of remote mode: finds the named device by DNS-SD (an
// "_http._tcp" service of that exact name with an IPv4 address), connects a
// CRavennaDeviceClient to it and carries the interface's operations out
// through that client. When the connection is lost, or cannot be made, it
// drops the client and browses again after a delay that grows with each
// failure in a row (ReconnectDelay), for as long as the link lives.
//
// signalConnected: the device's whole state (device and engine tree) has
// arrived. signalDisconnected: the connection is lost. Both, like the
// document signals, are emitted on the thread on which the device client
// learnt of it (its listener thread, or the main thread during a start or an
// operation): receivers connect queued.

#include "devicelink/qt_oem_qven_device_ipc_interface.h"
#include "devicelink/remote/CRavennaDeviceClient.h"
#include "devicelink/remote/zeroconf_client.h"

#include <memory>
#include <string>

namespace oem_ui_process {

class qt_oem_qven_device_ipc_remote : public qt_oem_qven_device_ipc_interface {
    Q_OBJECT

public:
    // Nothing is started before Start. `iOption` is kept and changes nothing
    // (the application passes −1). Without `ptrZeroconf` each browse uses the
    // system's DNS-SD service.
    qt_oem_qven_device_ipc_remote(const std::string& strDeviceName, int iOption,
                                  std::shared_ptr<zeroconf::client> ptrZeroconf = {});
    ~qt_oem_qven_device_ipc_remote() override;

    // For the device clients made from now on.
    void SetTimeouts(const CRavennaDeviceClient::Timeouts& timeouts);

    // Starts browsing; false when the DNS-SD service cannot be reached.
    bool Start() override;
    void Stop() override;
    const std::string& GetEngineRootPath() const override;
    bool GetEngineConfig(const SharedJsonDocument& ptrjsConfig) override;
    void Ready() override;
    // False while no device client exists.
    bool GetConfig(const SharedJsonDocument& ptrjsAnswer, bool bWithEngine) override;
    void Set(const SharedConstJsonDocument& ptrjsChange) override;
    void SendCommand(const std::string& strCommand) override;
    bool Query(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer) override;
    void Publish(const std::string& strChannel, const SharedConstJsonDocument& ptrjsDocument) override;

    // Set and SendCommand, answering whether the device took the message:
    // false while no device is connected, when it refuses or when it does
    // not answer.
    bool TrySet(const SharedConstJsonDocument& ptrjsChange);
    bool TrySendCommand(const std::string& strCommand);
    void EngineIOChanged() override;
    void EngineLoaded() override;

    // The single-shot QTimer, a child of this object, that delays the next
    // browse after a failed or lost connection (see ReconnectDelay).
    static constexpr const char* kRetryTimerName = "remoteRetryTimer";

    class Impl;

signals:
    void signalConnected();
    void signalDisconnected();

private:
    std::shared_ptr<Impl> m_ptrImpl;
};

} // namespace oem_ui_process
