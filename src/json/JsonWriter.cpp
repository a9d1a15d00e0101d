#include "json/JsonWriter.h"

#include "json/TraceLog.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using uint128 = unsigned __int128;

constexpr int kDigits = 17;
constexpr std::uint64_t kLow = 10000000000000000ULL;   // 10^16
constexpr std::uint64_t kHigh = 100000000000000000ULL; // 10^17

struct Pow10Table {
    uint128 value[23];
    constexpr Pow10Table() : value()
    {
        uint128 v = 1;
        for (int i = 0; i < 23; ++i) {
            value[i] = v;
            v *= 10;
        }
    }
};
constexpr Pow10Table kPow10;

// The 17 significant digits of a double, correctly rounded (ties to even, as
// printf does), computed exactly in 128-bit integers. This covers the numbers
// the program writes (gains, levels, frequencies: roughly 1e-6 to 1e17); for
// others it answers false and the caller falls back to the general routine.
bool SeventeenDigits(double number, std::uint64_t& digits, int& exponent10)
{
    std::uint64_t bits;
    std::memcpy(&bits, &number, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0 || biased == 0x7FF)
        return false;
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e2 = biased - 1075; // number = mantissa * 2^e2

    // log10 of the number lies in [k, k + 1) for k = floor(that of 2^(biased-1023))
    // or the next integer; the loop settles which.
    int k = static_cast<int>(std::floor((biased - 1023) * 0.30102999566398120));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int p = kDigits - 1 - k;
        if (p < 0 || p > 22)
            return false;
        const uint128 scaled = static_cast<uint128>(mantissa) * kPow10.value[p];
        uint128 whole;
        bool roundUp = false;
        if (e2 >= 0) {
            if (e2 > 8)
                return false;
            whole = scaled << e2;
        } else {
            const int shift = -e2;
            if (shift >= 127)
                return false;
            whole = scaled >> shift;
            const uint128 rest = scaled & ((static_cast<uint128>(1) << shift) - 1);
            const uint128 half = static_cast<uint128>(1) << (shift - 1);
            roundUp = rest > half || (rest == half && (whole & 1) != 0);
        }
        if (whole >= kHigh) {
            ++k;
            continue;
        }
        if (whole < kLow) {
            --k;
            continue;
        }
        std::uint64_t d = static_cast<std::uint64_t>(whole) + (roundUp ? 1 : 0);
        if (d == kHigh) {
            d = kLow;
            ++k;
        }
        digits = d;
        exponent10 = k;
        return true;
    }
    return false;
}

// printf's %.17g layout of the digits.
std::size_t LayOut(bool negative, std::uint64_t digits, int k, char* out)
{
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    char d[kDigits + 1];
    for (int i = kDigits - 1; i > 0; i -= 2) {
        const std::size_t pair = static_cast<std::size_t>(digits % 100) * 2;
        digits /= 100;
        d[i - 1] = kPairs[pair];
        d[i] = kPairs[pair + 1];
    }
    d[0] = static_cast<char>('0' + digits);
    int significant = kDigits;
    while (significant > 1 && d[significant - 1] == '0')
        --significant;

    char* p = out;
    if (negative)
        *p++ = '-';
    if (k >= -4 && k < kDigits) {
        if (k >= 0) {
            std::memcpy(p, d, static_cast<std::size_t>(k + 1));
            p += k + 1;
            if (significant > k + 1) {
                *p++ = '.';
                std::memcpy(p, d + k + 1, static_cast<std::size_t>(significant - k - 1));
                p += significant - k - 1;
            }
        } else {
            *p++ = '0';
            *p++ = '.';
            for (int i = 0; i < -k - 1; ++i)
                *p++ = '0';
            std::memcpy(p, d, static_cast<std::size_t>(significant));
            p += significant;
        }
    } else {
        *p++ = d[0];
        if (significant > 1) {
            *p++ = '.';
            std::memcpy(p, d + 1, static_cast<std::size_t>(significant - 1));
            p += significant - 1;
        }
        *p++ = 'e';
        *p++ = k < 0 ? '-' : '+';
        int magnitude = k < 0 ? -k : k;
        if (magnitude >= 100) {
            *p++ = static_cast<char>('0' + magnitude / 100);
            magnitude %= 100;
        }
        *p++ = static_cast<char>('0' + magnitude / 10);
        *p++ = static_cast<char>('0' + magnitude % 10);
    }
    return static_cast<std::size_t>(p - out);
}

} // namespace

bool JsonFormatDouble(double number, int precision, char* out, std::size_t& length)
{
    if (!std::isfinite(number))
        return false;
    if (precision == kDigits) {
        if (number == 0.0) {
            length = std::signbit(number) ? 2 : 1;
            std::memcpy(out, "-0", 2);
            if (length == 1)
                out[0] = '0';
            return true;
        }
        std::uint64_t digits;
        int k;
        if (SeventeenDigits(number, digits, k)) {
            length = LayOut(std::signbit(number), digits, k, out);
            return true;
        }
    }
    // std::to_chars in general form is printf's %g in the C locale.
    const auto result = std::to_chars(out, out + 32, number, std::chars_format::general, precision);
    if (result.ec != std::errc())
        return false;
    length = static_cast<std::size_t>(result.ptr - out);
    return true;
}

void JsonReportNonFinite(double number)
{
    TRACE(4, "JSON writer: %s number written as null\n",
          std::isnan(number) ? "NaN" : (number > 0 ? "infinite" : "negative infinite"));
}

namespace {
// The writer's nesting stack starts with room for 512 bytes.
constexpr std::size_t kLevelSize = 16;
constexpr std::size_t kStackLevels = 512 / kLevelSize;
} // namespace

std::string JsonToString(const JsonValue& value)
{
    JsonStringBuffer buffer(nullptr, 256);
    JsonWriter<JsonStringBuffer> writer(buffer, nullptr, kStackLevels);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string JsonToPrettyString(const JsonValue& value)
{
    JsonStringBuffer buffer(nullptr, 256);
    JsonPrettyWriter<JsonStringBuffer> writer(buffer, nullptr, kStackLevels);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}
