#include "mixer/CDynamicsBand.h"
#include "mixer/CEQBand.h"
#include "mixer/CReverbParams.h"

#include "json/Json.h"

#include "StdoutCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace mixer = oem_ui_process::music_engine;
using mixer::CDynamicsBand;
using mixer::CEQBand;
using mixer::CReverbParams;

JsonDocument Parse(const char* text)
{
    JsonDocument document;
    EXPECT_TRUE(JsonParse(document, text)) << text;
    return document;
}

template <typename Record>
std::string Written(const Record& record)
{
    JsonDocument document;
    document.SetObject();
    record.ToJson(document, document.GetAllocator());
    return JsonToString(document);
}

TEST(ParameterRecords, WritersKeepTheirMemberOrderAndForms)
{
    CDynamicsBand dynamics;
    dynamics.threshold = -200;
    dynamics.ratio = 2.5f;
    dynamics.attack = 10;
    dynamics.release = 250;
    dynamics.bypass = true;
    EXPECT_EQ(Written(dynamics), R"({"threshold":-200,"ratio":2.5,"attack":10,"release":250,"bypass":true})");

    CEQBand eq;
    eq.gain = -3.5f;
    eq.freq = 1000.0f;
    eq.Q = 0.7f;  // widened from the float, not the decimal text
    eq.type = 4;
    EXPECT_EQ(Written(eq),
              R"({"gain":-3.5,"freq":1000,"Q":0.69999998807907104,"type":4,"bypass":false})");

    CReverbParams reverb;
    reverb.decay = 50.7f;
    reverb.diffusion = -3.9f;
    reverb.size = 100.0f;
    reverb.pre_delay = 0.2f;
    reverb.low_cut = 80.99f;
    reverb.high_cut = 12000.5f;
    EXPECT_EQ(Written(reverb),
              R"({"decay":50,"diffusion":-3,"size":100,"pre_delay":0,"low_cut":80,"high_cut":12000})");
}

TEST(ParameterRecords, EQBandTakesWhatDiffers)
{
    CEQBand band;
    band.freq = 100.0f;
    EXPECT_TRUE(band.FromJson(Parse(R"({"gain": -3.5})")));
    EXPECT_EQ(band.gain, -3.5f);
    EXPECT_EQ(band.freq, 100.0f) << "absent members stay";
    EXPECT_FALSE(band.FromJson(Parse(R"({"gain": -3.5})")));
    EXPECT_FALSE(band.FromJson(Parse(R"({"gain": -3.5, "freq": 100, "other": 7})"))) << "unknown keys ignored";
    EXPECT_TRUE(band.FromJson(Parse(R"({"type": 3, "bypass": 1})")));
    EXPECT_EQ(band.type, 3);
    EXPECT_TRUE(band.bypass) << "non-zero numbers are true";
    band.Q = 0.7f;
    EXPECT_TRUE(band.FromJson(Parse(R"({"Q": null})")));
    EXPECT_EQ(band.Q, 0.0f) << "null reads 0";
}

TEST(ParameterRecords, NaNAlwaysDiffers)
{
    CEQBand band;
    band.gain = std::nanf("");
    EXPECT_TRUE(band.FromJson(Parse(R"({"gain": 0})")));
    EXPECT_EQ(band.gain, 0.0f);

    CDynamicsBand dynamics;
    dynamics.ratio = std::nanf("");
    EXPECT_TRUE(dynamics.FromJson(Parse(R"({"ratio": 0})")));
    EXPECT_FALSE(dynamics.FromJson(Parse(R"({"ratio": 0})")));
}

TEST(ParameterRecords, IntegerFieldsReadNullAsZeroAndTruncateFractions)
{
    struct Case {
        const char* json;
        bool changed;
        int threshold;
    };
    const Case cases[] = {
        {R"({"threshold": null})", true, 0},
        {R"({"threshold": -12.5})", true, -12},
        {R"({"threshold": -200})", false, -200},
        {R"({"threshold": 4294967296})", true, 0},
    };
    for (const Case& c : cases) {
        CDynamicsBand band;
        band.threshold = -200;
        EXPECT_EQ(band.FromJson(Parse(c.json)), c.changed) << c.json;
        EXPECT_EQ(band.threshold, c.threshold) << c.json;
    }
    CDynamicsBand band;
    EXPECT_TRUE(band.FromJson(Parse(R"({"bypass": 1})")));
    EXPECT_TRUE(band.bypass);
}

TEST(ParameterRecords, ReverbComparesTruncatedIntegers)
{
    CReverbParams reverb;
    reverb.decay = 50.7f;
    EXPECT_FALSE(reverb.FromJson(Parse(R"({"decay": 50})")));
    EXPECT_EQ(reverb.decay, 50.7f) << "the same integer keeps the fraction";
    EXPECT_TRUE(reverb.FromJson(Parse(R"({"decay": 51, "high_cut": 8000})")));
    EXPECT_EQ(reverb.decay, 51.0f);
    EXPECT_EQ(reverb.high_cut, 8000.0f);
    reverb.size = -0.5f;
    EXPECT_FALSE(reverb.FromJson(Parse(R"({"size": 0})"))) << "truncated toward zero";
}

TEST(ParameterRecords, ValueThatIsNotAnObjectNamesEveryKey)
{
    const JsonDocument array = Parse("[1, 2]");
    quarna_test::StdoutCapture capture;
    CEQBand eq;
    CDynamicsBand dynamics;
    CReverbParams reverb;
    EXPECT_FALSE(eq.FromJson(array));
    EXPECT_FALSE(dynamics.FromJson(array));
    EXPECT_FALSE(reverb.FromJson(array));
    EXPECT_EQ(capture.Text(), "not an object [gain]\nnot an object [freq]\nnot an object [Q]\n"
                              "not an object [type]\nnot an object [bypass]\n"
                              "not an object [threshold]\nnot an object [ratio]\nnot an object [attack]\n"
                              "not an object [release]\nnot an object [bypass]\n"
                              "not an object [decay]\nnot an object [diffusion]\nnot an object [size]\n"
                              "not an object [pre_delay]\nnot an object [low_cut]\nnot an object [high_cut]\n");
}

} // namespace
