#pragma once

// A colour of a trigger's look: 8-bit red, green, blue and alpha, or no
// colour at all. The triggers run inside the engine, which links no Qt Gui,
// so they cannot hold Qt's colour type; this one keeps what they need of it
// with the same meaning: a default colour is invalid, components outside
// 0..255 give an invalid colour, and equality compares validity and all four
// components.

#include <QString>
#include <Qt>

#include <cstdint>

class CTriggerColor {
public:
    constexpr CTriggerColor() = default;
    constexpr CTriggerColor(int iRed, int iGreen, int iBlue, int iAlpha = 255)
        : m_bValid(InRange(iRed) && InRange(iGreen) && InRange(iBlue) && InRange(iAlpha))
        , m_uArgb(m_bValid ? Pack(iRed, iGreen, iBlue, iAlpha) : 0)
    {
    }
    // Qt's predefined colours, with the values Qt gives them.
    CTriggerColor(Qt::GlobalColor eColor);

    bool IsValid() const { return m_bValid; }
    // 0xAARRGGBB; 0 for an invalid colour.
    std::uint32_t GetArgb() const { return m_uArgb; }
    int GetRed() const { return static_cast<int>((m_uArgb >> 16) & 0xFFu); }
    int GetGreen() const { return static_cast<int>((m_uArgb >> 8) & 0xFFu); }
    int GetBlue() const { return static_cast<int>(m_uArgb & 0xFFu); }
    int GetAlpha() const { return static_cast<int>(m_uArgb >> 24); }

    // "#" and six lower-case hexadecimal digits, alpha left out; "#000000"
    // for an invalid colour.
    QString GetName() const;

    friend bool operator==(const CTriggerColor& a, const CTriggerColor& b)
    {
        return a.m_bValid == b.m_bValid && a.m_uArgb == b.m_uArgb;
    }
    friend bool operator!=(const CTriggerColor& a, const CTriggerColor& b) { return !(a == b); }

private:
    static constexpr bool InRange(int iValue) { return iValue >= 0 && iValue <= 255; }
    static constexpr std::uint32_t Pack(int iRed, int iGreen, int iBlue, int iAlpha)
    {
        return (static_cast<std::uint32_t>(iAlpha) << 24) | (static_cast<std::uint32_t>(iRed) << 16) |
               (static_cast<std::uint32_t>(iGreen) << 8) | static_cast<std::uint32_t>(iBlue);
    }

    bool m_bValid = false;
    std::uint32_t m_uArgb = 0;
};
