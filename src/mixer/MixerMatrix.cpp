#include "mixer/MixerMatrix.h"

#include "mixer/CGrid.h"
#include "mixer/MixerLevels.h"
#include "mixer/MixerPath.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace oem_ui_process::music_engine {

namespace {

// 2^-24: a gain at or below it is silence to the device.
constexpr float kFloorGain = 5.9604644775390625e-8f;
constexpr int kBussesPerModule = 4;

bool IsAboveFloor(float gain)
{
    return gain > kFloorGain;
}

std::string DecimalText(std::int32_t number)
{
    char digits[12];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    return std::string(digits, written.ptr);
}

// The last row of the second stage that carries inputs, within the matrix.
int LastSecondStageRow(int peeredRows)
{
    return std::min(kFirstPeeredMatrixRow + peeredRows - 1, CGrid::kRows - 1);
}

// Whether the column lies in the block of the module with that table index.
bool IsInBlock(int index, int column)
{
    const int first = (index % 3) * kMatrixBlockColumns;
    return column >= first && column < first + kMatrixBlockColumns;
}

void AddNode(JsonValue& nodes, int row, int column, float gain, MemoryPoolAllocator& allocator)
{
    const std::string name = MatrixNodeName(row, column);
    const std::string level = MatrixLevelText(gain);
    nodes.AddMember(JsonValue(name.c_str(), static_cast<rapidjson::SizeType>(name.size()), allocator),
                    JsonValue(level.c_str(), static_cast<rapidjson::SizeType>(level.size()), allocator), allocator);
}

// Every cell of the bus's columns in the module's block, column by column,
// over the rows first to last; with bAboveFloorOnly only the audible ones.
void AddBusNodes(JsonValue& nodes, const CGrid& grid, int index, const SMatrixBusColumns& bus, int firstRow,
                 int lastRow, bool bAboveFloorOnly, MemoryPoolAllocator& allocator)
{
    for (int channel = 0; channel < bus.channelCount; ++channel) {
        const int column = bus.column + channel;
        if (!IsInBlock(index, column))
            continue;
        for (int row = firstRow; row <= lastRow; ++row) {
            const float gain = grid.GetGain(row, column);
            if (!bAboveFloorOnly || IsAboveFloor(gain))
                AddNode(nodes, row, column, gain, allocator);
        }
    }
}

} // namespace

int MatrixModuleIndex(int row, int column)
{
    if (row < 0 || row >= CGrid::kRows || column < 0 || column >= CGrid::kColumns)
        return -1;
    return column / kMatrixBlockColumns + (row >= kMatrixStageRows ? 3 : 0);
}

std::string MatrixNodeName(int row, int column)
{
    const int nodeRow = row >= kMatrixStageRows ? row - kMatrixStageRows : row;
    return "N" + DecimalText(nodeRow) + "_" + DecimalText(column % kMatrixBlockColumns);
}

std::string MatrixLevelText(float gain)
{
    // NaN counts as silence too: the device must never take it for unity.
    float level = kOffGainDb;
    if (IsAboveFloor(gain))
        level = static_cast<float>(20.0 * static_cast<double>(std::log10(gain)));
    return DecimalText(TruncateToInt32(level * 10.0f));
}

std::string MatrixNodesPath(std::int32_t moduleId)
{
    return MixerElementPath("$._modules", moduleId) + ".nodes!";
}

void WriteMatrixRow(const CGrid& grid, const SMatrixBusColumns& bus, int row, const MatrixNodesWriter& write)
{
    const int index = MatrixModuleIndex(row, bus.column);
    if (index < 0)
        return;
    JsonDocument scratch;
    JsonValue nodes(rapidjson::kObjectType);
    AddBusNodes(nodes, grid, index, bus, row, row, false, scratch.GetAllocator());
    write(kMatrixModules[static_cast<std::size_t>(index)], nodes);
}

void WriteMatrixBus(const CGrid& grid, const SMatrixBusColumns& bus, int peeredRows, const MatrixNodesWriter& write)
{
    const int firstIndex = MatrixModuleIndex(0, bus.column);
    if (firstIndex < 0)
        return;
    JsonDocument scratch;
    MemoryPoolAllocator& allocator = scratch.GetAllocator();

    JsonValue firstStage(rapidjson::kObjectType);
    AddBusNodes(firstStage, grid, firstIndex, bus, 0, kMatrixStageRows - 1, false, allocator);
    write(kMatrixModules[static_cast<std::size_t>(firstIndex)], firstStage);

    const int secondIndex = firstIndex + 3;
    JsonValue secondStage(rapidjson::kObjectType);
    AddBusNodes(secondStage, grid, secondIndex, bus, kMatrixStageRows, LastSecondStageRow(peeredRows), false,
                allocator);
    write(kMatrixModules[static_cast<std::size_t>(secondIndex)], secondStage);
}

void WriteWholeMatrix(const CGrid& grid, const std::function<bool(std::int32_t, SMatrixBusColumns&)>& busColumns,
                      int peeredRows, const MatrixNodesWriter& write)
{
    for (std::size_t index = 0; index < kMatrixModules.size(); ++index) {
        const int i = static_cast<int>(index);
        const bool bFirstStage = i < 3;
        const int firstRow = bFirstStage ? 0 : kMatrixStageRows;
        const int lastRow = bFirstStage ? kMatrixStageRows - 1 : LastSecondStageRow(peeredRows);
        JsonDocument scratch;
        MemoryPoolAllocator& allocator = scratch.GetAllocator();
        JsonValue nodes(rapidjson::kObjectType);
        const std::int32_t firstBus = (i % 3) * kBussesPerModule;
        for (std::int32_t id = firstBus; id < firstBus + kBussesPerModule; ++id) {
            SMatrixBusColumns bus{};
            if (busColumns(id, bus))
                AddBusNodes(nodes, grid, i, bus, firstRow, lastRow, true, allocator);
        }
        nodes.AddMember(rapidjson::StringRef("others"), rapidjson::StringRef(kMatrixFloorText), allocator);
        write(kMatrixModules[index], nodes);
    }
}

} // namespace oem_ui_process::music_engine
