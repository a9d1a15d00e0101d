// A dynamics processor as the dynamics screen holds it: the values a band
// object carries, the limits the device announces, and how those narrow
// and clamp every processor, whatever the device or the engine sends.

#include "screens/DynamicsBandState.h"

#include "json/JsonParse.h"

#include "StdoutCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using Navigator::DynamicsBandState;

JsonDocument Parse(const std::string& text)
{
    JsonDocument document;
    EXPECT_TRUE(JsonParse(document, text)) << text;
    return document;
}

TEST(DynamicsBandState, DefaultsAreGateExpanderCompressorLimiter)
{
    const auto bands = DynamicsBandState::Defaults();
    struct Expected {
        const char* pszSubPath;
        int threshold;
        float ratio;
        bool bGate;
        bool bExpander;
    };
    const Expected expected[] = {{".dynamics_bands[0]", -1440, 32.0f, true, false},
                                 {".dynamics_bands[1]", -1440, 1.0f, false, true},
                                 {".dynamics_bands[2]", -200, 1.0f, false, false},
                                 {".dynamics_bands[3]", 0, 1.0f, false, false}};
    for (int i = 0; i < DynamicsBandState::kCount; ++i) {
        SCOPED_TRACE(i);
        const DynamicsBandState& band = bands[static_cast<std::size_t>(i)];
        EXPECT_STREQ(band.pszSubPath, expected[i].pszSubPath);
        EXPECT_EQ(band.threshold, expected[i].threshold);
        EXPECT_EQ(band.ratio, expected[i].ratio);
        EXPECT_EQ(band.attack, 2);
        EXPECT_EQ(band.release, 200);
        EXPECT_EQ(band.bGate, expected[i].bGate);
        EXPECT_EQ(band.bExpander, expected[i].bExpander);
        EXPECT_EQ(band.thresholdMin, -1440);
        EXPECT_EQ(band.thresholdMax, 0);
        EXPECT_EQ(band.ratioMin, 0.0f);
        EXPECT_EQ(band.ratioMax, 32.0f);
        EXPECT_EQ(band.attackMax, 5000000);
        EXPECT_EQ(band.releaseMax, 50000);
        EXPECT_TRUE(band.bDirty);
    }
    const DynamicsBandState limits = DynamicsBandState::Capabilities();
    EXPECT_EQ(limits.threshold, 0);
    EXPECT_EQ(limits.ratio, 1.0f);
    EXPECT_EQ(limits.attack, 0);
    EXPECT_EQ(limits.release, 0);
}

TEST(DynamicsBandState, ParseTakesPresentMembersAndTellsAChange)
{
    DynamicsBandState band = DynamicsBandState::Defaults()[DynamicsBandState::kCompressor];
    band.bDirty = false;

    EXPECT_TRUE(band.Parse(Parse(R"({"threshold": -300, "ratio": 2.5, "attack": 2500, "release": 999})")));
    EXPECT_EQ(band.threshold, -300);
    EXPECT_EQ(band.ratio, 2.5f);
    EXPECT_EQ(band.attack, 2500);
    EXPECT_EQ(band.release, 999);
    EXPECT_TRUE(band.bDirty);

    // The same values again, and members of other types: nothing changes.
    band.bDirty = false;
    EXPECT_FALSE(band.Parse(Parse(R"({"threshold": -300, "ratio": 2.5, "bypass": true})")));
    EXPECT_FALSE(band.Parse(Parse(R"({"threshold": "loud", "ratio": null, "attack": [1]})")));
    EXPECT_FALSE(band.bDirty);
    EXPECT_EQ(band.threshold, -300);
    EXPECT_EQ(band.attack, 2500);

    // One member alone leaves the others as they are.
    EXPECT_TRUE(band.Parse(Parse(R"({"release": 1000})")));
    EXPECT_EQ(band.release, 1000);
    EXPECT_EQ(band.ratio, 2.5f);

    // A ratio beyond the float range saturates at its end.
    EXPECT_TRUE(band.Parse(Parse(R"({"ratio": 1e308})")));
    EXPECT_EQ(band.ratio, std::numeric_limits<float>::max());
    EXPECT_TRUE(band.Parse(Parse(R"({"ratio": -1e308})")));
    EXPECT_EQ(band.ratio, -std::numeric_limits<float>::max());
}

TEST(DynamicsBandState, ABandThatIsNoObjectIsReportedPerMemberAndIgnored)
{
    DynamicsBandState band = DynamicsBandState::Defaults()[DynamicsBandState::kGate];
    quarna_test::StdoutCapture capture;
    EXPECT_FALSE(band.Parse(Parse("-300")));
    const std::string text = capture.Text();
    for (const char* pszName : {"threshold", "ratio", "attack", "release"})
        EXPECT_NE(text.find(std::string("not an object [") + pszName + "]"), std::string::npos) << pszName;
    EXPECT_EQ(band.threshold, -1440);
}

TEST(DynamicsBandState, CapabilitiesNarrowTheLimitsAndClampTheValues)
{
    struct Case {
        const char* pszName;
        const char* pszCapabilities;
        int thresholdMin, thresholdMax;
        float ratioMin, ratioMax, gateRatio;
        int attackMin, attackMax, gateAttack;
    };
    const Case cases[] = {
        {"ratio only", R"({"ratio": {"min": 1, "max": 20}})", -1440, 0, 1.0f, 20.0f, 20.0f, 0, 5000000, 2},
        {"every pair", R"({"threshold": {"min": -800, "max": 0}, "ratio": {"min": 1, "max": 20},
                           "attack": {"min": 10, "max": 100000}, "release": {"min": 1, "max": 5000}})",
         -800, 0, 1.0f, 20.0f, 20.0f, 10, 100000, 10},
        // Announced limits wider than the screen's own do not widen them.
        {"wider", R"({"threshold": {"min": -3000, "max": 120}, "attack": {"max": 9000000}})", -1440, 0, 0.0f, 32.0f,
         32.0f, 0, 5000000, 2},
        // Pairs that leave nothing between their ends, and limits that are
        // no whole numbers, are refused.
        {"empty pairs", R"({"ratio": {"min": 20, "max": 20}, "attack": {"min": 900, "max": 100},
                            "threshold": {"min": "low", "max": -100}})",
         -1440, -100, 0.0f, 32.0f, 32.0f, 0, 5000000, 2},
        {"not an object", R"({"ratio": 12, "attack": null})", -1440, 0, 0.0f, 32.0f, 32.0f, 0, 5000000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        quarna_test::StdoutCapture quiet;
        DynamicsBandState limits = DynamicsBandState::Capabilities();
        limits.ReadCapabilities(Parse(c.pszCapabilities));
        auto bands = DynamicsBandState::Defaults();
        for (DynamicsBandState& band : bands) {
            band.bDirty = false;
            band.Narrow(limits);
            EXPECT_EQ(band.thresholdMin, c.thresholdMin);
            EXPECT_EQ(band.thresholdMax, c.thresholdMax);
            EXPECT_EQ(band.ratioMin, c.ratioMin);
            EXPECT_EQ(band.ratioMax, c.ratioMax);
            EXPECT_EQ(band.attackMin, c.attackMin);
            EXPECT_EQ(band.attackMax, c.attackMax);
            EXPECT_GE(band.threshold, band.thresholdMin);
            EXPECT_LE(band.threshold, band.thresholdMax);
        }
        const DynamicsBandState& gate = bands[DynamicsBandState::kGate];
        EXPECT_EQ(gate.ratio, c.gateRatio);
        EXPECT_EQ(gate.attack, c.gateAttack);
    }
}

TEST(DynamicsBandState, NarrowingMarksAChangeOnlyWhenSomethingMoved)
{
    DynamicsBandState limits = DynamicsBandState::Capabilities();
    limits.ReadCapabilities(Parse(R"({"ratio": {"min": 1, "max": 20}})"));
    auto bands = DynamicsBandState::Defaults();
    DynamicsBandState& gate = bands[DynamicsBandState::kGate];
    gate.bDirty = false;
    EXPECT_TRUE(gate.Narrow(limits));
    EXPECT_TRUE(gate.bDirty);
    gate.bDirty = false;
    EXPECT_FALSE(gate.Narrow(limits));
    EXPECT_FALSE(gate.bDirty);

    // A value beyond the limits, as a stored file or another client may
    // leave it, comes back inside at the next narrowing.
    gate.Parse(Parse(R"({"attack": 9000000, "release": -5})"));
    gate.Narrow(limits);
    EXPECT_EQ(gate.attack, 5000000);
    EXPECT_EQ(gate.release, 0);
}

} // namespace
