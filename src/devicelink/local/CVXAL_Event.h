#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <semaphore.h>

// An auto-reset event: Set leaves it signalled (once, however often it is
// set), and a successful wait consumes the signalled state.
//
// Named events are POSIX named semaphores; unnamed ones are private
// semaphores. Why semaphores and not a process-shared mutex and condition
// variable inside a mapping:
// - a peer that is killed while it holds nothing leaves nothing to repair;
//   with a process-shared condition variable a waiter killed inside its wait
//   stays counted in the variable, and the next signal on it can block for
//   ever, so a killed engine process would freeze our senders instead of
//   letting them time out;
// - the names and the shared section stay exactly what both sides expect.
// Semaphores count where events do not, so the event semantics are kept on
// top of them: Set posts only when the count is zero, and every successful
// wait drains what is left. Each named event has one setter at a time (one
// sender per direction holds its side's lock; one worker sets each done), so
// a count above one can only come from a race between a setter's test and its
// post, and the drain removes it before it can answer anything.
class CVXAL_Event
{
public:
    enum class EWait { Signalled, Timeout, Failed };
    static constexpr uint32_t kInfinite = 0xFFFFFFFFu;

    // Names are POSIX names ("/name"). CreateNamed fails when the name exists;
    // the caller removes stale objects first. Both answer null with errno set.
    static std::unique_ptr<CVXAL_Event> CreateNamed(const char* name);
    static std::unique_ptr<CVXAL_Event> OpenNamed(const char* name);
    static std::unique_ptr<CVXAL_Event> CreateUnnamed();
    // True when the name is gone, also when it never existed.
    static bool Remove(const char* name);

    // A point on the monotonic clock `timeoutMs` from now, for WaitUntil.
    static timespec DeadlineAfter(uint32_t timeoutMs);

    ~CVXAL_Event();
    CVXAL_Event(const CVXAL_Event&) = delete;
    CVXAL_Event& operator=(const CVXAL_Event&) = delete;

    bool Set();
    // Consumes the signalled state if there is one; never blocks.
    bool TryWait();
    // Whether the event is signalled, without consuming it.
    bool IsSet() const;
    EWait Wait(uint32_t timeoutMs);
    EWait WaitUntil(const timespec& deadline);
    // The same after looking for the event for about `spinNs` without
    // sleeping: a peer that answers within it costs neither side a sleep
    // and a wake-up.
    EWait SpinThenWaitUntil(const timespec& deadline, unsigned spinNs);

private:
    CVXAL_Event(sem_t* pSem, bool bNamed);

    void Drain();

    sem_t* m_pSem;
    bool m_bNamed;
};
