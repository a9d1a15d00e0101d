#pragma once

// The device simulator in local mode as a child of a benchmark program,
// with its record thrown away: it plays the device engine process on the
// channel objects named with `prefix`.

#include <string>
#include <sys/types.h>
#include <vector>

class SimulatorChild {
public:
    SimulatorChild() = default;
    ~SimulatorChild();
    SimulatorChild(const SimulatorChild&) = delete;
    SimulatorChild& operator=(const SimulatorChild&) = delete;

    // Starts "--local --capture /dev/null" and the extra arguments, and
    // waits until its channel exists. Sets QUARNA_SHM_PREFIX to `prefix`.
    bool Start(const std::string& prefix, const std::vector<std::string>& extraArguments = {});
    // Closes its input and waits for its end.
    void Stop();

private:
    pid_t m_pid = -1;
    int m_input = -1;
};
