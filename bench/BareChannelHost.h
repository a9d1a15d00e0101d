#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

// A host of the shared-memory channel in a forked process that answers every
// message at once with result 0 and no reply: the baseline of the channel
// benchmarks. Start it before the benchmark process has any thread.
class BareChannelHost {
public:
    BareChannelHost() = default;
    ~BareChannelHost();
    BareChannelHost(const BareChannelHost&) = delete;
    BareChannelHost& operator=(const BareChannelHost&) = delete;

    // The callback of both ends: an empty reply and result 0.
    static int32_t AnswerEmpty(void*, uint32_t, const uint8_t*, uint32_t, uint8_t*, uint32_t* pReplySize);

    // The host names its objects with `prefix`; it serves until Stop.
    bool Start(int channel, const std::string& prefix);
    void Stop();

private:
    pid_t m_pid = -1;
    int m_input = -1;
};
