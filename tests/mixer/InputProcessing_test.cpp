#include "mixer/CChangeSet.h"
#include "mixer/CInputDynamics.h"
#include "mixer/CInputEQ.h"
#include "mixer/CInputPreAmp.h"
#include "mixer/CInputs.h"
#include "mixer/MixerJson.h"

#include "MixerTestSupport.h"
#include "StdoutCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <map>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

namespace mixer = oem_ui_process::music_engine;
using mixer::CChangeSet;
using mixer::CInput;
using quarna_test::InputPath;
using quarna_test::ParseJson;
using quarna_test::PublishedChanges;
using quarna_test::SetTexts;

const std::string kResourcesPath = std::string(quarna_test::kMixerPath) + ".dsp_ressources";

const char* const kDefaultEQBands =
    R"([{"gain":0,"freq":63,"Q":10,"type":2,"bypass":false},{"gain":0,"freq":250,"Q":10,"type":2,"bypass":false},)"
    R"({"gain":0,"freq":1000,"Q":10,"type":2,"bypass":false},)"
    R"({"gain":0,"freq":4000,"Q":10,"type":2,"bypass":false}])";
const char* const kDefaultDynamicsBands =
    R"([{"threshold":-1440,"ratio":32,"attack":2,"release":200,"bypass":false},)"
    R"({"threshold":-600,"ratio":1,"attack":2,"release":200,"bypass":false},)"
    R"({"threshold":-200,"ratio":1,"attack":2,"release":200,"bypass":false},)"
    R"({"threshold":0,"ratio":0,"attack":2,"release":200,"bypass":false}])";

std::string InputFilter(int id)
{
    return "[?(@.id==" + std::to_string(id) + ")][0]";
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

const char* const kDefaultBand2 = R"({"bypass":false,"type":2,"freq":1000,"gain":0,"Q":10})";

class InputProcessing : public testing::Test {
protected:
    void SetUp() override { under.engine->Link().ClearRecords(); }

    std::vector<std::string> Update(const std::string& path, const std::string& value, bool bStorage = false)
    {
        const SharedJsonDocument publish = mixer::NewPublishList();
        inputs->UpdateByPath(bStorage, path, *ParseJson(value), publish, changes);
        return PublishedChanges(publish);
    }

    template <typename Section>
    static std::string SectionJson(const Section& section)
    {
        JsonDocument document;
        document.SetObject();
        section.ToJson(false, document, document.GetAllocator());
        return JsonToString(document);
    }

    std::shared_ptr<mixer::CInputEQ> EQ(int id) { return inputs->Find(id)->GetEQ(); }
    std::shared_ptr<mixer::CInputDynamics> Dynamics(int id) { return inputs->Find(id)->GetDynamics(); }

    void SetEQUnit(int id, std::array<int, 4> modules, std::array<int, 4> slotIndexes)
    {
        mixer::SEQUnit& unit = EQ(id)->GetDspUnit();
        unit.moduleIds = modules;
        unit.slotIndexes = slotIndexes;
    }

    void SoftLink(int left)
    {
        ASSERT_TRUE(CInput::Link(inputs->Find(left), inputs->Find(left + 1), false));
    }

    // The DSP writes; the audio paths that a switched section re-creates are
    // PathSets'.
    std::vector<std::string> Sets() const { return Texts(false); }
    std::vector<std::string> PathSets() const { return Texts(true); }
    std::vector<std::string> Texts(bool bPaths) const
    {
        std::vector<std::string> texts;
        for (const std::string& text : SetTexts(*under.engine)) {
            if ((text.rfind(R"({"path":"$.actions.)", 0) == 0) == bPaths)
                texts.push_back(text);
        }
        return texts;
    }

    // Where the allocation finds free slots first: a flat EQ slot index
    // (module 40 slot 0 is 0, module 41 slot 0 is 28) and a dynamics slot.
    int FirstFreeEQSlot() const
    {
        for (int index = 0; index < 84; ++index) {
            if (under.mixer->GetDspUnits().GetEQSlotTag(40 + index / 28, index % 28) == -1)
                return index;
        }
        return -1;
    }
    int FirstFreeDynamicsSlot() const
    {
        for (int slot = 0; slot < 48; ++slot) {
            if (under.mixer->GetDspUnits().GetDynamicsSlotTag(slot) == -1)
                return slot;
        }
        return -1;
    }

    std::string EQResources() const
    {
        return R"({"path":")" + kResourcesPath + R"(","value":{"max_eqs":21,"allocated_eqs":)" +
               std::to_string(under.mixer->GetDspUnits().GetAllocatedEQCount()) + "}}";
    }

    quarna_test::MixerUnderTest under = quarna_test::NewMixer();
    std::shared_ptr<mixer::CInputs> inputs = under.mixer->GetInputs();
    CChangeSet changes;
};

TEST_F(InputProcessing, SectionsStartAtTheirDefaults)
{
    EXPECT_EQ(SectionJson(*inputs->Find(1510)->GetPreAmp()), R"({"id":1510,"enabled":true,"remote":false})");
    EXPECT_EQ(SectionJson(*EQ(1510)), R"({"id":1510,"enabled":false,"remote":false,"eq_bands":[]})");
    EXPECT_EQ(SectionJson(*Dynamics(1510)),
              R"({"id":1510,"enabled":false,"remote":false,"dynamics_sidechain":-1,"dynamics_bands":[]})");
    // The analog inputs start enabled, so their bands show.
    EXPECT_EQ(SectionJson(*EQ(1000)),
              std::string(R"({"id":1000,"enabled":true,"remote":false,"eq_bands":)") + kDefaultEQBands + "}");
    EXPECT_EQ(SectionJson(*Dynamics(1000)),
              std::string(R"({"id":1000,"enabled":true,"remote":false,"dynamics_sidechain":-1,)"
                          R"("dynamics_bands":)") +
                  kDefaultDynamicsBands + "}");
    EXPECT_EQ(EQ(1000)->GetPath(), InputPath(1000) + ".eq");
    EXPECT_EQ(Dynamics(1000)->GetPath(), InputPath(1000) + ".dynamics");
    EXPECT_EQ(inputs->Find(1000)->GetPreAmp()->GetPath(), InputPath(1000) + ".preamp");
    for (int band = 0; band < 4; ++band) {
        EXPECT_FALSE(EQ(1000)->GetDspUnit().HasBand(band));
    }
    EXPECT_FALSE(Dynamics(1000)->GetDspUnit().IsSet());
}

TEST_F(InputProcessing, LinkedIsWrittenOnlyWhileTheInputIsLinked)
{
    SoftLink(1200);
    EXPECT_EQ(SectionJson(*inputs->Find(1200)->GetPreAmp()),
              R"({"id":1200,"enabled":true,"remote":false,"linked":true})");
    EXPECT_EQ(SectionJson(*EQ(1201)), R"({"id":1201,"enabled":false,"remote":false,"linked":true,"eq_bands":[]})");
    EXPECT_THAT(SectionJson(*Dynamics(1200)), HasSubstr(R"("remote":false,"linked":true,"dynamics_sidechain")"));
    EXPECT_THAT(SectionJson(*EQ(1202)), testing::Not(HasSubstr("linked")));
    // Stored and full forms are the same.
    JsonDocument document;
    document.SetObject();
    EQ(1201)->ToJson(true, document, document.GetAllocator());
    EXPECT_EQ(JsonToString(document), SectionJson(*EQ(1201)));
}

TEST_F(InputProcessing, EQWritesTheSelectedBandsAtTheirSlots)
{
    SetEQUnit(1000, {41, 41, 41, 41}, {8, 9, 10, 11});
    EQ(1000)->SendToDevice(2);
    EXPECT_THAT(Sets(), ElementsAre(ModuleChange(41, 28, {{10, kDefaultBand2}})));

    under.engine->Link().ClearRecords();
    EQ(1000)->SendToDevice(-1);
    EXPECT_THAT(Sets(), ElementsAre(ModuleChange(41, 28,
                                                 {{8, R"({"bypass":false,"type":2,"freq":63,"gain":0,"Q":10})"},
                                                  {9, R"({"bypass":false,"type":2,"freq":250,"gain":0,"Q":10})"},
                                                  {10, kDefaultBand2},
                                                  {11, R"({"bypass":false,"type":2,"freq":4000,"gain":0,"Q":10})"}})));
}

TEST_F(InputProcessing, EQBandsInAnotherModuleGoToThatModule)
{
    // Bands 2 and 3 in module 41 at slots 0 and 1: in band 0's module they
    // would land on another unit's slots.
    SetEQUnit(1000, {40, 40, 41, 41}, {26, 27, 0, 1});
    EQ(1000)->SendToDevice(-1);
    EXPECT_THAT(Sets(),
                ElementsAre(ModuleChange(40, 28,
                                         {{26, R"({"bypass":false,"type":2,"freq":63,"gain":0,"Q":10})"},
                                          {27, R"({"bypass":false,"type":2,"freq":250,"gain":0,"Q":10})"}}),
                            ModuleChange(41, 28,
                                         {{0, kDefaultBand2},
                                          {1, R"({"bypass":false,"type":2,"freq":4000,"gain":0,"Q":10})"}})));
    under.engine->Link().ClearRecords();
    EQ(1000)->SendToDevice(2);
    EXPECT_THAT(Sets(), ElementsAre(ModuleChange(40, 28, {}), ModuleChange(41, 28, {{0, kDefaultBand2}})));
}

TEST_F(InputProcessing, DynamicsWritesItsSlot)
{
    Dynamics(1000)->GetDspUnit() = {70, 5};
    Dynamics(1000)->SendToDevice(-1);
    const std::string all =
        R"({"gate":{"bypass":false,"threshold":-1440,"ratio":32,"attack":2,"release":200},)"
        R"("expander":{"bypass":false,"threshold":-600,"ratio":1,"attack":2,"release":200},)"
        R"("compressor":{"bypass":false,"threshold":-200,"ratio":1,"attack":2,"release":200},)"
        R"("limiter":{"bypass":false,"threshold":0,"ratio":0,"attack":2,"release":200}})";
    EXPECT_THAT(Sets(), ElementsAre(ModuleChange(70, 48, {{5, all}})));

    under.engine->Link().ClearRecords();
    Dynamics(1000)->SendToDevice(2);
    EXPECT_THAT(Sets(), ElementsAre(ModuleChange(
                            70, 48,
                            {{5, R"({"gate":{},"expander":{},)"
                                 R"("compressor":{"bypass":false,"threshold":-200,"ratio":1,"attack":2,"release":200},)"
                                 R"("limiter":{}})"}})));
}

TEST_F(InputProcessing, WithoutAUnitNothingIsWritten)
{
    EQ(1000)->SendToDevice(-1);
    Dynamics(1000)->SendToDevice(-1);
    SetEQUnit(1000, {-1, 40, 40, 40}, {0, 1, 2, 3});
    EQ(1000)->SendToDevice(-1);
    SetEQUnit(1000, {40, 40, 40, 40}, {-1, 1, 2, 3});
    EQ(1000)->SendToDevice(1);
    Dynamics(1000)->GetDspUnit() = {70, -1};
    Dynamics(1000)->SendToDevice(0);
    Dynamics(1000)->GetDspUnit() = {-1, 3};
    Dynamics(1000)->SendToDevice(0);
    EXPECT_TRUE(Sets().empty());
}

TEST_F(InputProcessing, BandPaths)
{
    SetEQUnit(1000, {41, 41, 41, 41}, {8, 9, 10, 11});
    Dynamics(1000)->GetDspUnit() = {70, 5};
    struct Case {
        const char* path;
        const char* value;
        bool bChanged;
        std::size_t sets;
    };
    const Case cases[] = {
        {".eq.eq_bands[4]", R"({"gain": 3.5})", false, 0},
        {".eq.eq_bands[99999999999]", R"({"gain": 3.5})", false, 0},
        {".eq.bands[1]", R"({"gain": 3.5})", false, 0},
        {".eq.eq_bands[x]", R"({"gain": 3.5})", false, 0},
        {".eq.eq_bands[2]", R"({"gain": 3.5})", true, 1},
        {".eq.eq_bands[2]", R"({"gain": 3.5})", false, 1},  // written again all the same
        {".dynamics.dynamics_bands[4]", R"({"ratio": 2})", false, 0},
        {".dynamics.dynamics_bands[3]", R"({"ratio": 2})", true, 1},
    };
    for (const Case& c : cases) {
        under.engine->Link().ClearRecords();
        const auto published = Update(InputFilter(1000) + c.path, c.value);
        if (c.bChanged) {
            const std::string relative = std::string(c.path).substr(1);
            EXPECT_THAT(published, ElementsAre(R"({"path":")" + InputPath(1000) + "." + relative + R"(","value":)" +
                                               JsonToString(*ParseJson(c.value)) + "}"))
                << c.path;
        } else {
            EXPECT_TRUE(published.empty()) << c.path;
        }
        EXPECT_EQ(Sets().size(), c.sets) << c.path;
    }
    EXPECT_EQ(EQ(1000)->GetBand(2).gain, 3.5f);
    EXPECT_EQ(EQ(1000)->GetBand(1).gain, 0.0f);
    EXPECT_EQ(Dynamics(1000)->GetBand(3).ratio, 2.0f);
    EXPECT_EQ(Update(InputFilter(1000) + ".eq.eq_bands[2]", R"({"gain": 1})").size(), 1u);
    EXPECT_THAT(Sets().back(), HasSubstr(R"({"bypass":false,"type":2,"freq":1000,"gain":1,"Q":10})"));
}

TEST_F(InputProcessing, BandChangesFollowTheLinkedFlag)
{
    SoftLink(1000);
    SetEQUnit(1000, {40, 40, 40, 40}, {0, 1, 2, 3});
    SetEQUnit(1001, {40, 40, 40, 40}, {4, 5, 6, 7});
    Update(InputFilter(1000) + ".eq.eq_bands[2]", R"({"gain": 3.5})");
    EXPECT_EQ(EQ(1001)->GetBand(2).gain, 3.5f);
    const std::string band2 = R"({"bypass":false,"type":2,"freq":1000,"gain":3.5,"Q":10})";
    EXPECT_THAT(Sets(), ElementsAre(ModuleChange(40, 28, {{2, band2}}), ModuleChange(40, 28, {{6, band2}})));

    // Not linked any more: only this side changes.
    EQ(1000)->SetLinked(false);
    under.engine->Link().ClearRecords();
    Update(InputFilter(1000) + ".eq.eq_bands[2]", R"({"gain": -1})");
    EXPECT_EQ(EQ(1001)->GetBand(2).gain, 3.5f);
    EXPECT_EQ(Sets().size(), 1u);

    // The dynamics copy alike.
    Update(InputFilter(1000) + ".dynamics.dynamics_bands[0]", R"({"threshold": -300})");
    EXPECT_EQ(Dynamics(1001)->GetBand(0).threshold, -300);
    Dynamics(1000)->SetLinked(false);
    Update(InputFilter(1000) + ".dynamics.dynamics_bands[0]", R"({"threshold": -100})");
    EXPECT_EQ(Dynamics(1001)->GetBand(0).threshold, -300);
}

TEST_F(InputProcessing, BandArraysChangeTheGivenBandsAndWriteAll)
{
    SetEQUnit(1000, {40, 40, 40, 40}, {0, 1, 2, 3});
    const auto published = Update(InputFilter(1000) + ".eq", R"({"eq_bands": [{"gain": 1}, {"gain": 2}]})");
    EXPECT_EQ(EQ(1000)->GetBand(0).gain, 1.0f);
    EXPECT_EQ(EQ(1000)->GetBand(1).gain, 2.0f);
    EXPECT_EQ(EQ(1000)->GetBand(2).gain, 0.0f);
    EXPECT_EQ(published.size(), 1u);
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_THAT(Sets()[0], HasSubstr(R"("freq":4000)"));

    // Unchanged or empty: written all the same, nothing published.
    under.engine->Link().ClearRecords();
    EXPECT_TRUE(Update(InputFilter(1000) + ".eq", R"({"eq_bands": []})").empty());
    EXPECT_TRUE(Update(InputFilter(1000) + ".eq", R"({"eq_bands": [{"gain": 1}, {}, {}, {}, {"gain": 9}]})").empty());
    EXPECT_EQ(Sets().size(), 2u);
}

TEST_F(InputProcessing, RemoteIsEchoedOnce)
{
    for (const char* section : {"preamp", "eq", "dynamics"}) {
        const std::string path = InputFilter(1200) + "." + section;
        EXPECT_THAT(Update(path, R"({"remote": true})"),
                    ElementsAre(R"({"path":")" + InputPath(1200) + "." + section + R"(","value":{"remote":true}})"))
            << section;
        EXPECT_TRUE(Update(path, R"({"remote": true})").empty()) << section;
        // Stored values are echoed as well when a list is given.
        EXPECT_EQ(Update(path, R"({"remote": false})", true).size(), 1u) << section;
    }
    EXPECT_TRUE(changes.IsEmpty()) << "sections record nothing";
}

TEST_F(InputProcessing, PreampTakesItsFlagsFromAnObjectOnly)
{
    const std::string path = InputFilter(1200) + ".preamp";
    EXPECT_TRUE(Update(path + ".enabled", "false").empty());
    EXPECT_TRUE(Update(path, R"({"linked": false})").empty()) << "not linked";
    EXPECT_TRUE(inputs->Find(1200)->GetPreAmp()->GetLinked());
    SoftLink(1200);
    EXPECT_EQ(Update(path, R"({"enabled": false, "linked": false})").size(), 1u);
    EXPECT_FALSE(inputs->Find(1200)->GetPreAmp()->IsEnabled());
    EXPECT_FALSE(inputs->Find(1200)->GetPreAmp()->GetLinked());
    EXPECT_TRUE(inputs->Find(1201)->GetPreAmp()->GetLinked());
}

TEST_F(InputProcessing, EnablingALinkedEQCarriesItToThePartner)
{
    under.mixer->AllocateEQs(true);
    Update(InputFilter(1000), R"({"_link_with_right": true})");
    ASSERT_TRUE(EQ(1000)->GetLinked());
    const int unitsBefore = under.mixer->GetDspUnits().GetAllocatedEQCount();
    Update(InputFilter(1000) + ".eq", R"({"enabled": false})");
    EXPECT_FALSE(EQ(1001)->IsEnabled());
    EXPECT_FALSE(EQ(1001)->GetDspUnit().HasBand(0));
    EXPECT_EQ(under.mixer->GetDspUnits().GetAllocatedEQCount(), unitsBefore - 2);

    under.engine->Link().ClearRecords();
    const auto published = Update(InputFilter(1000) + ".eq", R"({"enabled": true})");
    EXPECT_EQ(under.mixer->GetDspUnits().GetAllocatedEQCount(), unitsBefore);
    ASSERT_EQ(published.size(), 4u);
    EXPECT_EQ(published[0], R"({"path":")" + InputPath(1000) + R"(.eq","value":{"enabled":true}})");
    EXPECT_EQ(published[1], R"({"path":")" + InputPath(1000) + R"(.eq","value":{"id":1000,"enabled":true,)"
                                                               R"("remote":false,"linked":true,"eq_bands":)" +
                                kDefaultEQBands + "}}");
    EXPECT_EQ(published[2], EQResources());
    EXPECT_EQ(published[3], R"({"path":")" + InputPath(1001) + R"(.eq","value":{"enabled":true}})");
    // Both get the lowest free slots, and both are written there.
    EXPECT_EQ(EQ(1000)->GetDspUnit().slotIndexes, (std::array<int, 4>{0, 1, 2, 3}));
    EXPECT_EQ(EQ(1001)->GetDspUnit().slotIndexes, (std::array<int, 4>{4, 5, 6, 7}));
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_THAT(sets[0], HasSubstr(R"([{"bypass":false,"type":2,"freq":63)"));
    EXPECT_THAT(sets[1], HasSubstr(R"([{},{},{},{},{"bypass":false,"type":2,"freq":63)"));
}

TEST_F(InputProcessing, EnablingAnUnlinkedEQServesOnlyIt)
{
    under.mixer->AllocateEQs(true);
    const int unitsBefore = under.mixer->GetDspUnits().GetAllocatedEQCount();
    const int free = FirstFreeEQSlot();
    ASSERT_EQ(free % 4, 0);
    const auto published = Update(InputFilter(1200) + ".eq", R"({"enabled": true})");
    EXPECT_EQ(under.mixer->GetDspUnits().GetAllocatedEQCount(), unitsBefore + 1);
    ASSERT_EQ(published.size(), 3u);
    EXPECT_EQ(published[2], EQResources());
    const int module = 40 + free / 28;
    const int slot = free % 28;
    EXPECT_EQ(EQ(1200)->GetDspUnit().moduleIds, (std::array<int, 4>{module, module, module, module}));
    EXPECT_EQ(EQ(1200)->GetDspUnit().slotIndexes, (std::array<int, 4>{slot, slot + 1, slot + 2, slot + 3}));
    EXPECT_EQ(Sets().size(), 1u);
    // The inputs' paths are described anew through the new unit.
    ASSERT_EQ(PathSets().size(), 1u);
    EXPECT_THAT(PathSets()[0], HasSubstr(R"("path":"$.actions.create_path")"));

    // Switching off returns the unit and writes nothing to the DSP.
    under.engine->Link().ClearRecords();
    EXPECT_EQ(Update(InputFilter(1200) + ".eq", R"({"enabled": false})").size(), 3u);
    EXPECT_FALSE(EQ(1200)->GetDspUnit().HasBand(0));
    EXPECT_EQ(under.mixer->GetDspUnits().GetAllocatedEQCount(), unitsBefore);
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(PathSets().size(), 1u);
}

TEST_F(InputProcessing, StoredEnableAllocatesNothing)
{
    const auto published = Update(InputFilter(1200) + ".eq", R"({"enabled": true})", true);
    EXPECT_TRUE(EQ(1200)->IsEnabled());
    EXPECT_FALSE(EQ(1200)->GetDspUnit().HasBand(0));
    EXPECT_EQ(under.mixer->GetDspUnits().GetAllocatedEQCount(), 0);
    ASSERT_EQ(published.size(), 3u) << "a given list is still filled";
    EXPECT_EQ(published[2], R"({"path":")" + kResourcesPath + R"(","value":{"max_eqs":21,"allocated_eqs":0}})");
    EXPECT_TRUE(Sets().empty());
}

TEST_F(InputProcessing, LinkingTheEQCopiesItsBandsToThePartner)
{
    under.mixer->AllocateEQs(true);
    Update(InputFilter(1000) + ".eq.eq_bands[3]", R"({"freq": 5000})");
    Update(InputFilter(1000), R"({"_link_with_right": true})");
    ASSERT_FALSE(EQ(1001)->GetLinked());

    under.engine->Link().ClearRecords();
    const auto published = Update(InputFilter(1000) + ".eq", R"({"linked": true})");
    EXPECT_TRUE(EQ(1001)->GetLinked());
    EXPECT_EQ(EQ(1001)->GetBand(3).freq, 5000.0f);
    EXPECT_TRUE(EQ(1000)->HasSameBands(*EQ(1001)));
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[0], R"({"path":")" + InputPath(1000) + R"(.eq","value":{"linked":true}})");
    EXPECT_THAT(published[1], HasSubstr(R"({"path":")" + InputPath(1001) +
                                        R"(.eq","value":{"id":1001,"enabled":true,"remote":false,"linked":true,)"));
    EXPECT_THAT(published[1], HasSubstr(R"("freq":5000)"));
    // The partner's unit holds the copied bands.
    EXPECT_THAT(Sets(), ElementsAre(ModuleChange(40, 28,
                                                 {{4, R"({"bypass":false,"type":2,"freq":63,"gain":0,"Q":10})"},
                                                  {5, R"({"bypass":false,"type":2,"freq":250,"gain":0,"Q":10})"},
                                                  {6, kDefaultBand2},
                                                  {7, R"({"bypass":false,"type":2,"freq":5000,"gain":0,"Q":10})"}})));

    // Unlinking leaves the bands where they are.
    under.engine->Link().ClearRecords();
    EXPECT_EQ(Update(InputFilter(1001) + ".eq", R"({"linked": false})").size(), 2u);
    EXPECT_FALSE(EQ(1000)->GetLinked());
    EXPECT_TRUE(Sets().empty());
}

TEST_F(InputProcessing, LinkingTheDynamicsOnlySetsItsFlag)
{
    SoftLink(1000);
    Dynamics(1000)->SetLinked(false);
    Dynamics(1001)->SetLinked(false);
    Update(InputFilter(1000) + ".dynamics.dynamics_bands[1]", R"({"ratio": 4})");
    const auto published = Update(InputFilter(1000) + ".dynamics", R"({"linked": true})");
    EXPECT_THAT(published, ElementsAre(R"({"path":")" + InputPath(1000) + R"(.dynamics","value":{"linked":true}})"));
    EXPECT_TRUE(Dynamics(1000)->GetLinked());
    EXPECT_FALSE(Dynamics(1001)->GetLinked());
    EXPECT_EQ(Dynamics(1001)->GetBand(1).ratio, 1.0f);
}

TEST_F(InputProcessing, EnablingLinkedDynamicsCarriesItToThePartner)
{
    under.mixer->AllocateDynamics(true);
    SoftLink(1200);
    under.engine->Link().ClearRecords();
    const int free = FirstFreeDynamicsSlot();
    const int unitsBefore = under.mixer->GetDspUnits().GetAllocatedDynamicsCount();
    const auto published = Update(InputFilter(1200) + ".dynamics", R"({"enabled": true})");
    EXPECT_TRUE(Dynamics(1201)->IsEnabled());
    ASSERT_EQ(published.size(), 4u);
    EXPECT_EQ(published[2], R"({"path":")" + kResourcesPath + R"(","value":{"max_dynamics":48,"allocated_dynamics":)" +
                                std::to_string(unitsBefore + 2) + "}}");
    EXPECT_EQ(published[3], R"({"path":")" + InputPath(1201) + R"(.dynamics","value":{"enabled":true}})");
    EXPECT_EQ(Dynamics(1200)->GetDspUnit().slot, free);
    EXPECT_EQ(Dynamics(1201)->GetDspUnit().slot, free + 1);
    std::string leading = "[";
    for (int slot = 0; slot < free; ++slot)
        leading += "{},";
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_THAT(sets[0], HasSubstr(leading + R"({"gate":)"));
    EXPECT_THAT(sets[1], HasSubstr(leading + R"({},{"gate":)"));
}

TEST_F(InputProcessing, SidechainIsStoredAndWritten)
{
    Dynamics(1000)->GetDspUnit() = {70, 0};
    EXPECT_EQ(Update(InputFilter(1000) + ".dynamics", R"({"dynamics_sidechain": 3})").size(), 1u);
    EXPECT_EQ(Dynamics(1000)->GetSidechain(), 3);
    EXPECT_EQ(Sets().size(), 1u);
    EXPECT_TRUE(Update(InputFilter(1000) + ".dynamics", R"({"dynamics_sidechain": 3})").empty());
    EXPECT_EQ(Sets().size(), 1u);
}

TEST_F(InputProcessing, NotAnObjectChangesNothing)
{
    quarna_test::StdoutCapture capture;
    EXPECT_TRUE(Update(InputFilter(1000) + ".eq", "7").empty());
    EXPECT_TRUE(Update(InputFilter(1000) + ".eq.eq_bands[0]", "7").empty());
    const std::string text = capture.Text();
    EXPECT_THAT(text, HasSubstr("not an object [enabled]"));
    EXPECT_THAT(text, HasSubstr("not an object [gain]"));
    EXPECT_TRUE(EQ(1000)->IsEnabled());
}

} // namespace
