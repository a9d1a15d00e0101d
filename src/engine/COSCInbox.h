#pragma once

// The OSC messages received on the I/O thread and waiting for the engine's
// main thread. A remote surface may send far faster than the engine can
// apply changes, and UDP promises no delivery, so the inbox is bounded and
// merging rather than a queue:
// - a message for a target that already waits replaces the waiting one in
//   its place (the target: the address, the type tags and the arguments
//   that name the send or the bus; the value is what changes);
// - when `capacity` targets wait, further messages are dropped and counted.
//
// The consumer is woken once per round: the first message put while no wake
// is outstanding asks for one; the consumer takes messages, then ends the
// round, which tells whether more wait (the wake stays outstanding and the
// consumer queues the next round itself) or not (the next message wakes).
//
// Put and PutDatagram run on the I/O thread, Take and EndRound on the main
// thread; every member is safe to call from either.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace oem_ui_process::music_engine {

class CVXOSCBundle;
class CVXOSCMessage;

class COSCInbox {
public:
    using Clock = std::chrono::steady_clock;

    // Drops are reported at most this often.
    static constexpr std::chrono::seconds kDropReportInterval{1};

    struct PutResult {
        // The consumer must be woken.
        bool bWake = false;
        // Messages dropped since the last report, to be traced now; 0 when
        // nothing is to be reported.
        std::uint64_t reportDropped = 0;
    };

    struct RoundEnd {
        // Messages wait: the consumer queues another round.
        bool bMore = false;
        std::uint64_t reportDropped = 0;
    };

    explicit COSCInbox(std::size_t capacity);
    ~COSCInbox();
    COSCInbox(const COSCInbox&) = delete;
    COSCInbox& operator=(const COSCInbox&) = delete;

    // Decodes a datagram and puts the messages of its first content, a
    // bundle's in order, nested bundles included. A datagram that does not
    // decode puts nothing.
    PutResult PutDatagram(const char* pData, int length, Clock::time_point now);
    PutResult Put(const CVXOSCMessage& message, Clock::time_point now);

    // The oldest waiting message; empty when none waits.
    std::unique_ptr<CVXOSCMessage> Take();
    RoundEnd EndRound(Clock::time_point now);

    std::size_t Size() const;
    // Every message dropped since the inbox was made.
    std::uint64_t DroppedTotal() const;

    // The target a message changes, as a key: messages with equal keys
    // replace one another.
    static std::string TargetKey(const CVXOSCMessage& message);

private:
    struct Entry {
        std::string key;
        std::unique_ptr<CVXOSCMessage> message;
    };

    void PutLocked(const CVXOSCMessage& message);
    void PutBundleLocked(const CVXOSCBundle& bundle);
    PutResult EndPutLocked(Clock::time_point now);
    std::uint64_t DropReportLocked(Clock::time_point now);

    const std::size_t m_capacity;
    mutable std::mutex m_Lock;
    std::list<Entry> m_entries;
    std::unordered_map<std::string, std::list<Entry>::iterator> m_byKey;
    bool m_bWakeOutstanding = false;
    std::uint64_t m_unreported = 0;
    std::uint64_t m_droppedTotal = 0;
    bool m_bReported = false;
    Clock::time_point m_lastReport;
};

} // namespace oem_ui_process::music_engine
