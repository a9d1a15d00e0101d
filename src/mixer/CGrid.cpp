#include "mixer/CGrid.h"

namespace oem_ui_process::music_engine {

CGrid::CGrid(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer)
    : CMixerElement(std::move(path), id, std::move(mixer))
{
}

CGrid::~CGrid() = default;

bool CGrid::Contains(int row, int column)
{
    return static_cast<unsigned>(row) < static_cast<unsigned>(kRows)
           && static_cast<unsigned>(column) < static_cast<unsigned>(kColumns);
}

float CGrid::GetGain(int row, int column) const
{
    if (!Contains(row, column))
        return 0.0f;
    return m_cells[static_cast<std::size_t>(row * kColumns + column)].GetGain();
}

void CGrid::SetGain(int row, int column, float gain)
{
    if (!Contains(row, column))
        return;
    m_cells[static_cast<std::size_t>(row * kColumns + column)].SetGain(gain);
}

void CGrid::Clear()
{
    for (CCell& cell : m_cells)
        cell.SetGain(0.0f);
}

bool CGrid::Reset()
{
    Clear();
    return true;
}

} // namespace oem_ui_process::music_engine
