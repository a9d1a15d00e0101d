#include "mixer/MixerLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

namespace mixer = oem_ui_process::music_engine;

TEST(MixerLevels, EveryStoredGainSurvivesReadAndWrite)
{
    int drifted = 0;
    for (std::int32_t tenths = -20000; tenths <= 20000; ++tenths) {
        if (mixer::DbToTenths(mixer::TenthsToDb(tenths)) != tenths)
            ++drifted;
    }
    EXPECT_EQ(drifted, 0);
}

TEST(MixerLevels, EveryStoredPanSurvivesReadAndWrite)
{
    int drifted = 0;
    for (std::int32_t hundredths = -16000; hundredths <= 16000; ++hundredths) {
        if (mixer::PanToHundredths(mixer::HundredthsToPan(hundredths)) != hundredths)
            ++drifted;
    }
    EXPECT_EQ(drifted, 0);
}

TEST(MixerLevels, WritesTruncateTowardZero)
{
    struct Case {
        float value;
        std::int32_t written;
    };
    const Case cases[] = {
        {-20.0f, -200}, {-15.55f, -155}, {-0.05f, 0}, {0.05f, 0}, {-144.5f, -1445}, {6.0f, 60}, {12.34f, 123},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mixer::DbToTenths(c.value), c.written) << c.value;
    const Case pans[] = {
        {-1.0f, -100}, {0.53f, 53}, {-0.59f, -59}, {0.255f, 25}, {0.5599f, 55}, {-0.999f, -99}, {0.0f, 0},
    };
    for (const Case& c : pans)
        EXPECT_EQ(mixer::PanToHundredths(c.value), c.written) << c.value;
    EXPECT_EQ(mixer::PanToHundredths(std::nanf("")), 0);
    EXPECT_EQ(mixer::PanToHundredths(std::numeric_limits<float>::infinity()),
              std::numeric_limits<std::int32_t>::max());
}

TEST(MixerLevels, TruncationOfAnyFloatIsDefined)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(mixer::TruncateToInt32(std::nanf("")), 0);
    EXPECT_EQ(mixer::TruncateToInt32(inf), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(mixer::TruncateToInt32(-inf), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(mixer::TruncateToInt32(2147483648.0f), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(mixer::TruncateToInt32(-2147483648.0f), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(mixer::TruncateToInt32(2147483520.0f), 2147483520);
    EXPECT_EQ(mixer::TruncateToInt32(-50.7f), -50);
    EXPECT_EQ(mixer::DbToTenths(1e30f), std::numeric_limits<std::int32_t>::max());
}

} // namespace
