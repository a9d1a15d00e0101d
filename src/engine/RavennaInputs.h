#pragma once

// The number of AES67 (RAVENNA) inputs, twice: as configured at
// "music.inputs_settings"."ravenna_inputs" and as in effect. A new configured
// number takes effect at the next load, which rebuilds everything that
// depends on it. Atomic because the IO description is read on the device
// link's thread.

#include <atomic>

namespace oem_ui_process::music_engine {

// The AES67 inputs that the device has.
constexpr int kMaxRavennaInputs = 48;

// As configured: stored and echoed exactly as given.
extern std::atomic<int> g_nRavennaInputs;
// In effect: what the strips, the IO description and the meters use.
extern std::atomic<int> g_nActiveRavennaInputs;

// Puts the configured number into effect, clamped to 0..kMaxRavennaInputs
// (a level-4 trace when clamped): a larger count would index past the AES67
// strips and describe IO groups that cannot exist. Answers the number now in
// effect.
int ActivateRavennaInputs();

} // namespace oem_ui_process::music_engine
