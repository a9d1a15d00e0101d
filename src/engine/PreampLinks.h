#pragma once

// The link settings of the inputs screen's analog-input pages: one boolean
// "preamp_link_<ordinal>" per page in the engine's onboard page record
// "studio_AnalogInWidget", the ordinal counting the pages across all the
// device's analog-input modules. The record is otherwise a fixed layout, but
// how many pages there are is the device's to say: a link key is created by
// its first write. The ordinals are bounded so that writes cannot make the
// record grow without end; the inputs screen makes no page beyond the bound.

#include "json/RapidJson.h"

#include <string_view>

namespace oem_ui_process::music_engine {

// Sixteen modules of the largest size (512 channels, 256 pages each).
constexpr unsigned int kMaxPreampLinkPages = 4096;

constexpr std::string_view kPreampLinkPrefix = "preamp_link_";

// The ordinal of "preamp_link_<n>", n in decimal without leading zeros and
// below kMaxPreampLinkPages; false for any other name.
bool ParsePreampLinkKey(std::string_view key, unsigned int& uOrdinal);

// Adds, as false, every link key that a change of the onboard pages names
// and that the record does not hold yet, so that the change can then be
// copied in member by member. rel is the change's path below the engine root
// ("onboard_pages…"), value the change's value, record the engine's
// "studio_AnalogInWidget" object.
void AddPreampLinkKeys(std::string_view rel, const JsonValue& value, JsonValue& record,
                       MemoryPoolAllocator& allocator);

} // namespace oem_ui_process::music_engine
