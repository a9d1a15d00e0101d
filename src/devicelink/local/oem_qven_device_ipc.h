#pragma once

// The application's side of the local engine channel: the messages it sends
// to the device engine process (100-109) and its answers to the engine's
// messages (1-14), with the exchange file through which their documents
// travel. Nothing here knows Qt; the local device IPC derives from it.
//
// Senders may be called from any thread: one recursive lock serialises them,
// so the exchange file is written and its message sent by one sender at a
// time. The engine's messages are answered on the channel's worker thread,
// which calls the owner's and the engine callback's operations there.
//
// Changes under the engine root ("$._oem_ui_process_engine") belong to the
// application's own engine: set config hands them to the engine callback
// instead of the engine process, and engine publish echoes them to the owner
// before it sends the whole publication. Both happen on the caller's thread.

#include "devicelink/local/oem_qven_device_ipc_callback.h"

#include <cstdint>
#include <memory>
#include <string>

namespace oem_ui_process {

class engine_oem_qven_device_ipc_callback;

class oem_qven_device_ipc : public oem_qven_device_ipc_callback {
public:
    // The channel number that the device engine process creates.
    static constexpr int kChannel = 15;

    explicit oem_qven_device_ipc(engine_oem_qven_device_ipc_callback* pEngineCallback = nullptr);
    ~oem_qven_device_ipc() override;
    oem_qven_device_ipc(const oem_qven_device_ipc&) = delete;
    oem_qven_device_ipc& operator=(const oem_qven_device_ipc&) = delete;

    // Creates the exchange file and opens the channel as target.
    virtual bool Init();
    // Closes the channel (its worker stopped and joined). Ignored with a
    // trace when called from inside an answer to the engine process.
    virtual void Close();

    // How long a sender waits for the engine process (10000 ms by default).
    void SetTimeout(uint32_t timeoutMs);
    const std::string& GetEngineRootPath() const;
    const std::string& GetExchangeFilePath() const;

    // The message senders. SetConfig and SendCommand answer true when the
    // engine process handled the message with result 0 (a change under the
    // engine root: when the engine callback was given it).
    void Ready();
    bool GetConfig(const SharedJsonDocument& ptrjsAnswer);
    bool SetConfig(const SharedConstJsonDocument& ptrjsConfig);
    bool SendCommand(const std::string& strCommand);
    bool Query(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer);
    void EnginePublish(const std::string& strChannel, const SharedConstJsonDocument& ptrjsDocument);
    void EngineIOChanged();
    void EngineLoaded();

    class Impl;

protected:
    // True on the channel's worker while it answers a message of the engine
    // process.
    static bool IsAnsweringEngine();

private:
    std::shared_ptr<Impl> m_ptrImpl;
};

} // namespace oem_ui_process
