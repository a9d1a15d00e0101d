// The device's meter documents: the music meter tree that the mixer
// publishes, against a golden file, and documents whose arrays are short or
// hold entries of the wrong type.

#include "MixerTestSupport.h"

#include "mixer/CBus.h"
#include "mixer/CBusses.h"
#include "mixer/CInput.h"
#include "mixer/CInputDynamics.h"
#include "mixer/CInputEQ.h"
#include "mixer/CInputs.h"
#include "mixer/CMixer.h"
#include "mixer/CPeeringIdentifier.h"
#include "mixer/CStrips.h"

#include "json/Json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using quarna_test::MixerUnderTest;
using quarna_test::ParseJson;

namespace mixer = oem_ui_process::music_engine;

std::string FixtureText(const char* name)
{
    std::ifstream file(std::string(QUARNA_FIXTURES_DIR) + "/" + name);
    EXPECT_TRUE(file) << name;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class MixerMeters : public ::testing::Test {
protected:
    void SetUp() override
    {
        m = quarna_test::NewMixer();
        // An EQ unit for a bus-return input, whose id shares the range of
        // the bus channels' tags. By default the analog inputs 1000-1003
        // have EQ and dynamics, bus 0 both and bus 8 dynamics. Packed, the
        // EQ units take module 40's slots in fours: input 1, 1000 to 1003,
        // bus 0 left and right; the dynamics slots 0-7: 1000 to 1003, bus 0
        // left and right, bus 8 left and right.
        Input(1)->GetEQ()->SetEnabled(true);
        ASSERT_TRUE(m.mixer->AllocateEQs(true));
        ASSERT_TRUE(m.mixer->AllocateDynamics(true));
        // The second AES67 input hears channel 1 of the device's IO module 3.
        Input(1201)->GetIdentity() = mixer::CPeeringIdentifier("unit", "3", 2, 1, 0, "unit_In", "2", 3, false);
        // A peered input on channel 1 of peer module 2003.
        Input(1500)->GetIdentity() =
            mixer::CPeeringIdentifier("stage_box", "7", 2, 1, 0, "stage_box_Mics", "Snare", 2003, false);
    }

    std::shared_ptr<mixer::CInput> Input(int id) { return m.mixer->GetInputs()->Find(id); }
    mixer::CStrip::SMeters& StripMeters(int id) { return m.mixer->GetStrips()->Find(id)->Meters(); }

    // The value of the one publication that the document made, compact;
    // empty when it made none.
    std::string Meters(const std::string& document, int aes67Count = 2)
    {
        m.engine->ClearPublications();
        m.mixer->OnMeters(*ParseJson(document), aes67Count);
        if (m.engine->Publications().empty())
            return {};
        EXPECT_EQ(m.engine->Publications().size(), 1u);
        EXPECT_EQ(m.engine->Publications()[0].channel, "/ravenna/monitoring_meters");
        const SharedJsonDocument changes = ParseJson(m.engine->Publications()[0].text);
        EXPECT_EQ(changes->Size(), 1u);
        EXPECT_EQ(JsonReadStdString(JsonFindMember((*changes)[0], "path")), "$._oem_ui_process_engine.music_meters");
        return JsonToString(JsonFindMember((*changes)[0], "value"));
    }

    // A meter document of one module.
    static std::string Module(int id, const std::string& ins)
    {
        return R"({"value":{"state":{"_modules":[{"id":)" + std::to_string(id) + R"(,"meters":{"ins":)" + ins +
               "}}]}}}";
    }

    MixerUnderTest m;
};

TEST_F(MixerMeters, DocumentBecomesTheMeterTree)
{
    // Values a later document leaves alone: module 54 is not in it, and
    // the unconnected AES67 input reads 0 whatever it showed.
    Meters(Module(54, R"({"levels":[5,5,5,5,5,5,5,5],"levels_hold":[6,6,6,6,6,6,6,6]})"));
    StripMeters(1200) = {9, 9, 9, 9};

    const std::string tree = Meters(FixtureText("music-meters-document.json"));
    EXPECT_EQ(tree, JsonToString(*ParseJson(FixtureText("music_meters.json"))));
}

TEST_F(MixerMeters, DocumentsWithoutTheirMembersPublishNothing)
{
    for (const char* document : {R"({})", R"({"value":{}})", R"({"value":{"state":{}}})",
                                 R"({"value":{"state":{"_modules":{}}}})", R"({"value":[]})", "[]"}) {
        SCOPED_TRACE(document);
        EXPECT_EQ(Meters(document), "");
    }
}

TEST_F(MixerMeters, ShortArraysAndWrongTypesReadAsAbsent)
{
    const mixer::CStrip::SMeters before = {7, 7, 7, 7};
    struct Row {
        std::string document;
        // Level, hold, clip and clip hold of the first two bus-return strips.
        std::vector<int> strip0;
        std::vector<int> strip1;
    };
    const Row rows[] = {
        // Holds and clips shorter than the levels read as 0; a level that is
        // not there leaves the channel alone.
        {Module(53, R"({"levels":[10,20],"levels_hold":[11],"ov_clips":[1],"ov_clips_hold":[]})"), {10, 11, 1, 0},
         {20, 0, 7, 7}},
        {Module(53, R"({"levels":[10],"levels_hold":[11,12]})"), {10, 11, 7, 7}, {7, 7, 7, 7}},
        // Entries of another type are no meters; null is 0.
        {Module(53, R"({"levels":["10",null],"levels_hold":[1,"2"]})"), {7, 7, 7, 7}, {0, 0, 7, 7}},
        {Module(53, R"({"levels":[true,{}],"levels_hold":[1,1]})"), {7, 7, 7, 7}, {7, 7, 7, 7}},
        // Arrays that are no arrays, and an id that is no number.
        {Module(53, R"({"levels":{"0":10},"levels_hold":[1]})"), {7, 7, 7, 7}, {7, 7, 7, 7}},
        {Module(53, R"({"levels":[10],"levels_hold":7})"), {10, 0, 7, 7}, {7, 7, 7, 7}},
        {Module(53, R"({"levels":[10]})"), {7, 7, 7, 7}, {7, 7, 7, 7}},
        {R"({"value":{"state":{"_modules":[{"id":"53","meters":{"ins":{"levels":[10],"levels_hold":[1]}}},5,null]}}})",
         {7, 7, 7, 7},
         {7, 7, 7, 7}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.document);
        StripMeters(0) = before;
        StripMeters(1) = before;
        EXPECT_NE(Meters(row.document), "");
        const auto values = [](const mixer::CStrip::SMeters& meters) {
            return std::vector<int>{meters.level, meters.levelHold, meters.clip, meters.clipHold};
        };
        EXPECT_EQ(values(StripMeters(0)), row.strip0);
        EXPECT_EQ(values(StripMeters(1)), row.strip1);
    }

    // Unit meters from arrays too short for the slots that have holders
    // change nothing.
    const std::string tree = Meters(FixtureText("music-meters-document.json"));
    EXPECT_EQ(Meters(Module(40, R"({"levels":[1,2,3],"levels_hold":[]})")), tree);
    EXPECT_EQ(Meters(Module(70, R"({"levels":[],"levels_hold":[]})")), tree);
}

TEST_F(MixerMeters, StripsTheTrimRemovedAreNotRead)
{
    // The load keeps only the AES67 strips in effect; a count that runs
    // past them (or past the whole list) must not reach beyond it.
    m.mixer->GetStrips()->RemoveInputStrips(mixer::EIT_aes67, 1202);
    const std::string document = FixtureText("music-meters-document.json");
    const std::string tree = Meters(document, 48);
    EXPECT_NE(tree, "");
    EXPECT_EQ(StripMeters(1201).level, 55);

    // With every strip after the peer block gone, the AES67 block starts
    // past the end of the list.
    m.mixer->GetStrips()->RemoveInputStrips(mixer::EIT_aes67, 0);
    m.mixer->GetStrips()->RemoveInputStrips(mixer::EIT_peered, 0);
    EXPECT_NE(Meters(document, 48), "");
}

} // namespace
