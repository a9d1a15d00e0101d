#pragma once

// The strip setup screen records, per change kind, which strip changed
// together with one more number (a group id or a link key) in one entry of
// the change set: the strip id in the low 16 bits, the other number in the
// high 16 bits, -1 kept as 0xFFFF.

#include <cstdint>

namespace Navigator::Music_MoveStripsWidget_private {

inline int PackChangeEntry(int iHigh, int iStripId)
{
    const std::uint32_t entry =
        (static_cast<std::uint32_t>(iHigh) << 16) | (static_cast<std::uint32_t>(iStripId) & 0xFFFFu);
    return static_cast<int>(entry);
}

inline int ChangeEntryStrip(std::uint32_t entry)
{
    return static_cast<int>(entry & 0xFFFFu);
}

// Read back with the sign: 0xFFFF gives -1.
inline int ChangeEntryHigh(std::uint32_t entry)
{
    return static_cast<std::int32_t>(entry) >> 16;
}

} // namespace Navigator::Music_MoveStripsWidget_private
