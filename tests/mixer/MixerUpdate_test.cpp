#include "mixer/CBus.h"
#include "mixer/CBusses.h"
#include "mixer/CChangeSet.h"
#include "mixer/CGroup.h"
#include "mixer/CGroups.h"
#include "mixer/CGrid.h"
#include "mixer/CInput.h"
#include "mixer/CInputEQ.h"
#include "mixer/CInputs.h"
#include "mixer/CMixer.h"
#include "mixer/CPeeringIdentifier.h"
#include "mixer/CStrips.h"
#include "mixer/MixerJson.h"

#include "MixerTestSupport.h"
#include "TestEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace mixer = oem_ui_process::music_engine;
using mixer::CMixer;
using quarna_test::kMixerPath;
using quarna_test::ParseJson;
using quarna_test::PublishedChanges;
using quarna_test::SetTexts;
using testing::ElementsAre;
using testing::IsEmpty;

const std::string kSettingsPath = std::string(kMixerPath) + ".settings";

std::string Change(const std::string& path, const std::string& value)
{
    return R"({"path":")" + path + R"(","value":)" + value + "}";
}

std::string BusPath(int id)
{
    return std::string(kMixerPath) + ".busses[?(@.id==" + std::to_string(id) + ")][0]";
}

std::string NodesPath(int module)
{
    return "$._modules[?(@.id==" + std::to_string(module) + ")][0].nodes!";
}

class MixerUpdate : public testing::Test {
protected:
    // The changes that one update publishes; the device records start anew.
    std::vector<std::string> Update(const std::string& path, const std::string& json, bool bStorage = false)
    {
        under.engine->Link().ClearRecords();
        const SharedJsonDocument publish = mixer::NewPublishList();
        const SharedJsonDocument value = ParseJson(json);
        m.UpdateByPath(bStorage, path, *value, publish, changes);
        return PublishedChanges(publish);
    }

    // The paths of the documents sent to the device since the last update.
    std::vector<std::string> SetPaths() const
    {
        std::vector<std::string> paths;
        for (const auto& record : under.engine->Link().Sets())
            paths.push_back(JsonFindMember(*record.document, "path").GetString());
        return paths;
    }

    std::vector<std::string> SetsTo(const std::string& path) const
    {
        std::vector<std::string> texts;
        for (const auto& record : under.engine->Link().Sets()) {
            if (JsonFindMember(*record.document, "path").GetString() == path)
                texts.push_back(record.text);
        }
        return texts;
    }

    std::string Settings() const
    {
        JsonDocument document;
        document.SetObject();
        m.SettingsToJson(false, document, document.GetAllocator());
        return JsonToString(JsonFindMember(document, "settings"));
    }

    quarna_test::MixerUnderTest under = quarna_test::NewMixer();
    CMixer& m = *under.mixer;
    mixer::CChangeSet changes;
};

TEST_F(MixerUpdate, SettingsKeysAreComparedWithTheirOwnFields)
{
    struct Case {
        const char* settings;
        bool bPublished;
    };
    const Case cases[] = {
        {R"({"ref_level": -150})", true},
        {R"({"ref_level": -150})", false},
        {R"({"dim_level": -150, "ref_level": -150})", true},
        {R"({"solo_exclusive": true})", true},
        {R"({"solo_pfl": true, "solo_exclusive": true})", true},
        {R"({"solo_pfl": 1})", false},
        {R"({"fine_precision": true})", true},
        {R"({"talk_latch": true})", true},
        {R"({"mix_alt_crossfeed": 30})", true},
        {R"({"mix_alt_trim": -6})", true},
        {R"({"mix_alt_trim": null})", true},
        {R"({"dim_level": -155})", true},
        {R"({})", false},
        {R"({"ref": 3})", false},
    };
    for (const Case& c : cases) {
        const auto published = Update("settings", c.settings);
        if (c.bPublished)
            EXPECT_THAT(published, ElementsAre(Change(kSettingsPath, JsonToString(*ParseJson(c.settings)))))
                << c.settings;
        else
            EXPECT_THAT(published, IsEmpty()) << c.settings;
    }
    EXPECT_EQ(m.GetSettings().refLevel, -15.0f);
    EXPECT_EQ(m.GetSettings().dimLevel, -15.5f);
    EXPECT_EQ(Settings(), R"({"fine_precision":true,"ref_level":-150,"dim_level":-155,"solo_exclusive":true,)"
                          R"("solo_pfl":true,"talk_latch":true,"talk_input":998,"mix_alt_mode":0,)"
                          R"("mix_alt_crossfeed":30,"mix_alt_crossover":false,"mix_alt_crossover_freq":80,)"
                          R"("mix_alt_trim":0})");
}

TEST_F(MixerUpdate, SettingsChangeOnlyAsAnObject)
{
    EXPECT_THAT(Update("settings.ref_level", "-150"), IsEmpty());
    EXPECT_THAT(Update("settings", "-150"), IsEmpty());
    EXPECT_THAT(Update("", R"({"settings": [1]})"), IsEmpty());
    EXPECT_EQ(m.GetSettings().refLevel, -20.0f);
    EXPECT_THAT(SetPaths(), IsEmpty());

    // Stored state is taken without an echo.
    EXPECT_THAT(Update("", R"({"settings": {"ref_level": -60, "talk_latch": true}})", true), IsEmpty());
    EXPECT_EQ(m.GetSettings().refLevel, -6.0f);
    EXPECT_TRUE(m.GetSettings().bTalkLatch);
}

TEST_F(MixerUpdate, MixAltModeNamesTheMonitorBusses)
{
    EXPECT_THAT(Update("settings", R"({"mix_alt_mode": 2})"),
                ElementsAre(Change(kSettingsPath, R"({"mix_alt_mode":2})"),
                            Change(BusPath(0), R"({"name":"MIXER"})"), Change(BusPath(1), R"({"name":"SUB.1"})")));
    EXPECT_EQ(m.GetBusses()->Find(0)->GetName(), "MIXER");
    EXPECT_EQ(m.GetBusses()->Find(1)->GetName(), "SUB.1");
    EXPECT_EQ(SetsTo(NodesPath(50)).size(), 1u) << "the whole matrix is written";
    EXPECT_EQ(SetsTo(NodesPath(55)).size(), 1u);

    // A mode the device does not know leaves the busses unnamed.
    EXPECT_THAT(Update("settings", R"({"mix_alt_mode": 7})"),
                ElementsAre(Change(kSettingsPath, R"({"mix_alt_mode":7})"), Change(BusPath(0), R"({"name":""})"),
                            Change(BusPath(1), R"({"name":""})")));
    EXPECT_EQ(m.GetSettings().mixAltMode, 7);

    // Stored: the names follow, nothing reaches the device or the list.
    EXPECT_THAT(Update("", R"({"settings": {"mix_alt_mode": 1}})", true), IsEmpty());
    EXPECT_EQ(m.GetBusses()->Find(0)->GetName(), "MIX-A");
    EXPECT_EQ(m.GetBusses()->Find(1)->GetName(), "MIX-B");
    EXPECT_THAT(SetPaths(), IsEmpty());
}

TEST_F(MixerUpdate, MatrixFollowsCrossfeedAndTrim)
{
    Update("settings", R"({"mix_alt_crossfeed": 50})");
    EXPECT_THAT(SetPaths(), ElementsAre(NodesPath(50), NodesPath(51), NodesPath(52), NodesPath(53), NodesPath(54),
                                        NodesPath(55)));

    // The trim counts only while bus 1 is an alternate mix.
    Update("settings", R"({"mix_alt_trim": 3})");
    EXPECT_THAT(SetPaths(), IsEmpty());
    Update("", R"({"settings": {"mix_alt_mode": 1}})", true);
    Update("settings", R"({"mix_alt_trim": 4})");
    EXPECT_THAT(SetPaths(), ElementsAre(NodesPath(50), NodesPath(53)));
}

TEST_F(MixerUpdate, CrossoverIsAllocatedAndWritten)
{
    const std::string crossoverPath = "$._modules[?(@.id==40)][0]";
    const auto crossoverDocument = [&](int freq) {
        std::string channels;
        for (int slot = 0; slot < 24; ++slot)
            channels += "{},";
        for (int type : {0, 0, 4, 4}) {
            channels += R"({"bypass":false,"freq":)" + std::to_string(freq) + R"(,"gain":0,"Q":10,"type":)" +
                        std::to_string(type) + "},";
        }
        channels.pop_back();
        return Change(crossoverPath, R"({"channels":[)" + channels + "]}");
    };

    // The units as a load hands them out.
    m.AllocateEQs(true);
    // Off, nothing is written; the frequency is still kept and echoed.
    EXPECT_EQ(Update("settings", R"({"mix_alt_crossover_freq": 120})").size(), 1u);
    EXPECT_EQ(m.GetSettings().mixAltCrossoverFreq, 120);
    EXPECT_THAT(SetPaths(), IsEmpty());

    Update("settings", R"({"mix_alt_mode": 2})");
    EXPECT_THAT(SetsTo(crossoverPath), IsEmpty());
    // The six EQ units of the default mixer come first.
    Update("settings", R"({"mix_alt_crossover": true})");
    EXPECT_THAT(SetsTo(crossoverPath), ElementsAre(crossoverDocument(120)));
    EXPECT_EQ(m.GetDspUnits().GetCrossoverSlots()[0], 24);
    EXPECT_EQ(m.GetDspUnits().GetAllocatedEQCount(), 7);

    Update("settings", R"({"mix_alt_crossover_freq": 90})");
    EXPECT_THAT(SetTexts(*under.engine), ElementsAre(crossoverDocument(90)));

    // A mode without a sub drops the crossover's slots.
    Update("settings", R"({"mix_alt_mode": 1})");
    EXPECT_THAT(SetsTo(crossoverPath), IsEmpty());
    EXPECT_EQ(m.GetDspUnits().GetCrossoverModules()[0], -1);
    EXPECT_EQ(m.GetDspUnits().GetAllocatedEQCount(), 6);
    Update("settings", R"({"mix_alt_crossover_freq": 100})");
    EXPECT_THAT(SetPaths(), IsEmpty());

    // Mode and crossover together: every key is stored before its effects.
    Update("settings", R"({"mix_alt_mode": 0, "mix_alt_crossover": false})");
    Update("settings", R"({"mix_alt_mode": 3, "mix_alt_crossover": true})");
    EXPECT_EQ(m.GetDspUnits().GetCrossoverSlots()[0], 24);
    EXPECT_EQ(SetsTo(crossoverPath).size(), 2u) << "once for the mode, once for the crossover";
}

TEST_F(MixerUpdate, EQUnitsThatMoveTakeTheirPathsAndBandsAlong)
{
    const std::string inputPaths = "$.actions.create_path";
    m.AllocateEQs(true);
    // Input 1001's EQ goes off and input 1200's comes on: it takes the
    // freed slots 4-7, out of serving order.
    Update("inputs[?(@.id==1001)][0].eq", R"({"enabled": false})");
    Update("inputs[?(@.id==1200)][0].eq", R"({"enabled": true})");
    const auto inputEQ = [this](int id) { return m.GetInputs()->Find(id)->GetEQ()->GetDspUnit(); };
    ASSERT_EQ(inputEQ(1200).slotIndexes[0], 4);

    // A mode change hands every unit out again in serving order: 1002 and
    // 1003 move down, 1200 goes after them. The inputs' paths and the
    // moved units' bands must follow.
    Update("settings", R"({"mix_alt_mode": 2})");
    EXPECT_EQ(inputEQ(1002).slotIndexes[0], 4);
    EXPECT_EQ(inputEQ(1200).slotIndexes[0], 12);
    const auto count = [this](const std::string& path) {
        const std::vector<std::string> paths = SetPaths();
        return std::count(paths.begin(), paths.end(), path);
    };
    // No bus has an output, so the one path document is the inputs'.
    EXPECT_EQ(count(inputPaths), 1);
    EXPECT_EQ(count("$._modules[?(@.id==40)][0]"), 6) << "every allocated unit's bands";

    // Nothing moves the second time, and nothing is described again.
    Update("settings", R"({"mix_alt_mode": 3})");
    EXPECT_EQ(count(inputPaths), 0);
    EXPECT_EQ(count("$._modules[?(@.id==40)][0]"), 0);
}

TEST_F(MixerUpdate, PathsReachTheirCollections)
{
    EXPECT_THAT(Update("groups[?(@.id==2)][0]", R"({"name": "Drums"})"),
                ElementsAre(Change(std::string(kMixerPath) + ".groups[?(@.id==2)][0]", R"({"name":"Drums"})")));
    EXPECT_EQ(m.GetGroups()->Find(2)->GetName(), "Drums");
    EXPECT_THAT(Update("groupsX", R"({"name": "X"})"), IsEmpty()) << "a plain prefix, the rest names nothing";

    EXPECT_THAT(Update("nothing", R"({"name": "X"})"), IsEmpty());
    EXPECT_THAT(Update("_reset_displayed_strips", "1"), IsEmpty());
    EXPECT_THAT(Update("", "3"), IsEmpty()) << "not an object";

    // The whole object: the members in the mixer's order, not the text's.
    EXPECT_THAT(Update("", R"({"settings": {"ref_level": -100}, "groups": [{"id": 1, "name": "Keys"}]})"),
                ElementsAre(Change(std::string(kMixerPath) + ".groups[?(@.id==1)][0]", R"({"id":1,"name":"Keys"})"),
                            Change(kSettingsPath, R"({"ref_level":-100})")));
    EXPECT_THAT(Update("", R"({"groups": [{"id": 1, "name": "Bass"}]})", true), IsEmpty());
    EXPECT_EQ(m.GetGroups()->Find(1)->GetName(), "Bass");
}

// Depends on the strips' own update.
TEST_F(MixerUpdate, StripPathsReachTheStrips)
{
    Update("strips[?(@.id==5)][0]", R"({"name": "KICK"})");
    EXPECT_EQ(m.GetStrips()->Find(5)->GetName(), "KICK");
    Update("", R"({"strips": [{"id": 6, "name": "SNARE"}]})");
    EXPECT_EQ(m.GetStrips()->Find(6)->GetName(), "SNARE");
}

TEST_F(MixerUpdate, LiveResetOfTheDisplayedStripsIsPublishedWithThem)
{
    const auto published = Update("", R"({"_reset_displayed_strips": 1})");
    ASSERT_EQ(published.size(), 3u);
    EXPECT_EQ(published[0], Change(kMixerPath, R"({"_reset_displayed_strips":1})"));

    JsonDocument expected;
    expected.SetObject();
    m.ToJson(false, expected, expected.GetAllocator());
    EXPECT_EQ(published[1], Change(std::string(kMixerPath) + ".strips",
                                   JsonToString(JsonFindMember(expected, "strips"))));
    EXPECT_EQ(published[2], Change(std::string(kMixerPath) + ".displayed_strips",
                                   JsonToString(JsonFindMember(expected, "displayed_strips"))));

    EXPECT_THAT(Update("", R"({"_reset_displayed_strips": 1})", true), IsEmpty());
    EXPECT_THAT(Update("", R"({"_reset_displayed_strips": 0})"), IsEmpty());
    EXPECT_THAT(Update("", R"({"_reset_displayed_strips": null})"), IsEmpty());

    // Without a list nothing is published, and nothing breaks.
    m.UpdateByPath(false, "", *ParseJson(R"({"_reset_displayed_strips": -1})"), SharedJsonDocument(), changes);
}

// A reset asks for a mode: an integer that is not 0. A fraction is none.
TEST_F(MixerUpdate, OnlyAnIntegerResetsTheDisplayedStrips)
{
    struct Case {
        const char* value;
        bool bReset;
    };
    const Case cases[] = {
        {"-1", true}, {"2", true}, {"2.0", true}, {"1.5", false}, {"-0.5", false}, {R"("1")", false}, {"true", false},
    };
    for (const Case& c : cases) {
        const auto published = Update("", std::string(R"({"_reset_displayed_strips": )") + c.value + "}");
        EXPECT_EQ(published.size(), c.bReset ? 3u : 0u) << c.value;
    }
}

// The talk source changes the input document; the AES67 inputs' paths are
// sent again right after it, as after every input document.
TEST_F(MixerUpdate, TalkInputSendsTheInputPaths)
{
    const auto input = [this](int id) { return m.GetInputs()->Find(id); };
    input(1201)->GetIdentity() =
        mixer::CPeeringIdentifier("external_connection", "5000", 2, 1, 0, "external_connection", "2", 5000, false);
    input(1201)->SetMatrixRow(44);

    Update("settings", R"({"talk_input": 1000})");
    const auto sets = SetsTo("$.actions.create_path");
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(SetPaths().size(), 2u);
    // The talk chain comes last in the input document.
    EXPECT_NE(sets[0].find(R"({"io_group_id":"154","channel_id":0}],"outs")"), std::string::npos)
        << "the combo's source feeds the talk chain: " << sets[0];
    EXPECT_EQ(sets[1], Change("$.actions.create_path",
                              R"({"overwrite":true,"ins":[{"io_group_id":"5000","channel_id":1}],)"
                              R"("outs":[[{"io_group_id":"53","channel_id":12},{"io_group_id":"54","channel_id":12},)"
                              R"({"io_group_id":"55","channel_id":12}]],"engine_private":true})"));

    // Unchanged, or from stored state: nothing reaches the device.
    Update("settings", R"({"talk_input": 1000})");
    EXPECT_THAT(SetPaths(), IsEmpty());
    Update("", R"({"settings": {"talk_input": 998}})", true);
    EXPECT_THAT(SetPaths(), IsEmpty());
    EXPECT_EQ(m.GetSettings().talkInput, 998);
}

TEST_F(MixerUpdate, MatrixRebuildAndWrites)
{
    under.engine->Link().ClearRecords();
    m.RebuildMatrix(false);
    EXPECT_THAT(SetPaths(), IsEmpty());
    m.RebuildMatrix(true);
    EXPECT_THAT(SetPaths(), ElementsAre(NodesPath(50), NodesPath(51), NodesPath(52), NodesPath(53), NodesPath(54),
                                        NodesPath(55)));

    m.GetGrid()->SetGain(5, 0, 1.0f);
    m.GetGrid()->SetGain(5, 1, 0.0f);
    m.GetGrid()->SetGain(40, 10, 0.5f);
    m.GetGrid()->SetGain(40, 11, 2.0f);
    const auto bus = [this](int id) { return m.GetBusses()->Find(id); };
    const auto strip = [this](int id) { return m.GetStrips()->Find(id); };
    struct Case {
        std::shared_ptr<mixer::CBus> bus;
        std::shared_ptr<mixer::CStrip> strip;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {bus(0), strip(5), {NodesPath(50)}},
        {bus(5), strip(1000), {NodesPath(54)}},
        {bus(0), strip(1500), {}},  // no row
        {nullptr, strip(5), {}},
        {bus(0), nullptr, {NodesPath(50), NodesPath(53)}},
        {nullptr, nullptr, {NodesPath(50), NodesPath(51), NodesPath(52), NodesPath(53), NodesPath(54), NodesPath(55)}},
    };
    for (const Case& c : cases) {
        under.engine->Link().ClearRecords();
        m.WriteMatrixNodes(c.bus, c.strip);
        EXPECT_EQ(SetPaths(), c.paths) << (c.bus ? c.bus->GetId() : -1) << "/" << (c.strip ? c.strip->GetId() : -1);
    }
    under.engine->Link().ClearRecords();
    m.WriteMatrixNodes(bus(0), strip(5));
    EXPECT_THAT(SetTexts(*under.engine), ElementsAre(Change(NodesPath(50), R"({"N5_0":"0","N5_1":"-1445"})")));
    under.engine->Link().ClearRecords();
    m.WriteMatrixNodes(bus(5), strip(1000));
    EXPECT_THAT(SetTexts(*under.engine), ElementsAre(Change(NodesPath(54), R"({"N8_2":"-60","N8_3":"60"})")));
}

TEST_F(MixerUpdate, DspGoesToTheDeviceOnlyWhereUnitsAre)
{
    under.engine->Link().ClearRecords();
    m.SendDspToDevice();
    EXPECT_THAT(SetPaths(), IsEmpty()) << "nothing is allocated yet";

    Update("", R"({"settings": {"mix_alt_mode": 2, "mix_alt_crossover": true}})", true);
    m.AllocateEQs(true);
    m.AllocateDynamics(true);
    under.engine->Link().ClearRecords();
    m.SendDspToDevice();
    const std::vector<std::string> paths = SetPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back(), "$._modules[?(@.id==40)][0]") << "the crossover comes last";
    const auto sentTo = [&paths](const std::string& module) {
        return std::any_of(paths.begin(), paths.end(),
                           [&module](const std::string& path) { return path.rfind(module, 0) == 0; });
    };
    EXPECT_TRUE(sentTo("$._modules[?(@.id==70)][0]"));
}

TEST_F(MixerUpdate, OSCTexts)
{
    under.engine->SetOSCOutputEnabled(true);
    m.SendOSCFloat("/music/strip/gain", 3, 5, -6.0f);
    m.SendOSCFloat("/music/strip/pan", -1, 2, 0.25f);
    m.SendOSCFloat("/music/bus/gain", 4, -1, 1.5f);
    m.SendOSCFloat("/music/ref", -1, -1, -144.5f);
    m.SendOSCFloat("/music/strip/gain", 0, 0, 0.0f);
    m.SendOSCBool("/music/strip/mute", 1, 12, true);
    m.SendOSCBool("/music/bus/mute", -5, -1, false);
    EXPECT_THAT(under.engine->OSCTexts(),
                ElementsAre("/music/strip/gain 3 5 -6.000000", "/music/strip/pan 2 0.250000",
                            "/music/bus/gain 4 1.500000", "/music/ref -144.500000", "/music/strip/gain 0 0 0.000000",
                            "/music/strip/mute 1 12 1", "/music/bus/mute 0"));

    under.engine->SetOSCOutputEnabled(false);
    m.SendOSCFloat("/music/strip/gain", 3, 5, -6.0f);
    m.SendOSCBool("/music/strip/mute", 1, 12, true);
    EXPECT_EQ(under.engine->OSCTexts().size(), 7u);
}

// A locale whose decimal point is a comma: an installed one, else one
// compiled from the system's locale sources into the test's home.
bool SelectCommaLocale()
{
    const auto select = [] {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',')
                return true;
        }
        return false;
    };
    if (select())
        return true;
    const std::string directory = quarna_test::TestHome() + "/locales";
    const std::string command = "mkdir -p '" + directory + "' && localedef -c -i de_DE -f UTF-8 '" + directory +
                                "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) == -1)
        return false;
    setenv("LOCPATH", directory.c_str(), 1);
    const bool bSelected = select();
    unsetenv("LOCPATH");
    return bSelected;
}

TEST_F(MixerUpdate, OSCNumbersIgnoreTheProcessLocale)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!SelectCommaLocale()) {
        std::setlocale(LC_ALL, previous.c_str());
        GTEST_SKIP() << "no comma-decimal locale can be had";
    }
    under.engine->SetOSCOutputEnabled(true);
    m.SendOSCFloat("/music/strip/gain", 3, 5, -6.5f);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_THAT(under.engine->OSCTexts(), ElementsAre("/music/strip/gain 3 5 -6.500000"));
}

} // namespace
