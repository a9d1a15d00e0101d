#include "devicelink/local/CVXAL_Event.h"

#include <cerrno>
#include <fcntl.h>
#include <new>

std::unique_ptr<CVXAL_Event> CVXAL_Event::CreateNamed(const char* name)
{
    sem_t* pSem = sem_open(name, O_CREAT | O_EXCL, 0600, 0);
    if (pSem == SEM_FAILED)
        return nullptr;
    return std::unique_ptr<CVXAL_Event>(new CVXAL_Event(pSem, true));
}

std::unique_ptr<CVXAL_Event> CVXAL_Event::OpenNamed(const char* name)
{
    sem_t* pSem = sem_open(name, 0);
    if (pSem == SEM_FAILED)
        return nullptr;
    return std::unique_ptr<CVXAL_Event>(new CVXAL_Event(pSem, true));
}

std::unique_ptr<CVXAL_Event> CVXAL_Event::CreateUnnamed()
{
    auto* pSem = new (std::nothrow) sem_t;
    if (!pSem)
        return nullptr;
    if (sem_init(pSem, 0, 0) != 0) {
        delete pSem;
        return nullptr;
    }
    return std::unique_ptr<CVXAL_Event>(new CVXAL_Event(pSem, false));
}

bool CVXAL_Event::Remove(const char* name)
{
    return sem_unlink(name) == 0 || errno == ENOENT;
}

timespec CVXAL_Event::DeadlineAfter(uint32_t timeoutMs)
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    ts.tv_sec += static_cast<time_t>(timeoutMs / 1000);
    ts.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
    if (ts.tv_nsec >= 1000000000L) {
        ts.tv_sec += 1;
        ts.tv_nsec -= 1000000000L;
    }
    return ts;
}

CVXAL_Event::CVXAL_Event(sem_t* pSem, bool bNamed)
    : m_pSem(pSem)
    , m_bNamed(bNamed)
{
}

CVXAL_Event::~CVXAL_Event()
{
    if (m_bNamed) {
        sem_close(m_pSem);
    } else {
        sem_destroy(m_pSem);
        delete m_pSem;
    }
}

bool CVXAL_Event::Set()
{
    int value = 0;
    if (sem_getvalue(m_pSem, &value) != 0)
        return false;
    if (value > 0)
        return true;
    return sem_post(m_pSem) == 0;
}

bool CVXAL_Event::IsSet() const
{
    int value = 0;
    return sem_getvalue(m_pSem, &value) == 0 && value > 0;
}

void CVXAL_Event::Drain()
{
    for (;;) {
        if (sem_trywait(m_pSem) == 0)
            continue;
        if (errno == EINTR)
            continue;
        return;
    }
}

bool CVXAL_Event::TryWait()
{
    for (;;) {
        if (sem_trywait(m_pSem) == 0) {
            Drain();
            return true;
        }
        if (errno != EINTR)
            return false;
    }
}

CVXAL_Event::EWait CVXAL_Event::Wait(uint32_t timeoutMs)
{
    if (timeoutMs != kInfinite)
        return WaitUntil(DeadlineAfter(timeoutMs));
    for (;;) {
        if (sem_wait(m_pSem) == 0) {
            Drain();
            return EWait::Signalled;
        }
        if (errno != EINTR)
            return EWait::Failed;
    }
}

CVXAL_Event::EWait CVXAL_Event::SpinThenWaitUntil(const timespec& deadline, unsigned spinNs)
{
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (unsigned i = 0;; ++i) {
        if (sem_trywait(m_pSem) == 0) {
            Drain();
            return EWait::Signalled;
        }
        if ((i & 63) == 63) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const long long elapsed =
                (now.tv_sec - start.tv_sec) * 1000000000LL + (now.tv_nsec - start.tv_nsec);
            if (elapsed >= spinNs)
                break;
        }
        __builtin_ia32_pause();
    }
    return WaitUntil(deadline);
}

CVXAL_Event::EWait CVXAL_Event::WaitUntil(const timespec& deadline)
{
    // The deadline is absolute, so a wait interrupted by a signal resumes
    // without stretching the time-out.
    for (;;) {
        if (sem_clockwait(m_pSem, CLOCK_MONOTONIC, &deadline) == 0) {
            Drain();
            return EWait::Signalled;
        }
        if (errno == EINTR)
            continue;
        return errno == ETIMEDOUT ? EWait::Timeout : EWait::Failed;
    }
}
