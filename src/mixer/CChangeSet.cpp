#include "mixer/CChangeSet.h"

#include <algorithm>

namespace oem_ui_process::music_engine {

CChangeSet::CChangeSet() = default;

CChangeSet::~CChangeSet() = default;

void CChangeSet::AddChanged(CChangeSet& changeSet, unsigned kind, int id, bool bRecord)
{
    if (!bRecord || kind >= kMixerChangeKindCount)
        return;
    IdList& list = changeSet.m_lists[kind];
    const auto stored = static_cast<std::uint32_t>(id);
    if (std::find(list.begin(), list.end(), stored) == list.end())
        list.push_back(stored);
}

void CChangeSet::Add(unsigned kind, int id)
{
    AddChanged(*this, kind, id, true);
}

const CChangeSet::IdList& CChangeSet::GetChanged(unsigned kind) const
{
    static const IdList none;
    return kind < kMixerChangeKindCount ? m_lists[kind] : none;
}

bool CChangeSet::IsChanged(unsigned kind, int id) const
{
    const IdList& list = GetChanged(kind);
    return std::find(list.begin(), list.end(), static_cast<std::uint32_t>(id)) != list.end();
}

bool CChangeSet::IsEmpty() const
{
    return std::all_of(m_lists.begin(), m_lists.end(), [](const IdList& list) { return list.empty(); });
}

void CChangeSet::Clear()
{
    for (IdList& list : m_lists)
        list.clear();
}

} // namespace oem_ui_process::music_engine
