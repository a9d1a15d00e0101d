#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace oem_ui_process::music_engine {

class CColor;

// The eight default element colours; the mixer's groups take theirs from it.
// Built on first use, each entry parsed from its text into a colour whose
// bytes all start at 0, so every entry has alpha 0.
const std::array<CColor, 8>& MixerPalette();

// The colour of a strip, a bus or a group, with two text forms: "#rrggbb" and
// "#aarrggbb", lower-case when written.
class CColor {
public:
    // Opaque black.
    CColor();
    // A palette entry; opaque black outside 0-7.
    explicit CColor(int paletteIndex);
    CColor(const CColor& other);
    CColor& operator=(const CColor& other);
    virtual ~CColor();

    // "#" and a, r, g, b as two hexadecimal digits each with alpha, else r,
    // g, b only.
    std::string ToString(bool bWithAlpha) const;

    // Takes "#rrggbb" (alpha kept as it is) or "#aarrggbb". Each pair is read
    // as hexadecimal up to its first character that is not a digit ("1g"
    // reads 1); a pair that does not begin with a digit, a text without "#"
    // or of another length is refused whole and leaves the colour unchanged.
    bool FromString(std::string_view text);

    std::uint8_t GetRed() const { return m_r; }
    std::uint8_t GetGreen() const { return m_g; }
    std::uint8_t GetBlue() const { return m_b; }
    std::uint8_t GetAlpha() const { return m_a; }

    bool operator==(const CColor& other) const;
    bool operator!=(const CColor& other) const { return !(*this == other); }

private:
    friend const std::array<CColor, 8>& MixerPalette();
    CColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

    std::uint8_t m_r;
    std::uint8_t m_g;
    std::uint8_t m_b;
    std::uint8_t m_a;
};

} // namespace oem_ui_process::music_engine
