#pragma once

// What the channel tests and their peer process agree on: payload patterns
// and checksums, so that both sides can tell that bytes arrived intact.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace quarna_test {

inline std::vector<uint8_t> Pattern(uint32_t size, uint32_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (uint32_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed * 31 + i * 7 + (i >> 8));
    return bytes;
}

inline std::vector<uint8_t> Xor5a(std::vector<uint8_t> bytes)
{
    for (auto& b : bytes)
        b ^= 0x5a;
    return bytes;
}

// FNV-1a over the bytes, as eight hex digits.
inline std::string HexSum(const uint8_t* p, uint32_t size)
{
    uint32_t h = 2166136261u;
    for (uint32_t i = 0; i < size; ++i)
        h = (h ^ p[i]) * 16777619u;
    char text[9];
    std::snprintf(text, sizeof text, "%08x", h);
    return text;
}

inline std::string HexSum(const std::vector<uint8_t>& bytes)
{
    return HexSum(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

} // namespace quarna_test
