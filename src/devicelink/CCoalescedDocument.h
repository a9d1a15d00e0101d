#pragma once
// A mailbox for documents of which only the newest matters, such as meter
// snapshots: a producer that outruns the consumer replaces the waiting
// document instead of queueing another one, so what waits for the consumer
// stays one document however fast the device sends.

#include "json/RapidJson.h"

#include <mutex>

namespace oem_ui_process {

class CCoalescedDocument {
public:
    // Keeps `ptrjsDocument` as the one to deliver, dropping any older one
    // still waiting. Answers true when no delivery is pending yet: the
    // caller then arranges one (which calls Take). Any thread.
    bool Offer(SharedConstJsonDocument ptrjsDocument);

    // The document to deliver now (null when none waits); the next Offer
    // asks for a new delivery. Any thread.
    SharedConstJsonDocument Take();

private:
    std::mutex m_Lock;
    SharedConstJsonDocument m_ptrjsWaiting;
    bool m_bDeliveryPending = false;
};

} // namespace oem_ui_process
