#include "engine/osc/OSCBytes.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace oem_ui_process::music_engine::osc_bytes {

std::string FixedSix(double value)
{
    char digits[400];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value,
                                                       std::chars_format::fixed, 6);
    return std::string(digits, written.ptr);
}

} // namespace oem_ui_process::music_engine::osc_bytes

namespace oem_ui_process::music_engine::osc_bytes {

namespace {

const char* SkipBlanks(const char* text)
{
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    return text;
}

} // namespace

std::int32_t LeadingInt32(const char* text)
{
    if (!text)
        return 0;
    text = SkipBlanks(text);
    bool bNegative = false;
    if (*text == '+' || *text == '-')
        bNegative = *text++ == '-';
    std::int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > std::int64_t(1) << 32)
            break;
    }
    value = bNegative ? -value : value;
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

double LeadingDouble(const char* text)
{
    if (!text)
        return 0.0;
    text = SkipBlanks(text);
    // from_chars takes no leading "+".
    if (*text == '+' && text[1] != '-')
        ++text;
    double value = 0.0;
    const char* end = text + std::strlen(text);
    const std::from_chars_result read = std::from_chars(text, end, value, std::chars_format::general);
    if (read.ec == std::errc::result_out_of_range)
        // atof saturates: keep the sign of the text.
        return *text == '-' ? -HUGE_VAL : HUGE_VAL;
    return read.ec == std::errc() ? value : 0.0;
}

} // namespace oem_ui_process::music_engine::osc_bytes
