#pragma once

// The device link of local mode: the device engine runs as a process on the
// same computer, reached through the local engine channel (shared memory,
// channel 15, and the exchange file). The engine process's publications and
// requests arrive on the channel's worker thread and are emitted there as the
// interface's signals; the local echo of engine changes and
// signalEngine_Configure for engine-path changes are emitted on the thread
// that called Publish or Set. While the main thread lags behind, the worker
// holds the device engine back rather than queueing more (CDeliveryGate),
// and the device's plain value sets wait where a later set of the same path
// replaces them (CMergingSetQueue): they reach signalEngine_Configure with
// the next delivery, or from the main thread once it has caught up.

#include "devicelink/qt_oem_qven_device_ipc_interface.h"

#include <cstdint>
#include <memory>
#include <string>

namespace oem_ui_process {

class qt_oem_qven_device_ipc : public qt_oem_qven_device_ipc_interface {
    Q_OBJECT

public:
    // Nothing is opened until Start.
    qt_oem_qven_device_ipc();
    ~qt_oem_qven_device_ipc() override;

    bool Start() override;
    void Stop() override;
    const std::string& GetEngineRootPath() const override;
    bool GetEngineConfig(const SharedJsonDocument& ptrjsConfig) override;
    void Ready() override;
    bool GetConfig(const SharedJsonDocument& ptrjsAnswer, bool bWithEngine) override;
    void Set(const SharedConstJsonDocument& ptrjsChange) override;
    void SendCommand(const std::string& strCommand) override;
    bool Query(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer) override;
    void Publish(const std::string& strChannel, const SharedConstJsonDocument& ptrjsDocument) override;
    void EngineIOChanged() override;
    void EngineLoaded() override;

    // How long each operation waits for the engine process (10000 ms by
    // default).
    void SetTimeout(uint32_t timeoutMs);

    // Set and SendCommand, answering whether the engine process handled the
    // message with result 0 (a change under the engine root: whether it was
    // handed to the engine), for callers that must report the outcome.
    bool TrySet(const SharedConstJsonDocument& ptrjsChange);
    bool TrySendCommand(const std::string& strCommand);

    class Impl;

signals:
    // The device engine process ended the channel (its stop message): from
    // now on nothing it sends is heard. Emitted on the channel's worker
    // thread.
    void signalChannelStopped();

private:
    std::shared_ptr<Impl> m_ptrImpl;
};

} // namespace oem_ui_process
