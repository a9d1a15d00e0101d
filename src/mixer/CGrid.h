#pragma once

#include "mixer/CCell.h"
#include "mixer/CMixerElement.h"

#include <array>
#include <cstddef>

namespace oem_ui_process::music_engine {

// The mixer's model of the device's DSP mixing matrix: 88 source rows by 24
// bus-channel columns of linear gains. It stores and returns numbers; what
// the rows and columns stand for is the mixer's and the sends' business.
class CGrid : public CMixerElement {
public:
    static constexpr int kRows = 88;
    static constexpr int kColumns = 24;

    // Every cell 0.
    CGrid(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer);
    ~CGrid() override;

    // 0 outside the matrix; a negative row or column is outside.
    float GetGain(int row, int column) const;
    // Does nothing outside the matrix.
    void SetGain(int row, int column, float gain);
    // Every cell 0.
    void Clear();
    // Every cell 0; true.
    bool Reset();

private:
    static bool Contains(int row, int column);

    std::array<CCell, static_cast<std::size_t>(kRows * kColumns)> m_cells;
};

} // namespace oem_ui_process::music_engine
