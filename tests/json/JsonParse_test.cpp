#include "json/Json.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

TEST(JsonParse, ReportsErrorsAndRefusesDeepNesting)
{
    JsonDocument doc;
    doc.SetObject();
    JsonParseResult bad = JsonParse(doc, "[1,");
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.offset, 3u);
    EXPECT_FALSE(bad.message.empty());
    EXPECT_TRUE(doc.IsObject()) << "a failed parse leaves the document as it was";

    const std::string deep = std::string(kJsonMaxDepth + 1, '[') + std::string(kJsonMaxDepth + 1, ']');
    const JsonParseResult tooDeep = JsonParse(doc, deep);
    EXPECT_FALSE(tooDeep.ok);
    EXPECT_EQ(tooDeep.offset, kJsonMaxDepth);

    const std::string limit = std::string(kJsonMaxDepth, '[') + std::string(kJsonMaxDepth, ']');
    EXPECT_TRUE(JsonParse(doc, limit).ok);
    EXPECT_TRUE(doc.IsArray());
}

// The whole text counts, NUL bytes included: nothing after the root but
// blanks, and a NUL is refused wherever it stands outside an escape.
TEST(JsonParse, TheWholeTextCounts)
{
    struct Case {
        std::string text;
        bool ok;
        std::size_t offset; // of the error
        const char* written; // the document's text when ok
    };
    const Case cases[] = {
        {"[1]\0garbage"s, false, 3, nullptr},
        {"[1] \0"s, false, 4, nullptr},
        {"[1]\0"s, false, 3, nullptr},
        {"\0[1]"s, false, 0, nullptr},
        {"[1,\0 2]"s, false, 3, nullptr},
        {"{\"a\":1}x", false, 7, nullptr},
        {"[1] [2]", false, 4, nullptr},
        {"\"a\0b\""s, false, 2, nullptr},
        {"{\"a\0\":1}"s, false, 3, nullptr},
        {"tr\0ue"s, false, 2, nullptr},
        {"[1]  \n", true, 0, "[1]"},
        {" \t\r\n{\"a\" : [ ] }\r\n", true, 0, R"({"a":[]})"},
        {"\"a\\u0000b\"", true, 0, "\"a\\u0000b\""},
        {"\xEF\xBB\xBF[2]", true, 0, "[2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        JsonDocument doc;
        const JsonParseResult result = JsonParse(doc, c.text);
        EXPECT_EQ(result.ok, c.ok) << result.message;
        if (c.ok) {
            EXPECT_EQ(JsonToString(doc), c.written);
        } else {
            EXPECT_EQ(result.offset, c.offset);
            EXPECT_FALSE(result.message.empty());
            EXPECT_TRUE(doc.IsNull()) << "nothing of a refused text is kept";
        }
    }

    JsonDocument doc;
    ASSERT_TRUE(JsonParse(doc, "\"a\\u0000b\""));
    EXPECT_EQ(std::string(doc.GetString(), doc.GetStringLength()), "a\0b"s);
}

// Text that will be kept or passed on is read with the UTF-8 rule: every
// string and member name must be well-formed UTF-8 once its escapes are
// read. Without the rule the same texts are taken as they come.
TEST(JsonParse, Utf8RuleRefusesStringsThatAreNotUtf8)
{
    struct Case {
        const char* text;
        bool utf8;
    };
    const Case cases[] = {
        {"\"plain\"", true},
        {"\"caf\xC3\xA9\"", true},
        {"{\"n\xC3\xA9\":1}", true},
        {"\"\xF0\x9F\x8E\x9B \\uD83C\\uDF9B\"", true},
        {"\"\xEF\xBF\xBF \xF4\x8F\xBF\xBF \xED\x9F\xBF\"", true},
        {"\"a\\u0000b\"", true},
        {"\"A\xFF\xFE\"", false},
        {"{\"n\xFF\":1}", false},
        {"[\"ok\",{\"deep\":[\"x\xFE\"]}]", false},
        {"\"\xC0\xAF\"", false},         // overlong "/"
        {"\"\xE0\x80\xAF\"", false},     // overlong "/"
        {"\"\xED\xA0\x80\"", false},     // a surrogate, raw
        {"\"\\uDC00\"", false},          // half a surrogate pair, escaped
        {"\"\xF4\x90\x80\x80\"", false}, // beyond U+10FFFF
        {"\"\x80\"", false},             // a continuation byte alone
        {"\"\xE2\x82\"", false},         // cut short at the end
        {"\"\xE2\x82x\"", false},        // cut short inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        JsonDocument doc;
        const JsonParseResult strict = JsonParse(doc, c.text, JsonTextRule::Utf8);
        EXPECT_EQ(strict.ok, c.utf8) << strict.message;
        if (!c.utf8) {
            EXPECT_EQ(strict.message, "string is not UTF-8");
            EXPECT_TRUE(doc.IsNull()) << "nothing of a refused text is kept";
        }
        EXPECT_TRUE(JsonParse(doc, c.text)) << "taken as it comes without the rule";
    }
}

// Everything about a number value that a reader of it can ask.
std::string Describe(const JsonValue& v)
{
    std::string text;
    text += v.IsInt() ? "int " : "";
    text += v.IsUint() ? "uint " : "";
    text += v.IsInt64() ? "int64 " : "";
    text += v.IsUint64() ? "uint64 " : "";
    text += v.IsDouble() ? "double " : "";
    if (v.IsUint64())
        text += std::to_string(v.GetUint64());
    else if (v.IsInt64())
        text += std::to_string(v.GetInt64());
    return text;
}

// Integers come out as the library's own reading makes them, to the type
// flags; everything it makes a double is a double, correctly rounded.
TEST(JsonParse, NumbersAreTypedAsTheLibraryTypesThemAndRoundedCorrectly)
{
    const char* const texts[] = {
        "0", "-0", "7", "-7", "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967295",
        "4294967296", "-4294967296", "9223372036854775807", "9223372036854775808", "-9223372036854775808",
        "-9223372036854775809", "18446744073709551615", "18446744073709551616", "-18446744073709551616",
        "123456789012345678901234567890", "0.0", "-0.0", "0e0", "-0E+0", "1E2", "2.5", "-1e-3",
        "0.30000000000000004", "9007199254740993", "9007199254740993.0", "5e-324", "2.2250738585072011e-308",
        "1.7976931348623157e308", "0.10000000000000001e1",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        JsonDocument ours;
        ASSERT_TRUE(JsonParse(ours, text));
        JsonDocument reference;
        reference.Parse(text);
        ASSERT_FALSE(reference.HasParseError());
        EXPECT_EQ(Describe(ours), Describe(reference));
        if (ours.IsDouble()) {
            double expected = 0.0;
            std::from_chars(text, text + std::strlen(text), expected);
            EXPECT_EQ(std::signbit(ours.GetDouble()), std::signbit(expected));
            EXPECT_EQ(ours.GetDouble(), expected);
        }
    }
}

TEST(JsonParse, NumbersBeyondTheDoubleRange)
{
    struct Case {
        std::string text;
        std::size_t offset; // of the error; npos for a value
        double value;
    };
    constexpr std::size_t kValue = std::string::npos;
    const Case cases[] = {
        // Too big: refused at the number's start, whether the reader or the
        // conversion finds it.
        {"1e309", 0, 0},
        {"[1, -2e400]", 4, 0},
        {"1.8e308", 0, 0},
        {"1.7976931348623159e308", 0, 0},
        {"[" + std::string(400, '9') + "]", 1, 0},
        {"0." + std::string(400, '0') + "1e800", 0, 0},
        // Too small: rounded to the nearest double, zero keeping the sign.
        {"1e-400", kValue, 0.0},
        {"-1e-400", kValue, -0.0},
        {"3e-324", kValue, 5e-324},
        {"1e-99999999999999999999", kValue, 0.0},
        {"0." + std::string(400, '0') + "1", kValue, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonDocument doc;
        const JsonParseResult result = JsonParse(doc, c.text);
        if (c.offset == kValue) {
            ASSERT_TRUE(result.ok) << result.message;
            ASSERT_TRUE(doc.IsDouble());
            EXPECT_EQ(doc.GetDouble(), c.value);
            EXPECT_EQ(std::signbit(doc.GetDouble()), std::signbit(c.value));
        } else {
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.offset, c.offset);
            EXPECT_EQ(result.message, rapidjson::GetParseError_En(rapidjson::kParseErrorNumberTooBig));
        }
    }
}

// What the writers store reads back bit for bit, so values do not drift at
// every save and load.
TEST(JsonParse, WrittenDoublesReadBackExactly)
{
    std::mt19937_64 random(7031);
    std::vector<double> numbers;
    while (numbers.size() < 100000) {
        std::uint64_t bits = random();
        // One in eight with a zero exponent field: subnormals are rare among
        // random bit patterns.
        if (numbers.size() % 8 == 0)
            bits &= 0x800FFFFFFFFFFFFFull;
        double number;
        std::memcpy(&number, &bits, sizeof number);
        if (std::isfinite(number))
            numbers.push_back(number);
    }
    JsonDocument written;
    written.SetArray();
    for (double number : numbers)
        written.PushBack(JsonValue(number), written.GetAllocator());

    JsonDocument read;
    ASSERT_TRUE(JsonParse(read, JsonToString(written)));
    ASSERT_TRUE(read.IsArray());
    ASSERT_EQ(read.Size(), numbers.size());
    int mismatches = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const double back = read[static_cast<rapidjson::SizeType>(i)].GetDouble();
        if (std::memcmp(&back, &numbers[i], sizeof back) != 0 && ++mismatches <= 10)
            ADD_FAILURE() << JsonToString(written[static_cast<rapidjson::SizeType>(i)]) << " read back as "
                          << JsonToString(read[static_cast<rapidjson::SizeType>(i)]);
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
