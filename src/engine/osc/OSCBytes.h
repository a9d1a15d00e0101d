#pragma once

// Byte-level helpers of the OSC wire form: big-endian numbers and the
// four-byte alignment of every item. Reads never look past the length they
// are given.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace oem_ui_process::music_engine::osc_bytes {

// n rounded up to a multiple of 4.
constexpr int Padded(int n)
{
    return (n + 3) & ~3;
}

inline void PutU32(char* p, std::uint32_t v)
{
    p[0] = static_cast<char>(v >> 24);
    p[1] = static_cast<char>(v >> 16);
    p[2] = static_cast<char>(v >> 8);
    p[3] = static_cast<char>(v);
}

inline std::uint32_t GetU32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (std::uint32_t(u[0]) << 24) | (std::uint32_t(u[1]) << 16) | (std::uint32_t(u[2]) << 8) | u[3];
}

// The padded size of the NUL-terminated text at data, or -1 when its NUL or
// its padding does not lie within length bytes. pTextLength, when given,
// receives the text's length without the NUL.
inline int PaddedStringSize(const char* data, int length, int* pTextLength = nullptr)
{
    if (!data || length < 1)
        return -1;
    const void* nul = std::memchr(data, 0, static_cast<std::size_t>(length));
    if (!nul)
        return -1;
    const int textLength = static_cast<int>(static_cast<const char*>(nul) - data);
    const int size = Padded(textLength + 1);
    if (pTextLength)
        *pTextLength = textLength;
    return size <= length ? size : -1;
}

// Writes the text, its NUL and the padding; the caller checked the room.
inline int PutString(char* p, std::string_view text)
{
    const int size = Padded(static_cast<int>(text.size()) + 1);
    std::memcpy(p, text.data(), text.size());
    std::memset(p + text.size(), 0, static_cast<std::size_t>(size) - text.size());
    return size;
}

// The text "%f" gives in the C locale: six decimals.
std::string FixedSix(double value);

// The leading integer of the text as atoi reads it (blanks, a sign, digits),
// held to the 32-bit range instead of overflowing; 0 when there is none.
std::int32_t LeadingInt32(const char* text);
// The leading number of the text as atof reads it in the C locale; 0 when
// there is none.
double LeadingDouble(const char* text);

} // namespace oem_ui_process::music_engine::osc_bytes
