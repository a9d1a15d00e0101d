#include "mixer/COutputs.h"

namespace oem_ui_process::music_engine {

namespace {

const CMixerCollectionBase::SDescription kOutputsDescription = {
    EMCK_output_added, EMCK_output_removed, EMCK_outputs_changed, "Unable to create output\n", "Output"};

} // namespace

COutputs::COutputs(std::string path, const std::shared_ptr<CMixer>& mixer)
    : CMixerCollection<COutput>(std::move(path), mixer, kOutputsDescription)
{
}

COutputs::~COutputs() = default;

std::shared_ptr<COutput> COutputs::Add(std::int32_t id, std::int32_t type, std::int32_t channel,
                                       CChangeSet& changeSet)
{
    return AddElement(id, changeSet, type, channel);
}

} // namespace oem_ui_process::music_engine
