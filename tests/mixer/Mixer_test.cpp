#include "mixer/CGrid.h"
#include "mixer/CGroups.h"
#include "mixer/CInputEQ.h"
#include "mixer/CInputs.h"
#include "mixer/CMixer.h"
#include "mixer/COutputs.h"

#include "MixerTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

namespace mixer = oem_ui_process::music_engine;
using mixer::CMixer;
using quarna_test::MemberNames;
using quarna_test::MixerJson;
using quarna_test::NewMixer;

const char* const kSettings =
    R"("settings":{"fine_precision":false,"ref_level":-200,"dim_level":-200,"solo_exclusive":false,)"
    R"("solo_pfl":false,"talk_latch":false,"talk_input":998,"mix_alt_mode":0,"mix_alt_crossfeed":0,)"
    R"("mix_alt_crossover":false,"mix_alt_crossover_freq":80,"mix_alt_trim":0})";
const char* const kResources = R"("dsp_ressources":{"max_eqs":21,"allocated_eqs":0})";

TEST(Mixer, ConstructionBuildsNothing)
{
    const auto under = NewMixer(false);
    const CMixer& m = *under.mixer;
    EXPECT_EQ(m.GetPath(), quarna_test::kMixerPath);
    EXPECT_EQ(m.GetId(), 0);
    EXPECT_EQ(m.GetEngine(), under.engine);
    EXPECT_EQ(m.GetInputs(), nullptr);
    EXPECT_EQ(m.GetOutputs(), nullptr);
    EXPECT_EQ(m.GetGroups(), nullptr);
    EXPECT_EQ(m.GetGrid(), nullptr);
    EXPECT_EQ(m.GetSampleRate(), 48000);
    EXPECT_EQ(m.GetSampleRateFactor(), 1);
    EXPECT_EQ(m.GetPeeredMatrixRows(), 48);
    for (int block = -1; block <= 7; ++block)
        EXPECT_EQ(m.GetStripBlock(block), -1) << block;
    EXPECT_EQ(m.GetDspUnits().GetMaxEQCount(), 21);
    EXPECT_EQ(m.GetDspUnits().GetAllocatedEQCount(), 0);
    EXPECT_EQ(m.GetDspUnits().GetMaxDynamicsCount(), 48);
    EXPECT_EQ(m.GetDspUnits().GetAllocatedDynamicsCount(), 0);
    EXPECT_EQ(m.GetSettings().refLevel, -20.0f);
    EXPECT_EQ(m.GetSettings().dimLevel, -20.0f);
    EXPECT_EQ(m.GetSettings().talkInput, 998);
    EXPECT_EQ(m.GetSettings().mixAltCrossoverFreq, 80);
    EXPECT_TRUE(under.engine->Link().Sets().empty());
    EXPECT_EQ(MixerJson(m, false), std::string(R"({"id":0,)") + kSettings + "," + kResources + "}");
}

TEST(Mixer, BusOutputListsHaveOneSpareForEveryOtherColumn)
{
    const auto under = NewMixer();
    mixer::CAudioPaths& paths = under.mixer->GetAudioPaths();
    std::vector<std::vector<mixer::CAudioPaths::DeviceConnection>> connections(24);
    connections[3] = {{1, 1000}};
    paths.UpdateBusConnections(connections);
    EXPECT_EQ(paths.GetBusOutputList(3).size(), 1u);
    EXPECT_TRUE(paths.GetBusOutputList(4).empty());
    EXPECT_EQ(&paths.GetBusOutputList(24), &paths.GetBusOutputList(-1));
    EXPECT_NE(&paths.GetBusOutputList(23), &paths.GetBusOutputList(24));
    // Columns outside the table read an empty list, whatever was connected.
    EXPECT_TRUE(paths.GetBusOutputList(24).empty());
}

TEST(Mixer, InitBuildsInputsOutputsGroupsAndGrid)
{
    const auto under = NewMixer();
    const CMixer& m = *under.mixer;
    ASSERT_TRUE(m.GetInputs());
    EXPECT_EQ(m.GetInputs()->GetCount(), 132u);
    EXPECT_EQ(m.GetInputs()->GetPath(), std::string(quarna_test::kMixerPath) + ".inputs");
    ASSERT_TRUE(m.GetOutputs());
    ASSERT_TRUE(m.GetGroups());
    ASSERT_TRUE(m.GetGrid());
    EXPECT_EQ(m.GetOutputs()->GetCount(), 32u);
    EXPECT_EQ(m.GetGroups()->GetCount(), 8u);
    EXPECT_EQ(m.GetOutputs()->GetPath(), std::string(quarna_test::kMixerPath) + ".outputs");
    EXPECT_EQ(m.GetGroups()->GetPath(), std::string(quarna_test::kMixerPath) + ".groups");
    EXPECT_EQ(m.GetGrid()->GetPath(), std::string(quarna_test::kMixerPath) + ".grid");
    EXPECT_EQ(m.GetGrid()->GetId(), 0);
    EXPECT_EQ(m.GetGrid()->GetGain(40, 0), 0.0f);
    for (int id = 0; id < 8; ++id)
        EXPECT_EQ(m.GetGroups()->GetAt(static_cast<std::size_t>(id))->GetName(), "GRP " + std::to_string(id + 1));
    EXPECT_EQ(m.GetOutputs()->Find(31)->GetMixer(), under.mixer);
    EXPECT_EQ(m.GetGroups()->GetMixer(), under.mixer);
}

TEST(Mixer, InitSetsUpTheReverbModule)
{
    const auto under = NewMixer();
    std::vector<std::string> sets;
    for (const auto& record : under.engine->Link().Sets())
        sets.push_back(record.text);
    EXPECT_THAT(sets, ElementsAre(R"({"path":"$._modules[?(@.id==11)][0].actions.set_multichannel_format",)"
                                  R"("value":{"subchannels":2}})",
                                  R"({"path":"$._modules[?(@.id==11)][0].actions.add_plugin","value":)"
                                  R"([{"plugin-id":"0","factory-id":"ZOVidu","channel":0,"insert-position":0}]})"));
}

TEST(Mixer, JsonFormsDifferByTheResources)
{
    const auto under = NewMixer();
    const std::string full = MixerJson(*under.mixer, false);
    const std::string storage = MixerJson(*under.mixer, true);
    EXPECT_THAT(MemberNames(full),
                ElementsAre("id", "inputs", "outputs", "strips", "displayed_strips", "_reset_displayed_strips",
                            "busses", "groups", "settings", "dsp_ressources"));
    EXPECT_THAT(MemberNames(storage), ElementsAre("id", "inputs", "outputs", "strips", "displayed_strips",
                                                  "_reset_displayed_strips", "busses", "groups", "settings"));
    EXPECT_NE(full.find(std::string(kSettings) + "," + kResources + "}"), std::string::npos);
    EXPECT_EQ(storage.substr(storage.size() - std::string(kSettings).size() - 1), std::string(kSettings) + "}");
    // Outputs and groups have nothing that only one form holds; inputs do.
    const SharedJsonDocument fullDocument = quarna_test::ParseJson(full);
    const SharedJsonDocument storageDocument = quarna_test::ParseJson(storage);
    for (const char* key : {"outputs", "groups"}) {
        EXPECT_EQ(JsonToString(JsonFindMember(*fullDocument, key)), JsonToString(JsonFindMember(*storageDocument, key)))
            << key;
    }
    EXPECT_NE(JsonToString(JsonFindMember(*fullDocument, "inputs")),
              JsonToString(JsonFindMember(*storageDocument, "inputs")));
}

TEST(Mixer, ClearEmptiesAndInitAgainRebuildsTheSame)
{
    const auto under = NewMixer();
    const std::string built = MixerJson(*under.mixer, false);
    under.mixer->Clear();
    EXPECT_EQ(under.mixer->GetInputs(), nullptr);
    EXPECT_EQ(under.mixer->GetOutputs(), nullptr);
    EXPECT_EQ(under.mixer->GetGroups(), nullptr);
    EXPECT_EQ(under.mixer->GetGrid(), nullptr);
    EXPECT_EQ(MixerJson(*under.mixer, true), std::string(R"({"id":0,)") + kSettings + "}");
    EXPECT_EQ(MixerJson(*under.mixer, false), std::string(R"({"id":0,)") + kSettings + "," + kResources + "}");

    EXPECT_TRUE(under.mixer->Init());
    EXPECT_EQ(MixerJson(*under.mixer, false), built);
    under.mixer->GetGrid()->SetGain(1, 1, 1.0f);
    EXPECT_TRUE(under.mixer->Init()) << "Init clears first";
    EXPECT_EQ(MixerJson(*under.mixer, false), built);
    EXPECT_EQ(under.mixer->GetGrid()->GetGain(1, 1), 0.0f);
    EXPECT_EQ(under.engine->Link().Sets().size(), 6u);
}

TEST(Mixer, NothingOutlivesTheMixer)
{
    std::weak_ptr<CMixer> mixer;
    std::weak_ptr<mixer::COutputs> outputs;
    std::weak_ptr<mixer::COutput> output;
    std::weak_ptr<mixer::CGroup> group;
    std::weak_ptr<mixer::CGrid> grid;
    std::weak_ptr<mixer::CInput> input;
    std::weak_ptr<mixer::CInput> partner;
    std::weak_ptr<mixer::CInputEQ> eq;
    {
        const auto under = NewMixer();
        mixer = under.mixer;
        input = under.mixer->GetInputs()->Find(4);
        partner = under.mixer->GetInputs()->Find(5);
        eq = under.mixer->GetInputs()->Find(4)->GetEQ();
        outputs = under.mixer->GetOutputs();
        output = under.mixer->GetOutputs()->Find(17);
        group = under.mixer->GetGroups()->Find(7);
        grid = under.mixer->GetGrid();
    }
    // Dropped without Clear: the destructor clears.
    EXPECT_TRUE(mixer.expired());
    EXPECT_TRUE(outputs.expired());
    EXPECT_TRUE(output.expired());
    EXPECT_TRUE(group.expired());
    EXPECT_TRUE(grid.expired());
    EXPECT_TRUE(input.expired());
    EXPECT_TRUE(partner.expired());
    EXPECT_TRUE(eq.expired());
}

TEST(Mixer, ElementsKeptElsewhereDoNotKeepTheMixer)
{
    auto under = NewMixer();
    const std::shared_ptr<mixer::CGroup> group = under.mixer->GetGroups()->Find(2);
    const std::shared_ptr<mixer::CInputEQ> eq = under.mixer->GetInputs()->Find(1000)->GetEQ();
    const std::weak_ptr<CMixer> weak = under.mixer;
    under.mixer->Clear();
    under.mixer.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(group->GetMixer(), nullptr);
    EXPECT_EQ(group->GetName(), "GRP 3");
    EXPECT_EQ(eq->GetInput(), nullptr);
    EXPECT_EQ(eq->GetMixer(), nullptr);
}

TEST(Mixer, WithoutAnEngineNothingIsSent)
{
    auto engine = std::make_shared<quarna_test::CTestMixerEngine>();
    const auto mixer = std::make_shared<CMixer>(quarna_test::kMixerPath, 0, engine);
    const std::weak_ptr<mixer::IMixerEngine> weakEngine = engine;
    engine.reset();
    EXPECT_TRUE(weakEngine.expired()) << "the mixer does not keep its engine";
    EXPECT_EQ(mixer->GetEngine(), nullptr);
    EXPECT_TRUE(mixer->Init());
    EXPECT_EQ(mixer->GetOutputs()->GetCount(), 32u);
}

} // namespace
