#include "json/JsonReads.h"

#include <cmath>
#include <limits>

namespace {

template <typename T>
bool ReadInteger(const JsonValue& value, T& out)
{
    using Limits = std::numeric_limits<T>;
    if (!value.IsNumber())
        return false;
    if (value.IsDouble()) {
        const double d = std::trunc(value.GetDouble());
        // Bounds as doubles: the upper one is exclusive because max() may not
        // be representable and rounds up.
        const double lower = static_cast<double>(Limits::min());
        const double upper = std::ldexp(1.0, Limits::digits);
        if (!(d >= lower && d < upper))
            return false;
        out = static_cast<T>(d);
        return true;
    }
    if (value.IsInt64()) {
        const std::int64_t v = value.GetInt64();
        if (v < static_cast<std::int64_t>(Limits::min()))
            return false;
        if (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max()))
            return false;
        out = static_cast<T>(v);
        return true;
    }
    // Only unsigned values above the int64 range are left.
    const std::uint64_t v = value.GetUint64();
    if (v > static_cast<std::uint64_t>(Limits::max()))
        return false;
    out = static_cast<T>(v);
    return true;
}

} // namespace

bool JsonTryReadInt32(const JsonValue& value, std::int32_t& out)
{
    return ReadInteger(value, out);
}

bool JsonTryReadUint32(const JsonValue& value, std::uint32_t& out)
{
    return ReadInteger(value, out);
}

bool JsonTryReadInt64(const JsonValue& value, std::int64_t& out)
{
    return ReadInteger(value, out);
}

bool JsonTryReadNullableInt32(const JsonValue& value, std::int32_t& out)
{
    if (value.IsNull()) {
        out = 0;
        return true;
    }
    return ReadInteger(value, out);
}

bool JsonTryReadNullableUint32(const JsonValue& value, std::uint32_t& out)
{
    if (value.IsNull()) {
        out = 0;
        return true;
    }
    return ReadInteger(value, out);
}

std::int32_t JsonReadInt32(const JsonValue& value)
{
    std::int32_t out = 0;
    return ReadInteger(value, out) ? out : 0;
}

std::uint32_t JsonReadUint32(const JsonValue& value)
{
    std::uint32_t out = 0;
    return ReadInteger(value, out) ? out : 0;
}

std::int64_t JsonReadInt64(const JsonValue& value)
{
    std::int64_t out = 0;
    return ReadInteger(value, out) ? out : 0;
}

double JsonReadDouble(const JsonValue& value)
{
    if (!value.IsNumber())
        return 0.0;
    if (value.IsDouble())
        return value.GetDouble();
    if (value.IsInt64())
        return static_cast<double>(value.GetInt64());
    return static_cast<double>(value.GetUint64());
}

bool JsonReadBool(const JsonValue& value)
{
    return value.IsBool() && value.GetBool();
}

std::string_view JsonReadString(const JsonValue& value)
{
    if (!value.IsString())
        return {};
    return {value.GetString(), value.GetStringLength()};
}

std::string JsonReadStdString(const JsonValue& value)
{
    return std::string(JsonReadString(value));
}
