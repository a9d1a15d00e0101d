#include "mixer/CGroups.h"

namespace oem_ui_process::music_engine {

namespace {

const CMixerCollectionBase::SDescription kGroupsDescription = {
    EMCK_group_added, EMCK_group_removed, EMCK_groups_changed, "Unable to create source\n", "Group"};

} // namespace

CGroups::CGroups(std::string path, const std::shared_ptr<CMixer>& mixer)
    : CMixerCollection<CGroup>(std::move(path), mixer, kGroupsDescription)
{
}

CGroups::~CGroups() = default;

std::shared_ptr<CGroup> CGroups::Add(std::int32_t id, std::string name, const CColor& color, CChangeSet& changeSet)
{
    return AddElement(id, changeSet, std::move(name), color);
}

} // namespace oem_ui_process::music_engine
