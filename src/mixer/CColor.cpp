#include "mixer/CColor.h"

#include "json/HexDigitValue.h"

namespace oem_ui_process::music_engine {

namespace {

// A pair stops at its first non-digit like a number conversion would, but a
// pair without any digit is no number: the caller refuses the whole text
// rather than letting a conversion error escape into the update.
bool ReadPair(std::string_view text, std::size_t position, std::uint8_t& out)
{
    const int high = HexDigitValue(text[position]);
    if (high < 0)
        return false;
    const int low = HexDigitValue(text[position + 1]);
    out = static_cast<std::uint8_t>(low < 0 ? high : high * 16 + low);
    return true;
}

void AppendPair(std::string& text, std::uint8_t value)
{
    static const char digits[] = "0123456789abcdef";
    text.push_back(digits[value >> 4]);
    text.push_back(digits[value & 0x0f]);
}

} // namespace

const std::array<CColor, 8>& MixerPalette()
{
    static const std::array<CColor, 8> palette = [] {
        static const char* const texts[8] = {"#db3162", "#86c54d", "#596bd3", "#e78726",
                                             "#8667ad", "#f1c256", "#dd1be2", "#67d6c9"};
        const CColor zero(0, 0, 0, 0);
        std::array<CColor, 8> colors = {zero, zero, zero, zero, zero, zero, zero, zero};
        for (std::size_t i = 0; i < colors.size(); ++i)
            colors[i].FromString(texts[i]);
        return colors;
    }();
    return palette;
}

CColor::CColor()
    : m_r(0), m_g(0), m_b(0), m_a(255)
{
}

CColor::CColor(int paletteIndex)
    : CColor()
{
    const auto index = static_cast<unsigned>(paletteIndex);
    if (index < MixerPalette().size())
        *this = MixerPalette()[index];
}

CColor::CColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
    : m_r(r), m_g(g), m_b(b), m_a(a)
{
}

CColor::CColor(const CColor& other) = default;

CColor& CColor::operator=(const CColor& other) = default;

CColor::~CColor() = default;

std::string CColor::ToString(bool bWithAlpha) const
{
    std::string text;
    text.reserve(9);
    text.push_back('#');
    if (bWithAlpha)
        AppendPair(text, m_a);
    AppendPair(text, m_r);
    AppendPair(text, m_g);
    AppendPair(text, m_b);
    return text;
}

bool CColor::FromString(std::string_view text)
{
    if (text.empty() || text[0] != '#')
        return false;
    if (text.size() == 7) {
        std::uint8_t r = 0, g = 0, b = 0;
        if (!ReadPair(text, 1, r) || !ReadPair(text, 3, g) || !ReadPair(text, 5, b))
            return false;
        m_r = r;
        m_g = g;
        m_b = b;
        return true;
    }
    if (text.size() == 9) {
        std::uint8_t a = 0, r = 0, g = 0, b = 0;
        if (!ReadPair(text, 1, a) || !ReadPair(text, 3, r) || !ReadPair(text, 5, g) || !ReadPair(text, 7, b))
            return false;
        m_a = a;
        m_r = r;
        m_g = g;
        m_b = b;
        return true;
    }
    return false;
}

bool CColor::operator==(const CColor& other) const
{
    return m_r == other.m_r && m_g == other.m_g && m_b == other.m_b && m_a == other.m_a;
}

} // namespace oem_ui_process::music_engine
