#pragma once

// An OSC port factory for tests. Its ports open no socket: they record what
// the engine asks of them, in one log shared by all ports, e.g.
//   "create", "init receive=1 address=0 port=9000 name=OSC Input",
//   "destroy OSC Input", "send address=2130706433 port=9995".
// Like a real receiving port, an open port keeps an asynchronous wait armed
// on the engine's I/O service, which holds the port; Destroy cancels it and
// waits for its handler. A port destroyed after the I/O service stopped logs
// "destroy <name> without I/O" instead.

#include "engine/IOSCPortFactory.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace quarna_test {

class CRecordingOSCPortFactory : public oem_ui_process::music_engine::IOSCPortFactory {
public:
    struct Log {
        std::mutex mutex;
        std::vector<std::string> lines;
        // Runs at the start of every Destroy, on the caller's thread.
        std::function<void()> onDestroy;
        // Init fails for a port of this number, as for a port in use.
        int failingPort = -1;
        // The datagrams handed to SendPacket, in order.
        std::vector<std::string> sent;
        void Add(std::string line);
    };

    std::shared_ptr<oem_ui_process::music_engine::IOSCPort>
    CreateOSCPort(boost::asio::io_context& ioService,
                  oem_ui_process::music_engine::COSCPort_transport_callback* pCallback) override;

    std::vector<std::string> Calls() const;
    void ClearCalls();
    void SetOnDestroy(std::function<void()> onDestroy) { m_ptrLog->onDestroy = std::move(onDestroy); }
    void SetFailingPort(int port) { m_ptrLog->failingPort = port; }
    // The datagrams sent since the last call; the record is emptied.
    std::vector<std::string> TakeSent();
    // Ports made so far that still exist.
    int LivePorts() const;

private:
    std::shared_ptr<Log> m_ptrLog = std::make_shared<Log>();
    std::vector<std::weak_ptr<oem_ui_process::music_engine::IOSCPort>> m_Ports;
};

} // namespace quarna_test
