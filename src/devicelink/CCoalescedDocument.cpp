#include "devicelink/CCoalescedDocument.h"

#include <utility>

namespace oem_ui_process {

bool CCoalescedDocument::Offer(SharedConstJsonDocument ptrjsDocument)
{
    SharedConstJsonDocument ptrjsDropped;
    bool bAskDelivery = false;
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        ptrjsDropped = std::exchange(m_ptrjsWaiting, std::move(ptrjsDocument));
        bAskDelivery = !std::exchange(m_bDeliveryPending, true);
    }
    // The dropped document is freed here, outside the lock.
    return bAskDelivery;
}

SharedConstJsonDocument CCoalescedDocument::Take()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_bDeliveryPending = false;
    return std::exchange(m_ptrjsWaiting, nullptr);
}

} // namespace oem_ui_process
