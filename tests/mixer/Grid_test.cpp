#include "mixer/CGrid.h"

#include <gtest/gtest.h>

namespace {

using oem_ui_process::music_engine::CGrid;

std::shared_ptr<CGrid> NewGrid()
{
    return std::make_shared<CGrid>("$.m.grid", 0, std::weak_ptr<oem_ui_process::music_engine::CMixer>());
}

bool AllZero(const CGrid& grid)
{
    for (int row = 0; row < CGrid::kRows; ++row) {
        for (int column = 0; column < CGrid::kColumns; ++column) {
            if (grid.GetGain(row, column) != 0.0f)
                return false;
        }
    }
    return true;
}

TEST(Grid, NewGridIsSilent)
{
    const auto grid = NewGrid();
    EXPECT_TRUE(AllZero(*grid));
    EXPECT_EQ(grid->GetPath(), "$.m.grid");
    EXPECT_EQ(grid->GetId(), 0);
}

TEST(Grid, CellsOutsideTheMatrixReadZeroAndTakeNothing)
{
    const auto grid = NewGrid();
    struct Cell {
        int row, column;
    };
    const Cell outside[] = {{88, 0}, {0, 24}, {-1, 0}, {0, -1}, {-1, -1}, {1000000, 3}, {3, 2147483647}};
    for (const Cell& cell : outside) {
        grid->SetGain(cell.row, cell.column, 1.0f);
        EXPECT_EQ(grid->GetGain(cell.row, cell.column), 0.0f) << cell.row << "," << cell.column;
    }
    EXPECT_TRUE(AllZero(*grid)) << "nothing landed on a cell inside";
}

TEST(Grid, CellsKeepTheirGainsUntilCleared)
{
    const auto grid = NewGrid();
    grid->SetGain(87, 23, 0.5f);
    grid->SetGain(0, 0, 1.0f);
    grid->SetGain(32, 8, 0.25f);
    EXPECT_EQ(grid->GetGain(87, 23), 0.5f);
    EXPECT_EQ(grid->GetGain(0, 0), 1.0f);
    EXPECT_EQ(grid->GetGain(32, 8), 0.25f);
    EXPECT_EQ(grid->GetGain(8, 32 % 24), 0.0f) << "row-major: (32, 8) is not (8, 8)";
    grid->Clear();
    EXPECT_TRUE(AllZero(*grid));
    grid->SetGain(40, 1, 0.75f);
    EXPECT_TRUE(grid->Reset());
    EXPECT_TRUE(AllZero(*grid));
}

} // namespace
