#pragma once

// JSON text output. Every writer of the program writes floating-point numbers
// with 17 significant digits (the shortest form that the library would pick is
// not what the device and the stored files expect), formatted without regard
// to the process locale. A number that is not finite has no JSON form and is
// written as null with a warning trace.

#include "json/MemoryPoolAllocator.h"

#include <cstddef>
#include <string>

// Formats `number` like printf's %.<precision>g in the C locale into `out`
// (room for 32 bytes); returns the length. False for a non-finite number.
bool JsonFormatDouble(double number, int precision, char* out, std::size_t& length);

// Traces the replacement of a non-finite number by null.
void JsonReportNonFinite(double number);

// The number output of every writer; answers what the writer answers.
template <typename Writer>
bool JsonWriteDouble(Writer& writer, double number)
{
    char text[32];
    std::size_t length = 0;
    if (!JsonFormatDouble(number, writer.GetPrecision(), text, length)) {
        JsonReportNonFinite(number);
        return writer.Null();
    }
    return writer.RawValue(text, length, rapidjson::kNumberType);
}

// A library writer that writes its numbers with JsonWriteDouble.
template <typename Base>
class JsonDoubleWriter : public Base {
public:
    using Base::Base;

    bool Double(double number) { return JsonWriteDouble(*this, number); }
    int GetPrecision() const { return m_precision; }

private:
    int m_precision = 17;
};

// The compact writer.
template <typename OutputStream>
using JsonWriter = JsonDoubleWriter<rapidjson::Writer<OutputStream, JsonEncoding, JsonEncoding>>;

// The indented writer.
template <typename OutputStream>
using JsonPrettyWriter = JsonDoubleWriter<rapidjson::PrettyWriter<OutputStream, JsonEncoding, JsonEncoding>>;

// The compact text of a value.
std::string JsonToString(const JsonValue& value);

// The indented text of a value (four blanks per level).
std::string JsonToPrettyString(const JsonValue& value);
