#pragma once

// The simulator (--local --music) and the headless engine host as children
// of a measuring program, in a private folder with their own channel names:
// started, the factory state loaded, and a probe to tell when the engine has
// handled everything sent before it. The host's output goes to /dev/null,
// the simulator's record to a LineWatch.

#include "BenchFolder.h"
#include "LineWatch.h"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <thread>

class EngineRig {
public:
    explicit EngineRig(const std::string& tag);
    ~EngineRig();
    EngineRig(const EngineRig&) = delete;
    EngineRig& operator=(const EngineRig&) = delete;

    // Starts both, waits for the factory load and a first probe.
    bool Start();

    // Counts the simulator's lines that hold `text` from now on.
    void Watch(const std::string& text) { m_watch.Watch(text); }
    bool Await(const std::string& text, int count) { return m_watch.Await(text, count); }
    int Seen(const std::string& text) { return m_watch.Seen(text); }
    // One driver line to the simulator.
    bool Send(const std::string& line);
    // A configure that the engine publishes, sent now: true once its
    // publication is recorded.
    bool Probe() { return SendProbe() && AwaitProbe(); }
    // The same in two steps: the probe is written behind whatever the
    // simulator still has to send, and its publication awaited later.
    bool SendProbe();
    bool AwaitProbe();

    pid_t Host() const { return m_host; }
    pid_t Simulator() const { return m_sim; }
    // SIGTERM to the host; the milliseconds until it ended, or -1 when it
    // was still there after `limit` (it is then killed).
    long TerminateHost(std::chrono::milliseconds limit);

private:
    BenchFolder m_folder;
    LineWatch m_watch;
    std::thread m_reader;
    int m_input = -1;
    int m_output = -1;
    pid_t m_sim = -1;
    pid_t m_host = -1;
    int m_nProbe = 0;
    std::string m_strProbeMarker;
};
