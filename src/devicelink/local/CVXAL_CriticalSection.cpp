#include "devicelink/local/CVXAL_CriticalSection.h"

CVXAL_CriticalSection::CVXAL_CriticalSection() = default;

CVXAL_CriticalSection::~CVXAL_CriticalSection() = default;

bool CVXAL_CriticalSection::Unlock()
{
    m_Mutex.unlock();
    return true;
}

bool CVXAL_CriticalSection::Lock(uint32_t /*timeoutMs*/)
{
    return Lock();
}

bool CVXAL_CriticalSection::Lock()
{
    m_Mutex.lock();
    return true;
}
