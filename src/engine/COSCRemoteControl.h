#pragma once

// OSC remote control of the mixer: a received message becomes changes of
// sends and busses. Strip and bus commands go to the device link as change
// documents, like a change made on a screen; the "mymonitor" commands set
// the bus at once and publish it. Runs on the main thread under the engine
// lock; it keeps no state between messages. The datagrams are decoded and
// merged on the way there (COSCInbox).
//
// Values come from the network: non-finite numbers are dropped and every
// value is held to the mixer's ranges before it becomes an integer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace oem_ui_process::music_engine {

class CBus;
class CMixer;
class CQuarnaMusic_Engine;
class CStrip;
class CVXOSCMessage;

class COSCRemoteControl {
public:
    explicit COSCRemoteControl(CQuarnaMusic_Engine& engine);

    // The number of changes the message made: change documents sent, or 1
    // for a "mymonitor" command applied at once.
    int HandleOSCMessage(const CVXOSCMessage& message);

private:
    int HandleStrip(const std::string& command, const CVXOSCMessage& message, std::int32_t busId);
    int HandleBus(const std::string& command, const CVXOSCMessage& message, const std::shared_ptr<CBus>& bus);
    int HandleMonitor(const std::string& command, const CVXOSCMessage& message, const std::shared_ptr<CBus>& bus);
    int HandleGroup(const std::string& group, const std::string& command, const CVXOSCMessage& message,
                    std::int32_t busId);
    std::vector<std::shared_ptr<CStrip>> GroupStrips(const std::string& group, std::int32_t busId) const;

    std::string SendPath(std::int32_t stripId, std::int32_t busId) const;
    std::string BusPath(std::int32_t busId) const;

    CQuarnaMusic_Engine& m_Engine;
    std::shared_ptr<CMixer> m_ptrMixer;
};

} // namespace oem_ui_process::music_engine
