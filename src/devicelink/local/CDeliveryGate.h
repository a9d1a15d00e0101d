#pragma once

// Holds the local channel's worker back while the thread that handles its
// deliveries lags behind. Each message of the device engine becomes a
// document and a queued call on the owner's (main) thread; the device engine
// sends the next one as soon as the worker answers, so without a brake a
// fast sender piles up documents without bound. Here the worker answers
// only once fewer than `limit` deliveries wait: the device engine's sender
// is held back instead of our memory filling up, and nothing is dropped.
//
// A marker queued behind every delivery tells when the owner's thread has
// got past it. The wait has a patience: a main thread that is stuck (a long
// load, a modal wait on this very channel) must not make the device engine
// time out on us, so after `patience` the delivery goes ahead anyway.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

class QObject;

namespace oem_ui_process {

class CDeliveryGate {
public:
    CDeliveryGate(std::size_t limit, std::chrono::milliseconds patience);
    ~CDeliveryGate();
    CDeliveryGate(const CDeliveryGate&) = delete;
    CDeliveryGate& operator=(const CDeliveryGate&) = delete;

    // Worker: waits until fewer than `limit` deliveries are pending, the
    // patience has run out, or the gate is open. False when it gave up
    // waiting.
    bool Enter();
    // Worker, after a delivery to `receiver` was queued: counts it and queues
    // the marker behind it on the receiver's thread.
    void Queued(QObject* receiver);

    // While open nobody waits (the channel is closing: the owner's thread
    // may never handle its queue again). Shut again when the channel opens.
    void Open();
    void Shut();

    // Deliveries queued and not yet passed by the owner's thread.
    std::size_t Pending() const;

private:
    struct State {
        mutable std::mutex lock;
        std::condition_variable passed;
        std::size_t pending = 0;
        bool open = false;
    };

    const std::size_t m_nLimit;
    const std::chrono::milliseconds m_Patience;
    // Shared with the markers, which may run after the gate is gone.
    std::shared_ptr<State> m_ptrState;
    std::uint32_t m_nStalls = 0;
};

} // namespace oem_ui_process
