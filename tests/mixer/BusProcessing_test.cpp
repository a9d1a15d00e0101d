#include "mixer/CBusDynamics.h"
#include "mixer/CBusEQ.h"
#include "mixer/CBusReverb.h"
#include "mixer/CBusses.h"
#include "mixer/CChangeSet.h"
#include "mixer/CMixer.h"
#include "mixer/MixerJson.h"

#include "MixerTestSupport.h"
#include "StdoutCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace mixer = oem_ui_process::music_engine;
using mixer::CBus;
using mixer::CBusDynamics;
using mixer::CBusEQ;
using mixer::CBusReverb;
using mixer::CChangeSet;
using quarna_test::NewMixer;
using quarna_test::ParseJson;
using quarna_test::PublishedChanges;
using quarna_test::SetTexts;

const std::string kResourcesPath = std::string(quarna_test::kMixerPath) + ".dsp_ressources";

std::string BusPath(int id)
{
    return std::string(quarna_test::kMixerPath) + ".busses[?(@.id==" + std::to_string(id) + ")][0]";
}

// The change of one EQ or dynamics module: `slotCount` channel objects, the
// given ones at their slots and {} everywhere else.
std::string ModuleChange(int module, int slotCount, const std::map<int, std::string>& channels)
{
    std::string text = R"({"path":"$._modules[?(@.id==)" + std::to_string(module) + R"()][0]","value":{"channels":[)";
    for (int slot = 0; slot < slotCount; ++slot) {
        if (slot > 0)
            text += ',';
        const auto found = channels.find(slot);
        text += found == channels.end() ? "{}" : found->second;
    }
    return text + "]}}";
}

std::string SectionJson(const CBusEQ& eq)
{
    JsonDocument document;
    document.SetObject();
    eq.ToJson(false, document, document.GetAllocator());
    return JsonToString(document);
}

// A mixer whose units are handed out as the load hands them out: the four
// analog inputs first, then bus 0's EQ and dynamics and bus 8's dynamics.
struct AllocatedMixer {
    AllocatedMixer() : under(NewMixer())
    {
        under.mixer->AllocateEQs(true);
        under.mixer->AllocateDynamics(true);
        under.engine->Link().ClearRecords();
    }
    std::shared_ptr<CBus> Bus(int id) const { return under.mixer->GetBusses()->Find(id); }
    quarna_test::MixerUnderTest under;
};

const char* const kBand2 = R"({"gain":-3.5,"freq":900,"Q":2,"type":1,"bypass":true})";
const char* const kBand2Device = R"({"bypass":true,"type":1,"freq":900,"gain":-3.5,"Q":2})";
const char* const kDefaultBand2Device = R"({"bypass":false,"type":2,"freq":1000,"gain":0,"Q":10})";

TEST(BusProcessing, UnitsAreServedToTheBussesAfterTheInputs)
{
    const AllocatedMixer fixture;
    const mixer::CMixer& m = *fixture.under.mixer;
    const CBusEQ& eq = *fixture.Bus(0)->GetEQ();
    for (int channel = 0; channel < 2; ++channel) {
        for (int band = 0; band < 4; ++band) {
            const int slot = 16 + 4 * channel + band;
            EXPECT_EQ(eq.GetDspUnit(channel).moduleIds[static_cast<std::size_t>(band)], 40);
            EXPECT_EQ(eq.GetDspUnit(channel).slotIndexes[static_cast<std::size_t>(band)], slot);
            EXPECT_EQ(m.GetDspUnits().GetEQSlotTag(40, slot), channel) << "2 x bus id + channel";
        }
    }
    struct SDynamicsCase {
        int bus;
        int channel;
        int slot;
    };
    for (const SDynamicsCase& c : {SDynamicsCase{0, 0, 4}, {0, 1, 5}, {8, 0, 6}, {8, 1, 7}}) {
        const mixer::SDynamicsUnit& unit = fixture.Bus(c.bus)->GetDynamics()->GetDspUnit(c.channel);
        EXPECT_EQ(unit.module, 70);
        EXPECT_EQ(unit.slot, c.slot);
        EXPECT_EQ(m.GetDspUnits().GetDynamicsSlotTag(c.slot), 2 * c.bus + c.channel);
    }
    EXPECT_EQ(m.GetDspUnits().GetAllocatedEQCount(), 6);
    EXPECT_EQ(m.GetDspUnits().GetAllocatedDynamicsCount(), 8);
    EXPECT_FALSE(fixture.Bus(1)->GetEQ()->GetDspUnit(0).HasBand(0));
}

TEST(BusProcessing, EQBandPathChangesOneBandAndWritesBothChannels)
{
    const AllocatedMixer fixture;
    CBusEQ& eq = *fixture.Bus(0)->GetEQ();
    CChangeSet changes;
    const SharedJsonDocument published = mixer::NewPublishList();
    eq.UpdateByPath(false, "eq_bands[2]", *ParseJson(kBand2), published, changes);
    EXPECT_EQ(eq.GetBand(2).freq, 900.0f);
    EXPECT_EQ(eq.GetBand(1).freq, 250.0f);
    EXPECT_THAT(SetTexts(*fixture.under.engine),
                ElementsAre(ModuleChange(40, 28, {{18, kBand2Device}}), ModuleChange(40, 28, {{22, kBand2Device}})));
    EXPECT_THAT(PublishedChanges(published),
                ElementsAre(R"({"path":")" + BusPath(0) + R"(.eq.eq_bands[2]","value":)" + kBand2 + "}"));
    EXPECT_TRUE(changes.IsEmpty());
}

TEST(BusProcessing, EQBandPathsThatNameNoBand)
{
    const AllocatedMixer fixture;
    CBusEQ& eq = *fixture.Bus(0)->GetEQ();
    CChangeSet changes;
    for (const char* path : {"eq_bands[4]", "eq_bands[99999999999]", "bands[2]", "eq_bands[]"}) {
        const SharedJsonDocument published = mixer::NewPublishList();
        eq.UpdateByPath(false, path, *ParseJson(kBand2), published, changes);
        EXPECT_THAT(PublishedChanges(published), IsEmpty()) << path;
    }
    EXPECT_THAT(SetTexts(*fixture.under.engine), IsEmpty());

    // A number is no band: nothing changes, but the band is written again.
    const SharedJsonDocument published = mixer::NewPublishList();
    quarna_test::StdoutCapture capture;
    eq.UpdateByPath(false, "eq_bands[2].gain", *ParseJson("-6"), published, changes);
    EXPECT_THAT(capture.Text(), HasSubstr("not an object"));
    EXPECT_THAT(PublishedChanges(published), IsEmpty());
    EXPECT_THAT(SetTexts(*fixture.under.engine), ElementsAre(ModuleChange(40, 28, {{18, kDefaultBand2Device}}),
                                                             ModuleChange(40, 28, {{22, kDefaultBand2Device}})));
}

TEST(BusProcessing, AnEmptyBandArrayStillWritesAllBands)
{
    const AllocatedMixer fixture;
    CBusEQ& eq = *fixture.Bus(0)->GetEQ();
    CChangeSet changes;
    const SharedJsonDocument published = mixer::NewPublishList();
    eq.UpdateByPath(false, "", *ParseJson(R"({"eq_bands": []})"), published, changes);
    const std::vector<std::string> sets = SetTexts(*fixture.under.engine);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0], ModuleChange(40, 28,
                                    {{16, R"({"bypass":false,"type":2,"freq":63,"gain":0,"Q":10})"},
                                     {17, R"({"bypass":false,"type":2,"freq":250,"gain":0,"Q":10})"},
                                     {18, kDefaultBand2Device},
                                     {19, R"({"bypass":false,"type":2,"freq":4000,"gain":0,"Q":10})"}}));
    EXPECT_THAT(sets[1], HasSubstr(R"(,{"bypass":false,"type":2,"freq":63,"gain":0,"Q":10},)"));
    EXPECT_THAT(PublishedChanges(published), IsEmpty());
}

TEST(BusProcessing, ADisabledEQWritesNothingAndSerialisesNoBands)
{
    const AllocatedMixer fixture;
    CBusEQ& eq = *fixture.Bus(4)->GetEQ();
    CChangeSet changes;
    eq.UpdateByPath(false, "", *ParseJson(R"({"eq_bands": [{"gain": 3}], "remote": true})"), {}, changes);
    EXPECT_EQ(eq.GetBand(0).gain, 3.0f);
    EXPECT_TRUE(eq.IsRemote());
    EXPECT_THAT(SetTexts(*fixture.under.engine), IsEmpty());
    EXPECT_EQ(SectionJson(eq), R"({"id":4,"enabled":false,"remote":true,"eq_bands":[]})");
}

TEST(BusProcessing, SwitchingAnEQOnTakesUnitsWritesAndPublishes)
{
    const AllocatedMixer fixture;
    CBusEQ& eq = *fixture.Bus(1)->GetEQ();
    CChangeSet changes;
    const SharedJsonDocument published = mixer::NewPublishList();
    eq.UpdateByPath(false, "", *ParseJson(R"({"enabled": true})"), published, changes);
    EXPECT_TRUE(eq.IsEnabled());
    // The lowest free slots: module 40's last unit for the left channel,
    // module 41's first for the right.
    EXPECT_EQ(eq.GetDspUnit(0).slotIndexes[0], 24);
    EXPECT_EQ(eq.GetDspUnit(1).moduleIds[0], 41);
    EXPECT_EQ(eq.GetDspUnit(1).slotIndexes[3], 3);
    const std::vector<std::string> sets = SetTexts(*fixture.under.engine);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_THAT(sets[0], HasSubstr(R"("$._modules[?(@.id==40)][0]")"));
    EXPECT_THAT(sets[1], HasSubstr(R"("$._modules[?(@.id==41)][0]")"));
    const std::vector<std::string> changesPublished = PublishedChanges(published);
    ASSERT_EQ(changesPublished.size(), 3u);
    EXPECT_EQ(changesPublished[0], R"({"path":")" + BusPath(1) + R"(.eq","value":{"enabled":true}})");
    EXPECT_EQ(changesPublished[1], R"({"path":")" + BusPath(1) + R"(.eq","value":)" + SectionJson(eq) + "}");
    EXPECT_EQ(changesPublished[2],
              R"({"path":")" + kResourcesPath + R"(","value":{"max_eqs":21,"allocated_eqs":8}})");

    fixture.under.engine->Link().ClearRecords();
    eq.UpdateByPath(false, "", *ParseJson(R"({"enabled": false})"), {}, changes);
    EXPECT_FALSE(eq.GetDspUnit(0).HasBand(0));
    EXPECT_FALSE(eq.GetDspUnit(1).HasBand(3));
    EXPECT_EQ(fixture.under.mixer->GetDspUnits().GetAllocatedEQCount(), 6);
    EXPECT_THAT(SetTexts(*fixture.under.engine), IsEmpty());
}

TEST(BusProcessing, AStorageLoadSwitchesWithoutUnitsOrWrites)
{
    const AllocatedMixer fixture;
    CBusEQ& eq = *fixture.Bus(1)->GetEQ();
    CBusDynamics& dynamics = *fixture.Bus(1)->GetDynamics();
    CChangeSet changes;
    const SharedJsonDocument published = mixer::NewPublishList();
    eq.UpdateByPath(true, "", *ParseJson(R"({"enabled": true})"), published, changes);
    dynamics.UpdateByPath(true, "", *ParseJson(R"({"enabled": true})"), published, changes);
    EXPECT_TRUE(eq.IsEnabled());
    EXPECT_TRUE(dynamics.IsEnabled());
    EXPECT_FALSE(eq.GetDspUnit(0).HasBand(0));
    EXPECT_FALSE(dynamics.GetDspUnit(0).IsSet());
    EXPECT_EQ(fixture.under.mixer->GetDspUnits().GetAllocatedEQCount(), 6);
    EXPECT_THAT(SetTexts(*fixture.under.engine), IsEmpty());
    EXPECT_EQ(PublishedChanges(published).size(), 6u) << "publishing follows the publish list";
}

std::string DynamicsSlot(const std::string& gate, const std::string& expander, const std::string& compressor,
                         const std::string& limiter)
{
    return R"({"gate":)" + gate + R"(,"expander":)" + expander + R"(,"compressor":)" + compressor +
           R"(,"limiter":)" + limiter + "}";
}

TEST(BusProcessing, DynamicsBandWriteFillsOnlyThatBand)
{
    const auto under = NewMixer();
    CBusDynamics& dynamics = *under.mixer->GetBusses()->Find(3)->GetDynamics();
    dynamics.GetDspUnit(0) = {70, 5};
    dynamics.GetDspUnit(1) = {70, 6};
    under.engine->Link().ClearRecords();
    dynamics.SendToDevice(1);
    const std::string expander = R"({"bypass":false,"threshold":-600,"ratio":1,"attack":2,"release":200})";
    EXPECT_THAT(SetTexts(*under.engine),
                ElementsAre(ModuleChange(70, 48, {{5, DynamicsSlot("{}", expander, "{}", "{}")}}),
                            ModuleChange(70, 48, {{6, DynamicsSlot("{}", expander, "{}", "{}")}})));
    dynamics.GetDspUnit(0) = {};
    dynamics.GetDspUnit(1) = {};
}

TEST(BusProcessing, DynamicsUpdates)
{
    const AllocatedMixer fixture;
    CBusDynamics& dynamics = *fixture.Bus(8)->GetDynamics();
    CChangeSet changes;

    SharedJsonDocument published = mixer::NewPublishList();
    dynamics.UpdateByPath(false, "dynamics_bands[3]", *ParseJson(R"({"threshold": -30})"), published, changes);
    EXPECT_EQ(dynamics.GetBand(3).threshold, -30);
    const std::string limiter = R"({"bypass":false,"threshold":-30,"ratio":0,"attack":2,"release":200})";
    EXPECT_THAT(SetTexts(*fixture.under.engine),
                ElementsAre(ModuleChange(70, 48, {{6, DynamicsSlot("{}", "{}", "{}", limiter)}}),
                            ModuleChange(70, 48, {{7, DynamicsSlot("{}", "{}", "{}", limiter)}})));
    EXPECT_THAT(PublishedChanges(published),
                ElementsAre(R"({"path":")" + BusPath(8) +
                            R"(.dynamics.dynamics_bands[3]","value":{"threshold":-30}})"));

    fixture.under.engine->Link().ClearRecords();
    published = mixer::NewPublishList();
    dynamics.UpdateByPath(false, "", *ParseJson(R"({"dynamics_sidechain": 1000})"), published, changes);
    EXPECT_EQ(dynamics.GetSidechain(), 1000);
    EXPECT_EQ(SetTexts(*fixture.under.engine).size(), 2u);
    EXPECT_EQ(PublishedChanges(published).size(), 1u);

    fixture.under.engine->Link().ClearRecords();
    published = mixer::NewPublishList();
    dynamics.UpdateByPath(false, "", *ParseJson(R"({"enabled": false})"), published, changes);
    EXPECT_FALSE(dynamics.GetDspUnit(1).IsSet());
    EXPECT_EQ(fixture.under.mixer->GetDspUnits().GetAllocatedDynamicsCount(), 6);
    EXPECT_THAT(SetTexts(*fixture.under.engine), IsEmpty());
    const std::vector<std::string> texts = PublishedChanges(published);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], R"({"path":")" + BusPath(8) +
                            R"(.dynamics","value":{"id":8,"enabled":false,"remote":false,"dynamics_sidechain":1000,)"
                            R"("dynamics_bands":[]}})");
    EXPECT_EQ(texts[2],
              R"({"path":")" + kResourcesPath + R"(","value":{"max_dynamics":48,"allocated_dynamics":6}})");
}

const std::string kReverbWritePath = "$._modules[?(@.id==11)][0].state.fx_engine.channels[0]";

TEST(BusProcessing, ReverbUpdatesAndEffectEngineWrites)
{
    struct SCase {
        const char* name;
        bool bStorage;
        const char* path;
        const char* value;
        bool bWrite;
        bool bPublish;
    };
    const SCase cases[] = {
        {"enabled, whatever its value", false, "", R"({"enabled": false})", false, true},
        {"unchanged parameters", false, "", R"({"reverb_params": {"decay": 50}})", false, false},
        {"unchanged parameters on load", true, "", R"({"reverb_params": {"decay": 50}})", true, false},
        {"changed decay", false, "", R"({"reverb_params": {"decay": 60}})", true, true},
        {"changed decay by path", false, "reverb_params", R"({"decay": 60})", true, true},
        {"enabled and unchanged parameters", false, "", R"({"enabled": true, "reverb_params": {}})", false, false},
        {"another path", false, "reverb_params.decay", "60", false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto under = NewMixer();
        under.engine->Link().ClearRecords();
        CBusReverb& reverb = *under.mixer->GetBusses()->Find(7)->GetReverb();
        CChangeSet changes;
        const SharedJsonDocument published = mixer::NewPublishList();
        reverb.UpdateByPath(c.bStorage, c.path, *ParseJson(c.value), published, changes);
        const std::vector<std::string> sets = SetTexts(*under.engine);
        EXPECT_EQ(sets.size(), c.bWrite ? 1u : 0u);
        EXPECT_EQ(PublishedChanges(published).size(), c.bPublish ? 1u : 0u);
        if (c.bPublish) {
            EXPECT_EQ(PublishedChanges(published)[0],
                      R"({"path":")" + BusPath(7) + ".reverb" + (*c.path ? std::string(".") + c.path : "") +
                          R"(","value":)" + JsonToString(*ParseJson(c.value)) + "}");
        }
    }

    const auto under = NewMixer();
    CBusReverb& reverb = *under.mixer->GetBusses()->Find(7)->GetReverb();
    EXPECT_FALSE(reverb.IsEnabled());
    CChangeSet changes;
    reverb.UpdateByPath(false, "", *ParseJson(R"({"enabled": false, "reverb_params": {"decay": 60.5}})"), {},
                        changes);
    EXPECT_TRUE(reverb.IsEnabled());
    EXPECT_EQ(SetTexts(*under.engine).back(),
              R"({"path":")" + kReverbWritePath +
                  R"(","value":{"0":{"Decay":60,"Diffusion":80,"Size":50,"Predelay":20,"Low Cut":200,)"
                  R"("High Cut":6000}}})");
}

TEST(BusProcessing, NotAnObjectChangesNothing)
{
    const AllocatedMixer fixture;
    CChangeSet changes;
    const SharedJsonDocument published = mixer::NewPublishList();
    quarna_test::StdoutCapture capture;
    fixture.Bus(0)->GetEQ()->UpdateByPath(false, "", *ParseJson("[1]"), published, changes);
    fixture.Bus(0)->GetDynamics()->UpdateByPath(false, "", *ParseJson("true"), published, changes);
    fixture.Bus(7)->GetReverb()->UpdateByPath(false, "", *ParseJson("3"), published, changes);
    EXPECT_THAT(capture.Text(), HasSubstr("not an object [enabled]"));
    EXPECT_THAT(PublishedChanges(published), IsEmpty());
    EXPECT_THAT(SetTexts(*fixture.under.engine), IsEmpty());
    EXPECT_TRUE(fixture.Bus(0)->GetEQ()->IsEnabled());
}

} // namespace
