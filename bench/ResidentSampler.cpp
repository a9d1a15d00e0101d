#include "ResidentSampler.h"

#include "ChildProcess.h"

#include <csignal>

ResidentSampler::ResidentSampler(pid_t pid, long capKiB, std::chrono::milliseconds interval)
    : m_pid(pid)
    , m_capKiB(capKiB)
    , m_interval(interval)
    , m_peak(ResidentKiB(pid))
    , m_thread([this] { Run(); })
{
}

ResidentSampler::~ResidentSampler()
{
    m_bStop = true;
    m_thread.join();
}

long ResidentSampler::NextPhase()
{
    return m_peak.exchange(ResidentKiB(m_pid));
}

void ResidentSampler::Run()
{
    while (!m_bStop) {
        const long kib = ResidentKiB(m_pid);
        long peak = m_peak.load();
        while (kib > peak && !m_peak.compare_exchange_weak(peak, kib)) {
        }
        if (kib > m_capKiB && !m_bCapHit) {
            m_bCapHit = true;
            ::kill(m_pid, SIGKILL);
        }
        std::this_thread::sleep_for(m_interval);
    }
}
