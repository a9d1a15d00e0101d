// Inputs that the fuzz targets found mishandled by JsonParse, kept as rows.

#include "json/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonParseRegression, NumbersBeyondTheDoubleRangeAreRefused)
{
    const struct {
        const char* text;
        const char* written; // null: refused
    } cases[] = {
        // Many digits before a large exponent used to become an infinity,
        // then null on the way out.
        {"-9221348623157e308", nullptr},
        {"17976931348623159e292", nullptr},
        {"[1,2e308]", nullptr},
        {"{\"gain\":1234567890123456789012345e300}", nullptr},
        // The largest finite numbers still read.
        {"1.7976931348623157e308", "1.7976931348623157e+308"},
        {"[-17976931348623157e292]", "[-1.7976931348623157e+308]"},
    };
    for (const auto& c : cases) {
        JsonDocument document;
        document.SetObject();
        const JsonParseResult parsed = JsonParse(document, c.text);
        if (!c.written) {
            EXPECT_FALSE(parsed.ok) << c.text;
            EXPECT_NE(parsed.message.find("too big"), std::string::npos) << c.text << ": " << parsed.message;
            EXPECT_TRUE(document.IsObject() && document.MemberCount() == 0) << c.text;
        } else {
            ASSERT_TRUE(parsed.ok) << c.text << ": " << parsed.message;
            EXPECT_EQ(JsonToString(document), c.written);
        }
    }
}

} // namespace
