#include "mixer/CBus.h"
#include "mixer/CBusses.h"
#include "mixer/CChangeSet.h"
#include "mixer/CGrid.h"
#include "mixer/CMixer.h"
#include "mixer/CSend.h"
#include "mixer/CStrip.h"
#include "mixer/MixerLevels.h"

#include "MixerTestSupport.h"
#include "SendTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using testing::IsEmpty;

namespace mixer = oem_ui_process::music_engine;
using mixer::CBus;
using mixer::CChangeSet;
using mixer::CMixer;
using mixer::CSend;
using mixer::CStrip;
using quarna_test::ApplySettings;
using quarna_test::NewMixer;
using quarna_test::SendOf;
using quarna_test::SetTexts;
using quarna_test::StripOf;
using quarna_test::UlpDistance;

constexpr float kSqrtHalf = 0.70710677f;
constexpr float kHardRightLeft = 6.1232343e-17f;

struct SLawContext {
    CMixer& mixer;
    CStrip& strip;
    CSend& send;
    CBus& bus;
    CBus& Bus(int id) { return *mixer.GetBusses()->Find(id); }
};

struct SLawCase {
    const char* name;
    int strip;
    int bus;
    float gainDb;
    float pan;
    std::function<void(SLawContext&)> setup;
    bool bBusHasSolo;
    float left;
    float right;
};

// The case's bus at 0 dB master, the send at the case's gain and pan, then
// the case's own set-up; returns the two cells of the send's row.
std::pair<float, float> RunLaw(const SLawCase& c)
{
    const auto under = NewMixer();
    const auto strip = StripOf(*under.mixer, c.strip);
    const auto send = SendOf(*under.mixer, c.strip, c.bus);
    const std::shared_ptr<CBus> bus = send->GetBus();
    bus->SetMasterGain(0.0f, false);
    send->SetGain(c.gainDb, false, false);
    send->SetPan(c.pan, false, false);
    SLawContext context{*under.mixer, *strip, *send, *bus};
    if (c.setup)
        c.setup(context);
    send->UpdateMatrix(c.bBusHasSolo, false);
    const int row = strip->GetInput()->GetMatrixRow();
    const auto grid = under.mixer->GetGrid();
    return {grid->GetGain(row, bus->GetMatrixColumn()), grid->GetGain(row, bus->GetMatrixColumn() + 1)};
}

void ExpectCases(const std::vector<SLawCase>& cases)
{
    for (const SLawCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [left, right] = RunLaw(c);
        EXPECT_LE(UlpDistance(left, c.left), 2) << "left " << left << " expected " << c.left;
        EXPECT_LE(UlpDistance(right, c.right), 2) << "right " << right << " expected " << c.right;
    }
}

const auto kSettings = [](const char* json) {
    return [json](SLawContext& c) { ApplySettings(c.mixer, json); };
};

TEST(SendLaw, DbToLinear)
{
    EXPECT_EQ(mixer::DbToLinear(0.0f), 1.0f);
    EXPECT_EQ(mixer::DbToLinear(20.0f), 10.0f);
    EXPECT_LE(UlpDistance(mixer::DbToLinear(-6.0f), 0.5011872f), 2);
    EXPECT_LE(UlpDistance(mixer::DbToLinear(-144.4f), 6.0255985e-8f), 2);
    EXPECT_EQ(mixer::DbToLinear(-144.5f), 0.0f);
    EXPECT_EQ(mixer::DbToLinear(-200.0f), 0.0f);
    EXPECT_EQ(mixer::DbToLinear(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(SendLaw, GainPanAndBusStage)
{
    ExpectCases({
        {"centre", 1000, 0, 0.0f, 0.0f, {}, false, kSqrtHalf, kSqrtHalf},
        {"cue bus at its default master", 1000, 2, 0.0f, 0.0f,
         [](SLawContext& c) { c.bus.SetMasterGain(-20.0f, false); }, false, 0.070710681f, 0.070710681f},
        {"hard left", 1000, 0, 0.0f, -1.0f, {}, false, 1.0f, 0.0f},
        {"hard right keeps a tiny positive left", 1000, 0, 0.0f, 1.0f, {}, false, kHardRightLeft, 1.0f},
        {"half right", 1000, 0, 0.0f, 0.5f, {}, false, 0.38268343f, 0.9238795f},
        {"beyond right is clamped", 1000, 0, 0.0f, 1.5f, {}, false, kHardRightLeft, 1.0f},
        {"beyond left is clamped", 1000, 0, 0.0f, -3.0f, {}, false, 1.0f, 0.0f},
        {"-6 dB", 1000, 0, -6.0f, -1.0f, {}, false, 0.5011872f, 0.0f},
        {"above 0 dB is not limited", 1000, 0, 6.0f, -1.0f, {}, false, 1.9952624f, 0.0f},
        {"off gain", 1000, 0, -144.5f, 0.0f, {}, false, 0.0f, 0.0f},
        {"just above the off gain", 1000, 0, -144.4f, -1.0f, {}, false, 6.0255985e-8f, 0.0f},
        {"not a number is off", 1000, 0, std::numeric_limits<float>::quiet_NaN(), 0.0f, {}, false, 0.0f, 0.0f},
        {"downmix", 1000, 0, 0.0f, -1.0f, [](SLawContext& c) { c.bus.SetDownmix(true, false); }, false, 0.5f,
         0.5f},
        {"dim", 1000, 0, 0.0f, 0.0f,
         [](SLawContext& c) {
             ApplySettings(c.mixer, R"({"dim_level": -200})");
             c.bus.SetDim(true, false);
         },
         false, 0.070710681f, 0.070710681f},
        {"dim level off silences", 1000, 0, 0.0f, 0.0f,
         [](SLawContext& c) {
             ApplySettings(c.mixer, R"({"dim_level": -1445})");
             c.bus.SetDim(true, false);
         },
         false, 0.0f, 0.0f},
        {"bus master off", 1000, 0, 0.0f, 0.0f, [](SLawContext& c) { c.bus.SetMasterGain(-144.5f, false); },
         false, 0.0f, 0.0f},
        {"muted bus", 1000, 0, 0.0f, 0.0f, [](SLawContext& c) { c.bus.SetMute(true, false); }, false, 0.0f, 0.0f},
        {"muted send", 1000, 0, 0.0f, 0.0f, [](SLawContext& c) { c.send.SetMute(true, false, false); }, false,
         0.0f, 0.0f},
        {"disabled send", 1000, 0, 0.0f, 0.0f, [](SLawContext& c) { c.send.SetEnabled(false); }, false, 0.0f,
         0.0f},
        {"disabled strip", 1000, 0, 0.0f, 0.0f, [](SLawContext& c) { c.strip.SetEnabled(false, false, false); },
         false, 0.0f, 0.0f},
    });
}

TEST(SendLaw, MixAltRulesActOnBusOneOnly)
{
    ExpectCases({
        {"crossfeed 50", 1000, 1, 0.0f, -1.0f, kSettings(R"({"mix_alt_crossfeed": 50})"), false, 0.9238795f,
         0.38268343f},
        {"crossfeed 100 centres", 1000, 1, 0.0f, -1.0f, kSettings(R"({"mix_alt_crossfeed": 100})"), false,
         kSqrtHalf, kSqrtHalf},
        {"crossfeed not on bus 0", 1000, 0, 0.0f, -1.0f, kSettings(R"({"mix_alt_crossfeed": 100})"), false, 1.0f,
         0.0f},
        {"mode 2 ignores the pan", 1000, 1, -6.0f, 0.7f, kSettings(R"({"mix_alt_mode": 2})"), false, 0.5011872f,
         0.5011872f},
        {"mode 2 has no crossfeed", 1000, 1, 0.0f, -1.0f,
         kSettings(R"({"mix_alt_mode": 2, "mix_alt_crossfeed": 50})"), false, 1.0f, 1.0f},
        {"mode 1 adds the trim", 1000, 1, 0.0f, -1.0f, kSettings(R"({"mix_alt_mode": 1, "mix_alt_trim": 3})"),
         false, 1.4125376f, 0.0f},
        {"mode 0 adds no trim", 1000, 1, 0.0f, -1.0f, kSettings(R"({"mix_alt_trim": 3})"), false, 1.0f, 0.0f},
        {"no trim on bus 0", 1000, 0, 0.0f, -1.0f, kSettings(R"({"mix_alt_mode": 1, "mix_alt_trim": 3})"), false,
         1.0f, 0.0f},
    });
}

// Levels far beyond any screen's range (stored gains and settings are whole
// int32 numbers) must still give finite cells: a cell that overflows stays at
// the largest float, and a silent factor keeps it silent.
TEST(SendLaw, LevelsBeyondTheFloatRangeSaturate)
{
    constexpr float kMax = std::numeric_limits<float>::max();
    EXPECT_EQ(mixer::DbToLinear(1000.0f), kMax);
    EXPECT_EQ(mixer::DbToLinear(std::numeric_limits<float>::infinity()), kMax);
    const auto hugeMaster = [](SLawContext& c) { c.bus.SetMasterGain(214748364.7f, false); };
    ExpectCases({
        {"largest send gain", 1000, 0, 214748364.7f, -1.0f, {}, false, kMax, 0.0f},
        {"largest trim, hard left", 1000, 1, 0.0f, -1.0f,
         kSettings(R"({"mix_alt_mode": 1, "mix_alt_trim": 2147483647})"), false, kMax, 0.0f},
        {"largest master", 1000, 0, 0.0f, 0.0f, hugeMaster, false, kSqrtHalf * kMax, kSqrtHalf * kMax},
        {"largest master and gain", 1000, 0, 214748364.7f, 0.0f, hugeMaster, false, kMax, kMax},
        {"largest master, dim off", 1000, 0, 0.0f, 0.0f,
         [&hugeMaster](SLawContext& c) {
             hugeMaster(c);
             ApplySettings(c.mixer, R"({"dim_level": -1445})");
             c.bus.SetDim(true, false);
         },
         false, 0.0f, 0.0f},
        {"largest master and dim", 1000, 0, 0.0f, -1.0f,
         [&hugeMaster](SLawContext& c) {
             hugeMaster(c);
             ApplySettings(c.mixer, R"({"dim_level": 2147483647})");
             c.bus.SetDim(true, false);
         },
         false, kMax, 0.0f},
        {"downmix of two saturated channels", 1000, 1, 214748364.7f, 0.0f,
         [](SLawContext& c) {
             ApplySettings(c.mixer, R"({"mix_alt_mode": 2})");
             c.bus.SetDownmix(true, false);
         },
         false, kMax, kMax},
    });
}

TEST(SendLaw, SoloAndSoloSafe)
{
    const auto solo = [](SLawContext& c) { c.send.SetSolo(true, false, false); };
    ExpectCases({
        {"soloed with solo PFL is heard at unity", 1000, 0, -30.0f, -1.0f,
         [solo](SLawContext& c) {
             ApplySettings(c.mixer, R"({"solo_pfl": true})");
             solo(c);
         },
         true, 1.0f, 0.0f},
        {"soloed without solo PFL keeps its gain", 1000, 0, -30.0f, -1.0f, solo, true, 0.031622775f, 0.0f},
        {"PFL leaves an unsoloed send alone", 1000, 0, -30.0f, -1.0f, kSettings(R"({"solo_pfl": true})"), false,
         0.031622775f, 0.0f},
        {"another send soloed", 1000, 0, 0.0f, -1.0f, {}, true, 0.0f, 0.0f},
        {"solo safe while another is soloed", 1000, 0, 0.0f, -1.0f,
         [](SLawContext& c) { c.send.SetSoloSafe(true, false, false); }, true, 1.0f, 0.0f},
        {"solo on an effect bus", 1000, 7, 0.0f, -1.0f, solo, true, 1.0f, 0.0f},
        {"another solo on an effect bus", 1000, 7, 0.0f, -1.0f, {}, true, 0.0f, 0.0f},
    });
}

TEST(SendLaw, ReturnAndTalkRouting)
{
    const auto monitorCue3 = [](SLawContext& c) { c.Bus(0).SetCueToMonitoring(3, false); };
    const auto monitoringToCue = [](SLawContext& c) { c.bus.SetMonitoringToCue(true, false); };
    const auto talking = [](SLawContext& c) { c.bus.SetTalkingToCue(true, false, false); };
    ExpectCases({
        // Bus 0 monitoring cue bus 3 (returns on strips 6 and 7, -20 dB master).
        {"physical strip while a cue is monitored", 1000, 0, 0.0f, -1.0f, monitorCue3, false, 0.0f, 0.0f},
        {"soloed physical strip while a cue is monitored", 1000, 0, 0.0f, -1.0f,
         [monitorCue3](SLawContext& c) {
             monitorCue3(c);
             c.send.SetSolo(true, false, false);
         },
         true, 1.0f, 0.0f},
        {"return of the monitored cue, compensated", 6, 0, 0.0f, -1.0f, monitorCue3, false, 10.0f, 0.0f},
        {"right return of the monitored cue", 7, 0, 0.0f, 1.0f, monitorCue3, false, 10.0f * kHardRightLeft, 10.0f},
        {"return of another cue", 4, 0, 0.0f, -1.0f, monitorCue3, false, 0.0f, 0.0f},
        {"cue return with no cue monitored", 6, 0, 0.0f, -1.0f, {}, false, 0.0f, 0.0f},
        {"cue return on a cue bus", 6, 3, 0.0f, -1.0f, monitorCue3, false, 0.0f, 0.0f},
        // Cue bus 2 carrying the monitor mix: bus 0 returns on strips 0 and 1,
        // at its -20 dB master.
        {"main mix return on a cue bus", 0, 2, 0.0f, -1.0f, monitoringToCue, false, 10.0f, 0.0f},
        {"alternate mix return on a cue bus", 2, 2, 0.0f, -1.0f, monitoringToCue, false, 0.0f, 0.0f},
        {"mix return without monitoring to cue", 0, 2, 0.0f, -1.0f, {}, false, 0.0f, 0.0f},
        {"mix return on a monitor bus", 0, 1, 0.0f, -1.0f, monitoringToCue, false, 0.0f, 0.0f},
        {"physical strip without self cue on a cue bus carrying the mix", 1000, 2, 0.0f, -1.0f, monitoringToCue,
         false, 0.0f, 0.0f},
        {"talk while talking to cue", 998, 2, 0.0f, -1.0f, talking, false, 1.0f, 0.0f},
        {"talk while not talking to cue", 998, 2, 0.0f, -1.0f, {}, false, 0.0f, 0.0f},
        {"talk ignores has solo", 998, 2, 0.0f, -1.0f, talking, true, 1.0f, 0.0f},
        {"talk to a monitor bus", 998, 0, 0.0f, -1.0f, {}, false, 0.0f, 0.0f},
        {"talk to an effect bus, even enabled", 998, 7, 0.0f, -1.0f,
         [](SLawContext& c) { c.send.SetEnabled(true); }, false, 0.0f, 0.0f},
        {"remote talk while talking to cue", 999, 4, 0.0f, -1.0f, talking, false, 1.0f, 0.0f},
    });
}

// Self cue and the bus's enabled flag change only through the strip's and
// the bus's updates.
TEST(SendLaw, SelfCueAndDisabledBus)
{
    CChangeSet changes;
    const auto selfCue = [&changes](int cue) {
        return [&changes, cue](SLawContext& c) {
            c.bus.SetMonitoringToCue(true, false);
            const std::string value = R"({"self_cue_id": )" + std::to_string(cue) + "}";
            c.strip.UpdateByPath(false, "", *quarna_test::ParseJson(value), SharedJsonDocument(), changes);
        };
    };
    ExpectCases({
        {"own cue bus carrying the mix", 1000, 2, 0.0f, -1.0f, selfCue(2), false, 1.0f, 0.0f},
        {"own cue bus, another send soloed", 1000, 2, 0.0f, -1.0f, selfCue(2), true, 0.0f, 0.0f},
        {"another cue bus carrying the mix", 1000, 2, 0.0f, -1.0f, selfCue(3), false, 0.0f, 0.0f},
        {"disabled bus", 1000, 0, 0.0f, -1.0f,
         [&changes](SLawContext& c) {
             c.bus.UpdateByPath(false, "", *quarna_test::ParseJson(R"({"enabled": false})"), SharedJsonDocument(),
                                changes);
         },
         false, 0.0f, 0.0f},
    });
}

TEST(SendLaw, WritesTheStripsCellsOfTheBusOnlyWhenAsked)
{
    const auto under = NewMixer();
    const auto send = SendOf(*under.mixer, 1000, 2);
    send->GetBus()->SetMasterGain(0.0f, false);
    under.engine->Link().ClearRecords();

    send->UpdateMatrix(false, false);
    EXPECT_THAT(SetTexts(*under.engine), IsEmpty());

    send->UpdateMatrix(false, true);
    // Row 40, columns 4 and 5: the second stage's first module, both at -3 dB.
    EXPECT_THAT(SetTexts(*under.engine),
                testing::ElementsAre(
                    R"({"path":"$._modules[?(@.id==53)][0].nodes!","value":{"N8_4":"-30","N8_5":"-30"}})"));
}

TEST(SendLaw, NoRowLeavesTheGridAndTheDeviceAlone)
{
    const auto under = NewMixer();
    const auto strip = StripOf(*under.mixer, 1000);
    const auto send = SendOf(*under.mixer, 1000, 0);
    const auto grid = under.mixer->GetGrid();
    grid->SetGain(40, 0, 0.25f);
    grid->SetGain(40, 1, 0.5f);
    strip->GetInput()->SetMatrixRow(-1);
    under.engine->Link().ClearRecords();

    send->SetGain(-6.0f, true, true);
    send->UpdateMatrix(false, true);

    EXPECT_EQ(grid->GetGain(40, 0), 0.25f);
    EXPECT_EQ(grid->GetGain(40, 1), 0.5f);
    EXPECT_THAT(SetTexts(*under.engine), IsEmpty());
}

} // namespace
