#pragma once

// Samples a child's resident size on a thread of its own and keeps the peak
// of the current phase; a child that passes the cap is killed, so that a host
// without bounds cannot take the machine.

#include <atomic>
#include <chrono>
#include <sys/types.h>
#include <thread>

class ResidentSampler {
public:
    ResidentSampler(pid_t pid, long capKiB, std::chrono::milliseconds interval);
    ~ResidentSampler();
    ResidentSampler(const ResidentSampler&) = delete;
    ResidentSampler& operator=(const ResidentSampler&) = delete;

    // Starts a new phase and answers the peak of the one that ends.
    long NextPhase();
    bool CapHit() const { return m_bCapHit; }

private:
    void Run();

    const pid_t m_pid;
    const long m_capKiB;
    const std::chrono::milliseconds m_interval;
    std::atomic<long> m_peak{0};
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bCapHit{false};
    std::thread m_thread;
};
