#pragma once

// How long the remote link waits before it looks for its device again after
// `failures` failed or lost connections in a row: one second more for each,
// at most ten. A device that is announced but refuses connections would
// otherwise be tried as fast as its announcement can be resolved, on the
// main thread.

#include <chrono>

namespace oem_ui_process {

constexpr std::chrono::milliseconds kReconnectStep{1000};
constexpr std::chrono::milliseconds kReconnectCeiling{10000};

constexpr std::chrono::milliseconds ReconnectDelay(int failures)
{
    if (failures <= 1)
        return kReconnectStep;
    if (failures >= kReconnectCeiling / kReconnectStep)
        return kReconnectCeiling;
    return kReconnectStep * failures;
}

} // namespace oem_ui_process
