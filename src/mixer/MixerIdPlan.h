#pragma once

// The ids that the mixer's build gives its elements. The model itself only
// needs ids that are not negative and unique within a collection; the
// matrix rows, bus returns, OSC numbering and default names rely on these.

#include <cstdint>

namespace oem_ui_process::music_engine::mixer_ids {

// Inputs, each with a strip of the same id.
// Bus returns in hard-linked pairs: bus b returns on 2b (left) and 2b + 1.
constexpr std::int32_t kFirstBusReturnInput = 0;
constexpr std::int32_t kLastBusReturnInput = 17;
// DAW (100-101) and AUX1 to AUX5 (102-111) playback, in hard-linked pairs.
constexpr std::int32_t kFirstPlaybackInput = 100;
constexpr std::int32_t kLastPlaybackInput = 111;
constexpr std::int32_t kTalkInput = 998;
constexpr std::int32_t kRemoteTalkInput = 999;
// Combo 1000-1001, jack 1002-1003.
constexpr std::int32_t kFirstAnalogInput = 1000;
constexpr std::int32_t kLastAnalogInput = 1003;
// AES67 network inputs, channel = id - 1200.
constexpr std::int32_t kFirstAes67Input = 1200;
// Peered inputs, channel = id - 1500.
constexpr std::int32_t kFirstPeeredInput = 1500;
constexpr std::int32_t kNetworkInputCount = 48;

// Busses 0-11; every strip has one send per bus, with the bus's id.
constexpr std::int32_t kBusCount = 12;

// Outputs: 0-3 main and line, 4-7 headphones, 8-31 peered.
constexpr std::int32_t kFirstMainLineOutput = 0;
constexpr std::int32_t kFirstHeadphoneOutput = 4;
constexpr std::int32_t kFirstPeeredOutput = 8;
constexpr std::int32_t kLocalOutputChannelCount = 4;
constexpr std::int32_t kPeeredOutputCount = 24;
constexpr std::int32_t kOutputCount = 32;

// Groups 0-7, named "GRP 1" to "GRP 8".
constexpr std::int32_t kGroupCount = 8;

// A group's header entry among the displayed strips: this plus the group id.
constexpr std::int32_t kDisplayedGroupHeader = 3000;

} // namespace oem_ui_process::music_engine::mixer_ids
