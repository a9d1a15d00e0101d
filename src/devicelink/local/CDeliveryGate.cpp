#include "devicelink/local/CDeliveryGate.h"

#include "json/TraceLog.h"

#include <QMetaObject>
#include <QObject>

namespace oem_ui_process {

CDeliveryGate::CDeliveryGate(std::size_t limit, std::chrono::milliseconds patience)
    : m_nLimit(limit)
    , m_Patience(patience)
    , m_ptrState(std::make_shared<State>())
{
}

CDeliveryGate::~CDeliveryGate() = default;

bool CDeliveryGate::Enter()
{
    State& state = *m_ptrState;
    std::unique_lock<std::mutex> lock(state.lock);
    if (state.passed.wait_for(lock, m_Patience, [&] { return state.open || state.pending < m_nLimit; }))
        return true;
    // Traced once per stall, not once per message of a stuck main thread.
    if (m_nStalls++ == 0)
        TRACE(3, "Main thread %zu deliveries behind for %lld ms: the engine channel goes on\n", state.pending,
              static_cast<long long>(m_Patience.count()));
    return false;
}

void CDeliveryGate::Queued(QObject* receiver)
{
    {
        std::lock_guard<std::mutex> guard(m_ptrState->lock);
        ++m_ptrState->pending;
    }
    // Queued after the delivery on the same thread, so it runs once that
    // thread has handled the delivery. A receiver destroyed first drops the
    // marker unrun; by then nobody waits on the count.
    const bool posted = QMetaObject::invokeMethod(
        receiver,
        [state = m_ptrState] {
            {
                std::lock_guard<std::mutex> guard(state->lock);
                if (state->pending > 0)
                    --state->pending;
            }
            state->passed.notify_all();
        },
        Qt::QueuedConnection);
    if (!posted) {
        std::lock_guard<std::mutex> guard(m_ptrState->lock);
        --m_ptrState->pending;
    }
    // A wait that ended in a stall is over once the owner's thread keeps up.
    std::lock_guard<std::mutex> guard(m_ptrState->lock);
    if (m_ptrState->pending < m_nLimit)
        m_nStalls = 0;
}

void CDeliveryGate::Open()
{
    {
        std::lock_guard<std::mutex> guard(m_ptrState->lock);
        m_ptrState->open = true;
    }
    m_ptrState->passed.notify_all();
}

void CDeliveryGate::Shut()
{
    std::lock_guard<std::mutex> guard(m_ptrState->lock);
    m_ptrState->open = false;
}

std::size_t CDeliveryGate::Pending() const
{
    std::lock_guard<std::mutex> guard(m_ptrState->lock);
    return m_ptrState->pending;
}

} // namespace oem_ui_process
