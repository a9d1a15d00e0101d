#include "engine/RavennaInputs.h"

#include "json/TraceLog.h"

#include <algorithm>

namespace oem_ui_process::music_engine {

std::atomic<int> g_nRavennaInputs{0};
std::atomic<int> g_nActiveRavennaInputs{0};

int ActivateRavennaInputs()
{
    const int configured = g_nRavennaInputs.load();
    const int active = std::clamp(configured, 0, kMaxRavennaInputs);
    if (active != configured)
        TRACE(4, "ravenna_inputs %d out of range, %d in effect\n", configured, active);
    g_nActiveRavennaInputs = active;
    return active;
}

} // namespace oem_ui_process::music_engine
