#pragma once

#include "devicelink/local/CVXAL_CriticalSectionBase.h"

#include <mutex>

// Recursive, like the system lock it stands for: a thread that already sends
// on a channel may send again from a nested call without dead-locking itself.
// Every lock waits without limit; a time-out argument is ignored.
class CVXAL_CriticalSection : public CVXAL_CriticalSectionBase
{
public:
    CVXAL_CriticalSection();
    ~CVXAL_CriticalSection() override;

    bool Unlock() override;
    bool Lock(uint32_t timeoutMs) override;
    bool Lock() override;

private:
    std::recursive_mutex m_Mutex;
};
