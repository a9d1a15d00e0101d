// The number formats that the widgets show: only one conversion of a number
// ever reaches printf, whatever the format says.

#include "StdoutCapture.h"

#include "widgets/SafeFormat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using UI_Components::SafeFormat;
using testing::HasSubstr;

struct Row {
    const char* format;
    double value;
    const char* expected;
};

TEST(SafeFormat, OneConversionWithItsFlagsWidthAndPrecision)
{
    const Row rows[] = {
        {"%-2.1f dB", 12.5, "12.5 dB"},
        {"%i", 12.5, "12"},
        {"%d", -12.9, "-12"},
        {"%+05d", 42.7, "+0042"},
        {"% i", 3, " 3"},
        {"%u", 7.9, "7"},
        {"%u", -3, "0"},
        {"%6.2f|", 3.14159, "  3.14|"},
        {"%-6.1F|", 2.25, "2.2   |"},
        {"%.0f %%", 37.4, "37 %"},
        {"%e", 1234.5, "1.234500e+03"},
        {"%.2E", 0.000123, "1.23E-04"},
        {"%g", 0.0001, "0.0001"},
        {"%#.3g", 1, "1.00"},
        {"%G", 1e-10, "1E-10"},
        {"%.f", 2.5, "2"},
        {"gain %d of 10", 3, "gain 3 of 10"},
        // A lone "%" at the end is text.
        {"%.0f %", 37, "37 %"},
        {"%%%d%%%", 5, "%5%%"},
        {"%d and %", 12.5, "12 and %"},
        // Integers beyond the range of the conversion keep to its limits.
        {"%d", 1e300, "9223372036854775807"},
        {"%d", std::numeric_limits<double>::quiet_NaN(), "0"},
        {"%.1f", -std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.format);
        quarna_test::StdoutCapture capture;
        EXPECT_EQ(SafeFormat(row.format, row.value), row.expected);
        EXPECT_EQ(capture.Text(), "");
    }
}

TEST(SafeFormat, AnythingElseIsShownAsTextAndTraced)
{
    const char* const formats[] = {
        "%s",       "%d %d",  "%lf",       "%n",        "%*d",   "%5",   "%-",     "%.2",
        "dB",       "%%",     "%x",        "%1$d",      "%p",    "%c",   "%999f",  "%.65f",
        "%-+ #0", "%10.10.1f", "%hhd",
    };
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        quarna_test::StdoutCapture capture;
        EXPECT_EQ(SafeFormat(format, 12.5), format);
        EXPECT_THAT(capture.Text(), HasSubstr("not a safe number format"));
    }
}

} // namespace
