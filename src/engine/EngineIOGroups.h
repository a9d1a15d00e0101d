#pragma once

// The engine's own IO groups as the device routes them: twelve stereo bus
// outputs (sources, ids 1000-1011), six stereo DAW playback groups
// (destinations, ids 1012-1017) and, while AES67 inputs are active, one
// multichannel AES67 group (destination, id 1018). Group ids travel as
// decimal text in connections and as integers in the declaration.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace oem_ui_process::music_engine {

constexpr int kBusOutputGroupFirst = 1000;
constexpr int kBusOutputGroupCount = 12;
constexpr int kDawPlaybackGroupFirst = 1012;
constexpr int kDawPlaybackGroupCount = 6;
constexpr int kAes67Group = 1018;
// The DAW playback channels enter each first matrix module from this
// channel on, two per group.
constexpr int kMatrixDawChannelFirst = 18;
constexpr int kMatrixDawChannelCount = 2 * kDawPlaybackGroupCount;

// Index 0-11 (bus id) and 0-5; an index outside the table reads empty.
std::string GetBusOutputName(int index);
std::string GetDawPlaybackName(int index);
// The matrix modules that take the DAW playback channels: 50, 51, 52.
std::array<std::int32_t, 3> GetFirstMatrixModuleIds();

// An "io_group_id" text as a group id: decimal digits with an optional
// minus sign and nothing else, within the int range; false otherwise.
bool ParseIOGroupId(std::string_view text, std::int32_t& id);

} // namespace oem_ui_process::music_engine
