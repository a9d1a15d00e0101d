#include "widgets/SafeFormat.h"

#include "json/TraceLog.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale.h>

namespace UI_Components {

namespace {

constexpr int kMaxField = 64;

struct SConversion {
    std::string spec; // "%" flags width precision, without the conversion
    char conversion = 0;
};

// The C locale for the calling thread while it lives, so that printf's
// decimal point is "." even after the application took the user's locale.
class CScopedCLocale {
public:
    CScopedCLocale()
    {
        static const locale_t s_C = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        m_previous = s_C ? uselocale(s_C) : static_cast<locale_t>(nullptr);
    }
    ~CScopedCLocale()
    {
        if (m_previous)
            uselocale(m_previous);
    }
    CScopedCLocale(const CScopedCLocale&) = delete;
    CScopedCLocale& operator=(const CScopedCLocale&) = delete;

private:
    locale_t m_previous;
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits at pos, as a number no larger than kMaxField; false when larger.
bool ReadField(std::string_view format, std::size_t& pos, std::string& spec)
{
    int number = 0;
    while (pos < format.size() && IsDigit(format[pos])) {
        number = number * 10 + (format[pos] - '0');
        if (number > kMaxField)
            return false;
        spec += format[pos++];
    }
    return true;
}

// Splits the format into the text before the conversion, the conversion and
// the text after it, with "%%" and a final "%" already made literal. False
// for a format that is not safe.
bool Parse(std::string_view format, std::string& before, SConversion& conversion, std::string& after)
{
    bool bFound = false;
    std::size_t pos = 0;
    while (pos < format.size()) {
        std::string& text = bFound ? after : before;
        const char c = format[pos++];
        if (c != '%') {
            text += c;
            continue;
        }
        if (pos == format.size()) {
            text += '%';
            break;
        }
        if (format[pos] == '%') {
            text += '%';
            ++pos;
            continue;
        }
        if (bFound)
            return false;
        std::string spec = "%";
        while (pos < format.size() && std::string_view("-+ #0").find(format[pos]) != std::string_view::npos)
            spec += format[pos++];
        if (!ReadField(format, pos, spec))
            return false;
        if (pos < format.size() && format[pos] == '.') {
            spec += format[pos++];
            if (!ReadField(format, pos, spec))
                return false;
        }
        if (pos == format.size() || std::string_view("diufFeEgG").find(format[pos]) == std::string_view::npos)
            return false;
        conversion.spec = spec;
        conversion.conversion = format[pos++];
        bFound = true;
    }
    return bFound;
}

long long TruncateToInteger(double value)
{
    if (std::isnan(value))
        return 0;
    // The doubles nearest the limits, which convert without overflow.
    constexpr double kHigh = 9223372036854774784.0;
    constexpr double kLow = -9223372036854775808.0;
    if (value >= kHigh)
        return std::numeric_limits<long long>::max();
    if (value <= kLow)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

template <typename T>
std::string Print(const std::string& format, T value)
{
    const CScopedCLocale cLocale;
    char buffer[160];
    const int length = std::snprintf(buffer, sizeof buffer, format.c_str(), value);
    if (length < 0)
        return std::string();
    if (static_cast<std::size_t>(length) < sizeof buffer)
        return std::string(buffer, static_cast<std::size_t>(length));
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format.c_str(), value);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string Convert(const SConversion& conversion, double value)
{
    switch (conversion.conversion) {
    case 'd':
    case 'i':
        return Print(conversion.spec + "lld", TruncateToInteger(value));
    case 'u': {
        const long long whole = TruncateToInteger(value);
        return Print(conversion.spec + "llu", static_cast<unsigned long long>(whole < 0 ? 0 : whole));
    }
    default:
        return Print(conversion.spec + conversion.conversion, value);
    }
}

} // namespace

std::string SafeFormat(std::string_view format, double value)
{
    std::string before;
    std::string after;
    SConversion conversion;
    if (!Parse(format, before, conversion, after)) {
        const std::string text(format);
        TRACE(4, "format \"%s\" is not a safe number format; shown as text\n", text.c_str());
        return text;
    }
    return before + Convert(conversion, value) + after;
}

QString SafeFormatText(std::string_view format, double value)
{
    const std::string text = SafeFormat(format, value);
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

} // namespace UI_Components
