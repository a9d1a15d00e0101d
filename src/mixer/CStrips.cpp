#include "mixer/CStrips.h"

namespace oem_ui_process::music_engine {

namespace {

const CMixerCollectionBase::SDescription kStripsDescription = {
    EMCK_strip_added, EMCK_strip_removed, EMCK_strips_changed, "Unable to create source\n", "Strip"};

} // namespace

CStrips::CStrips(std::string path, const std::shared_ptr<CMixer>& mixer)
    : CMixerCollection<CStrip>(std::move(path), mixer, kStripsDescription)
{
}

CStrips::~CStrips()
{
    Clear();
}

std::shared_ptr<CStrip> CStrips::Add(std::int32_t id, std::int32_t type, std::shared_ptr<CInput> input,
                                     CChangeSet& changeSet)
{
    return AddElement(id, changeSet, type, std::move(input));
}

bool CStrips::RemoveAll(CChangeSet& changeSet)
{
    m_displayedStrips.clear();
    return CMixerCollection<CStrip>::RemoveAll(changeSet);
}

void CStrips::Clear()
{
    CChangeSet discarded;
    RemoveAll(discarded);
}

void CStrips::AssignInputMatrixRows() {}

std::shared_ptr<CStrip> CStrips::GetDisplayedAt(std::int32_t position) const
{
    const auto index = static_cast<std::size_t>(position);
    return position >= 0 && index < m_displayedStrips.size() ? m_displayedStrips[index] : nullptr;
}

void CStrips::AddDisplayed(const std::shared_ptr<CStrip>& /*strip*/, bool /*bAfterPhysical*/) {}
void CStrips::RebuildDisplayedStrips() {}
void CStrips::ResetDisplayedStrips(int /*mode*/) {}
void CStrips::UpdateDisplayedStrips(bool /*bStorage*/, std::string_view /*path*/, const JsonValue& /*value*/,
                                    const SharedJsonDocument& /*publishList*/)
{
}
void CStrips::DisplayedStripsToJson(bool /*bStorage*/, JsonValue& /*array*/, MemoryPoolAllocator& /*allocator*/) const
{
}
bool CStrips::MoveLeft(const std::shared_ptr<CStrip>& /*strip*/)
{
    return false;
}
bool CStrips::MoveRight(const std::shared_ptr<CStrip>& /*strip*/)
{
    return false;
}
bool CStrips::MoveGroupLeft(const std::shared_ptr<CStrip>& /*strip*/)
{
    return false;
}
bool CStrips::MoveGroupRight(const std::shared_ptr<CStrip>& /*strip*/)
{
    return false;
}
bool CStrips::MoveBlockLeft(const StripList& /*block*/, bool /*bSkipGroups*/)
{
    return false;
}
bool CStrips::MoveBlockRight(const StripList& /*block*/, bool /*bSkipGroups*/)
{
    return false;
}
void CStrips::RenumberDisplayed() {}

} // namespace oem_ui_process::music_engine
