#pragma once

// How the gain matrix lies on the device: six DSP matrix modules in two
// cascaded stages. Modules 50, 51 and 52 mix rows 0-31 (bus returns,
// DAW/AUX, talk) into eight bus channels each; modules 53, 54 and 55 mix
// rows 32-87, whose first eight rows carry the first stage's sums of the
// same column block and the rest the local and peered inputs.
//
// A cell is a node of one module, named "N<row>_<column>" within the
// module's block, whose value is the text of the cell's level in tenths of a
// dB.

#include "json/MemoryPoolAllocator.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace oem_ui_process::music_engine {

class CGrid;

// The matrix modules in table order.
constexpr std::array<std::int32_t, 6> kMatrixModules = {50, 51, 52, 53, 54, 55};
// The rows that the first stage mixes; the second stage has the others.
constexpr int kMatrixStageRows = 32;
// The columns of one module.
constexpr int kMatrixBlockColumns = 8;
// The first row of the local and peered inputs.
constexpr int kFirstPeeredMatrixRow = 40;
// The level of every node that a whole-matrix write does not name.
constexpr const char* kMatrixFloorText = "-1445";

// The table index of the module that holds the cell; -1 outside the
// matrix.
int MatrixModuleIndex(int row, int column);
// "N" + the row within the module's rows + "_" + the column within its
// block.
std::string MatrixNodeName(int row, int column);
// The truncated tenths of a dB of a linear gain: 20 log10 taken in single
// precision, and -144.5 dB at or below 2^-24 ("-1445").
std::string MatrixLevelText(float gain);
// "$._modules[?(@.id==" module ")][0].nodes!".
std::string MatrixNodesPath(std::int32_t moduleId);

// The columns that a bus owns: its matrix column and those after it, one
// per channel.
struct SMatrixBusColumns {
    std::int32_t column;
    std::int32_t channelCount;
};

// Receives one document's value, {node: level text, ...}, for one module.
using MatrixNodesWriter = std::function<void(std::int32_t moduleId, const JsonValue& nodes)>;

// The bus's cells of one row: one document of one node per channel. Nothing
// for a row outside the matrix (-1: an input without a row).
void WriteMatrixRow(const CGrid& grid, const SMatrixBusColumns& bus, int row, const MatrixNodesWriter& write);
// All the bus's cells: the first-stage module with rows 0-31, then the
// second-stage module with rows 32 up to 40 + peeredRows - 1; floor cells
// included.
void WriteMatrixBus(const CGrid& grid, const SMatrixBusColumns& bus, int peeredRows, const MatrixNodesWriter& write);
// The whole matrix, one document per module in table order. busColumns(id)
// gives the columns of the bus with that id, false when there is none;
// module i takes the busses 4 (i mod 3) to 4 (i mod 3) + 3. Only cells
// above the floor are named; "others" sets the rest to the floor.
void WriteWholeMatrix(const CGrid& grid, const std::function<bool(std::int32_t, SMatrixBusColumns&)>& busColumns,
                      int peeredRows, const MatrixNodesWriter& write);

} // namespace oem_ui_process::music_engine
