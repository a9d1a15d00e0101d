#include "json/Json.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstring>
#include <random>
#include <vector>
#include <cmath>
#include <limits>

namespace {

std::string Write(double number)
{
    JsonDocument doc;
    doc.SetArray();
    doc.PushBack(number, doc.GetAllocator());
    const std::string text = JsonToString(doc);
    return text.substr(1, text.size() - 2);
}

TEST(JsonWriter, SeventeenSignificantDigits)
{
    const struct {
        double number;
        const char* text;
    } cases[] = {
        {0.1, "0.10000000000000001"},
        {2.0, "2"},
        {1e21, "1e+21"},
        {1e-7, "9.9999999999999995e-08"},
        {-0.0, "-0"},
        {-144.5, "-144.5"},
        {123456789012345678.0, "1.2345678901234568e+17"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "4.9406564584124654e-324"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Write(c.number), c.text) << c.text;
}

TEST(JsonWriter, NonFiniteNumbersBecomeNull)
{
    EXPECT_EQ(Write(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(Write(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(Write(-std::numeric_limits<double>::infinity()), "null");
}

TEST(JsonWriter, IgnoresTheProcessLocale)
{
    // A locale with a decimal comma, when the machine has one.
    const char* locales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C.UTF-8"};
    for (const char* name : locales) {
        if (std::setlocale(LC_ALL, name))
            break;
    }
    EXPECT_EQ(Write(0.5), "0.5");
    EXPECT_EQ(Write(1234.25), "1234.25");
    std::setlocale(LC_ALL, "C");
}

TEST(JsonWriter, CompactAndIndentedForms)
{
    JsonDocument doc;
    ASSERT_TRUE(JsonParse(doc, R"({"a" : [1, 2.5, "t", true, null, {}], "b": {"c": -1}})"));
    EXPECT_EQ(JsonToString(doc), R"({"a":[1,2.5,"t",true,null,{}],"b":{"c":-1}})");

    JsonDocument one;
    ASSERT_TRUE(JsonParse(one, R"({ "x" : 0.1 })"));
    EXPECT_EQ(JsonToString(one), R"({"x":0.10000000000000001})");

    EXPECT_EQ(JsonToPrettyString(one), "{\n    \"x\": 0.10000000000000001\n}");
}

} // namespace

namespace {

std::string Reference(double number)
{
    char text[64];
    const auto r = std::to_chars(text, text + sizeof text, number, std::chars_format::general, 17);
    return std::string(text, r.ptr);
}

std::string Formatted(double number)
{
    char text[32];
    std::size_t length = 0;
    EXPECT_TRUE(JsonFormatDouble(number, 17, text, length));
    return std::string(text, length);
}

TEST(JsonWriter, FastFormattingMatchesTheGeneralRoutine)
{
    std::mt19937_64 random(20261214);
    std::vector<double> numbers = {0.5, 1.0, 9.5, 10.0, 99.999999999999986, 1e16, 1e17, 9.9999999999999984e16,
                                   1e-5, 1e-4, 0.00012345, 123456.789, 4503599627370496.0, 9007199254740993.0,
                                   5e-324, 2.2250738585072014e-308, 1.7976931348623157e308};
    std::uniform_real_distribution<double> gains(-200.0, 200.0);
    std::uniform_int_distribution<int> exponents(-12, 20);
    std::uniform_real_distribution<double> mantissas(1.0, 10.0);
    for (int i = 0; i < 100000; ++i) {
        numbers.push_back(gains(random));
        numbers.push_back(mantissas(random) * std::pow(10.0, exponents(random)));
        std::uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any))
            numbers.push_back(any);
        numbers.push_back(std::round(gains(random) * 10.0) / 10.0);
    }
    // Neighbours of powers of ten, where the exponent estimate is off by one.
    for (int e = -10; e <= 18; ++e) {
        const double p = std::pow(10.0, e);
        numbers.push_back(p);
        numbers.push_back(std::nextafter(p, 0.0));
        numbers.push_back(std::nextafter(p, 1e300));
    }
    int mismatches = 0;
    for (double n : numbers) {
        for (double signed_n : {n, -n}) {
            if (Formatted(signed_n) != Reference(signed_n) && ++mismatches < 10)
                ADD_FAILURE() << Reference(signed_n) << " written as " << Formatted(signed_n);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
