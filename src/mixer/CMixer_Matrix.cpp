#include "mixer/CMixer.h"

#include "mixer/CBus.h"
#include "mixer/CBusses.h"
#include "mixer/CGrid.h"
#include "mixer/CInput.h"
#include "mixer/CStrip.h"
#include "mixer/MixerMatrix.h"

namespace oem_ui_process::music_engine {

void CMixer::WriteMatrixNodes(const std::shared_ptr<CBus>& bus)
{
    if (!m_ptrGrid)
        return;
    const MatrixNodesWriter write = [this](std::int32_t moduleId, const JsonValue& nodes) {
        SetOnDevice(MatrixNodesPath(moduleId), nodes);
    };
    if (bus) {
        WriteMatrixBus(*m_ptrGrid, {bus->GetMatrixColumn(), bus->GetChannelCount()}, m_peeredMatrixRows, write);
        return;
    }
    const std::shared_ptr<CBusses> busses = m_ptrBusses;
    WriteWholeMatrix(
        *m_ptrGrid,
        [&busses](std::int32_t id, SMatrixBusColumns& columns) {
            const std::shared_ptr<CBus> found = busses ? busses->Find(id) : nullptr;
            if (found)
                columns = {found->GetMatrixColumn(), found->GetChannelCount()};
            return found != nullptr;
        },
        m_peeredMatrixRows, write);
}

void CMixer::WriteMatrixNodes(const std::shared_ptr<CBus>& bus, int row)
{
    if (!m_ptrGrid || !bus)
        return;
    WriteMatrixRow(*m_ptrGrid, {bus->GetMatrixColumn(), bus->GetChannelCount()}, row,
                   [this](std::int32_t moduleId, const JsonValue& nodes) {
                       SetOnDevice(MatrixNodesPath(moduleId), nodes);
                   });
}

void CMixer::WriteMatrixNodes(const std::shared_ptr<CBus>& bus, const std::shared_ptr<CStrip>& strip)
{
    if (!strip) {
        WriteMatrixNodes(bus);
        return;
    }
    if (!bus)
        return;
    const std::shared_ptr<CInput> input = strip->GetInput();
    if (!input || input->GetMatrixRow() == -1)
        return;
    WriteMatrixNodes(bus, input->GetMatrixRow());
}

void CMixer::ResetGrid()
{
    if (!m_ptrGrid)
        return;
    m_ptrGrid->Clear();
    // The second stage's first eight rows carry the first stage's sums of
    // the same column block, which pass unchanged.
    for (int k = 0; k < kMatrixBlockColumns; ++k) {
        for (int block = 0; block < 3; ++block)
            m_ptrGrid->SetGain(kMatrixStageRows + k, block * kMatrixBlockColumns + k, 1.0f);
    }
}

void CMixer::RebuildMatrix(bool bWrite)
{
    // Recomputing may reach other busses (a cue bus has the monitor busses
    // recompute too); walk a copy so that nothing it does disturbs the walk.
    for (const std::shared_ptr<CBus>& bus : BussesInOrder())
        bus->UpdateMatrix(false);
    if (bWrite)
        WriteMatrixNodes(std::shared_ptr<CBus>());
}

} // namespace oem_ui_process::music_engine
