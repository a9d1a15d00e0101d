#include "json/JsonWriter.h"

#include "json/TraceLog.h"

#include <charconv>
#include <cmath>

bool JsonFormatDouble(double number, int precision, char* out, std::size_t& length)
{
    if (!std::isfinite(number))
        return false;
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
    JsonWriter<JsonStringBuffer> writer(buffer, kStackLevels);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string JsonToPrettyString(const JsonValue& value)
{
    JsonStringBuffer buffer(nullptr, 256);
    JsonPrettyWriter<JsonStringBuffer> writer(buffer, kStackLevels);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}
