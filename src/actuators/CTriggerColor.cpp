#include "actuators/CTriggerColor.h"

#include <iterator>

namespace {

// Indexed by Qt::GlobalColor; the values Qt's own colour type gives them, so
// that a look set from a named Qt colour shows the same face as before.
constexpr std::uint32_t kGlobalColors[] = {
    0xFFFFFFFFu, // color0
    0xFF000000u, // color1
    0xFF000000u, // black
    0xFFFFFFFFu, // white
    0xFF808080u, // darkGray
    0xFFA0A0A4u, // gray
    0xFFC0C0C0u, // lightGray
    0xFFFF0000u, // red
    0xFF00FF00u, // green
    0xFF0000FFu, // blue
    0xFF00FFFFu, // cyan
    0xFFFF00FFu, // magenta
    0xFFFFFF00u, // yellow
    0xFF800000u, // darkRed
    0xFF008000u, // darkGreen
    0xFF000080u, // darkBlue
    0xFF008080u, // darkCyan
    0xFF800080u, // darkMagenta
    0xFF808000u, // darkYellow
    0x00000000u, // transparent
};

} // namespace

CTriggerColor::CTriggerColor(Qt::GlobalColor eColor)
{
    const auto index = static_cast<std::size_t>(eColor);
    if (index >= std::size(kGlobalColors))
        return;
    m_bValid = true;
    m_uArgb = kGlobalColors[index];
}

QString CTriggerColor::GetName() const
{
    static constexpr char kDigits[] = "0123456789abcdef";
    char text[8] = {'#'};
    const std::uint32_t uRgb = m_uArgb & 0xFFFFFFu;
    for (int n = 0; n < 6; ++n)
        text[1 + n] = kDigits[(uRgb >> (20 - 4 * n)) & 0xFu];
    return QString::fromLatin1(text, 7);
}
