#include "mixer/CBusses.h"
#include "mixer/CGrid.h"
#include "mixer/CMixer.h"
#include "mixer/MixerMatrix.h"

#include "MixerTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace mixer = oem_ui_process::music_engine;
using mixer::CGrid;
using quarna_test::NewMixer;
using quarna_test::SetTexts;

std::string NodesChange(int module, const std::string& nodes)
{
    return R"({"path":"$._modules[?(@.id==)" + std::to_string(module) + R"()][0].nodes!","value":)" + nodes + "}";
}

TEST(MatrixWriter, LevelTexts)
{
    struct SCase {
        float gain;
        const char* text;
    };
    const float floor = std::ldexp(1.0f, -24);
    const SCase cases[] = {
        {1.0f, "0"},
        {2.0f, "60"},
        {0.5f, "-60"},
        {floor, "-1445"},
        {std::nextafter(floor, 1.0f), "-1444"},
        {0.0f, "-1445"},
        {-1.0f, "-1445"},
        {std::numeric_limits<float>::quiet_NaN(), "-1445"},
        {0.1f, "-200"},
        {0.99f, "0"},
        {10.0f, "200"},
        {1.122f, "9"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(mixer::MatrixLevelText(c.gain), c.text) << c.gain;
}

TEST(MatrixWriter, CellPlacement)
{
    struct SCase {
        int row;
        int column;
        int module;
        const char* node;
    };
    const SCase cases[] = {
        {0, 0, 50, "N0_0"},   {5, 10, 51, "N5_2"},  {31, 23, 52, "N31_7"}, {32, 0, 53, "N0_0"},
        {35, 9, 54, "N3_1"},  {41, 17, 55, "N9_1"}, {87, 7, 53, "N55_7"},
    };
    for (const SCase& c : cases) {
        const int index = mixer::MatrixModuleIndex(c.row, c.column);
        ASSERT_GE(index, 0);
        EXPECT_EQ(mixer::kMatrixModules[static_cast<std::size_t>(index)], c.module) << c.row << "," << c.column;
        EXPECT_EQ(mixer::MatrixNodeName(c.row, c.column), c.node);
    }
    for (const auto& [row, column] : std::vector<std::pair<int, int>>{{-1, 0}, {88, 0}, {0, 24}, {0, -1}})
        EXPECT_EQ(mixer::MatrixModuleIndex(row, column), -1);
}

TEST(MatrixWriter, ASendWriteIsOneDocumentOfTwoNodes)
{
    const auto under = NewMixer();
    mixer::CMixer& m = *under.mixer;
    under.engine->Link().ClearRecords();
    m.GetGrid()->SetGain(5, 10, 1.0f);
    m.GetGrid()->SetGain(5, 11, 0.5f);
    struct SCase {
        int bus;
        int row;
        std::string change;
    };
    const SCase cases[] = {
        {0, 5, NodesChange(50, R"({"N5_0":"-1445","N5_1":"-1445"})")},
        {5, 5, NodesChange(51, R"({"N5_2":"0","N5_3":"-60"})")},
        {9, 41, NodesChange(55, R"({"N9_2":"-1445","N9_3":"-1445"})")},
        {1, 41, NodesChange(53, R"({"N9_2":"-1445","N9_3":"-1445"})")},
    };
    for (const SCase& c : cases) {
        under.engine->Link().ClearRecords();
        m.WriteMatrixNodes(m.GetBusses()->Find(c.bus), c.row);
        EXPECT_THAT(SetTexts(*under.engine), ElementsAre(c.change)) << c.bus << "/" << c.row;
    }
    under.engine->Link().ClearRecords();
    m.WriteMatrixNodes(m.GetBusses()->Find(5), -1);
    m.WriteMatrixNodes(m.GetBusses()->Find(5), 88);
    m.WriteMatrixNodes(nullptr, 5);
    EXPECT_THAT(SetTexts(*under.engine), IsEmpty());
}

TEST(MatrixWriter, ResetGridThenWholeMatrix)
{
    const auto under = NewMixer();
    mixer::CMixer& m = *under.mixer;
    m.GetGrid()->SetGain(3, 3, 1.0f);
    m.ResetGrid();
    const CGrid& grid = *m.GetGrid();
    int unity = 0;
    for (int row = 0; row < CGrid::kRows; ++row) {
        for (int column = 0; column < CGrid::kColumns; ++column) {
            const float gain = grid.GetGain(row, column);
            if (gain != 0.0f) {
                EXPECT_EQ(gain, 1.0f);
                EXPECT_EQ(column % 8, row - 32) << row << "," << column;
                ++unity;
            }
        }
    }
    EXPECT_EQ(unity, 24);
    EXPECT_THAT(SetTexts(*under.engine), testing::SizeIs(2u)) << "only Init's reverb set-up";

    under.engine->Link().ClearRecords();
    m.WriteMatrixNodes(nullptr);
    const std::string diagonal = R"({"N0_0":"0","N1_1":"0","N2_2":"0","N3_3":"0","N4_4":"0","N5_5":"0",)"
                                 R"("N6_6":"0","N7_7":"0","others":"-1445"})";
    EXPECT_THAT(SetTexts(*under.engine),
                ElementsAre(NodesChange(50, R"({"others":"-1445"})"), NodesChange(51, R"({"others":"-1445"})"),
                            NodesChange(52, R"({"others":"-1445"})"), NodesChange(53, diagonal),
                            NodesChange(54, diagonal), NodesChange(55, diagonal)));
}

TEST(MatrixWriter, WholeMatrixNamesAudibleCellsOfTheBussesThatExist)
{
    const auto under = NewMixer();
    CGrid grid("grid", 0, under.mixer);
    grid.SetGain(20, 3, 2.0f);    // bus 1, right
    grid.SetGain(20, 4, 0.5f);    // bus 2, which the writer is told is missing
    grid.SetGain(60, 22, 1.0f);   // bus 11, left
    grid.SetGain(87, 22, 1.0f);   // beyond 24 peered rows
    std::vector<std::pair<int, std::string>> written;
    mixer::WriteWholeMatrix(
        grid,
        [](std::int32_t id, mixer::SMatrixBusColumns& columns) {
            if (id == 2)
                return false;
            columns = {2 * id, 2};
            return true;
        },
        24, [&written](std::int32_t module, const JsonValue& nodes) {
            written.emplace_back(module, JsonToString(nodes));
        });
    using Written = std::pair<int, std::string>;
    EXPECT_THAT(written, ElementsAre(Written{50, R"({"N20_3":"60","others":"-1445"})"},
                                     Written{51, R"({"others":"-1445"})"}, Written{52, R"({"others":"-1445"})"},
                                     Written{53, R"({"others":"-1445"})"}, Written{54, R"({"others":"-1445"})"},
                                     Written{55, R"({"N28_6":"0","others":"-1445"})"}));
}

TEST(MatrixWriter, ABusWriteCoversBothStages)
{
    const auto under = NewMixer();
    mixer::CMixer& m = *under.mixer;
    m.ResetGrid();
    under.engine->Link().ClearRecords();
    m.WriteMatrixNodes(m.GetBusses()->Find(5));
    const std::vector<std::string> sets = SetTexts(*under.engine);
    ASSERT_EQ(sets.size(), 2u);
    const SharedJsonDocument first = quarna_test::ParseJson(sets[0]);
    const SharedJsonDocument second = quarna_test::ParseJson(sets[1]);
    EXPECT_EQ(std::string((*first)["path"].GetString()), "$._modules[?(@.id==51)][0].nodes!");
    EXPECT_EQ(std::string((*second)["path"].GetString()), "$._modules[?(@.id==54)][0].nodes!");
    EXPECT_EQ((*first)["value"].MemberCount(), 64u);
    EXPECT_EQ((*second)["value"].MemberCount(), 112u);
    EXPECT_THAT(sets[0], HasSubstr(R"("value":{"N0_2":"-1445","N1_2":"-1445",)"));
    EXPECT_THAT(sets[0], HasSubstr(R"("N31_2":"-1445","N0_3":"-1445",)"));
    EXPECT_THAT(sets[1], HasSubstr(R"("N2_2":"0",)"));
    EXPECT_THAT(sets[1], HasSubstr(R"("N55_3":"-1445"})"));

    // With 24 peered rows the second stage ends at row 63.
    std::vector<std::size_t> counts;
    mixer::WriteMatrixBus(*m.GetGrid(), {10, 2}, 24,
                          [&counts](std::int32_t, const JsonValue& nodes) { counts.push_back(nodes.MemberCount()); });
    EXPECT_THAT(counts, ElementsAre(64u, 64u));
}

} // namespace
