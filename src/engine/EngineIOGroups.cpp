#include "engine/EngineIOGroups.h"

#include <charconv>

namespace oem_ui_process::music_engine {

namespace {

constexpr const char* kBusOutputNames[kBusOutputGroupCount] = {
    "MIX", "M-ALT", "CUE1", "CUE2", "CUE3", "CUE4", "CUE5", "REV", "DYN", "SND1", "SND2", "SND3",
};

constexpr const char* kDawPlaybackNames[kDawPlaybackGroupCount] = {
    "DAW", "AUX1", "AUX2", "AUX3", "AUX4", "AUX5",
};

} // namespace

std::string GetBusOutputName(int index)
{
    return index >= 0 && index < kBusOutputGroupCount ? kBusOutputNames[index] : "";
}

std::string GetDawPlaybackName(int index)
{
    return index >= 0 && index < kDawPlaybackGroupCount ? kDawPlaybackNames[index] : "";
}

std::array<std::int32_t, 3> GetFirstMatrixModuleIds()
{
    return {50, 51, 52};
}

bool ParseIOGroupId(std::string_view text, std::int32_t& id)
{
    if (text.empty())
        return false;
    const char* const end = text.data() + text.size();
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return false;
    id = value;
    return true;
}

} // namespace oem_ui_process::music_engine
