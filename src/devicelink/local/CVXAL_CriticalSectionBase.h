#pragma once

#include <cstdint>

// A lock that senders of one channel side take around a whole exchange.
class CVXAL_CriticalSectionBase
{
public:
    virtual ~CVXAL_CriticalSectionBase();

    virtual bool Unlock() = 0;
    virtual bool Lock(uint32_t timeoutMs) = 0;
    virtual bool Lock() = 0;
};
