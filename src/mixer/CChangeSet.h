#pragma once

#include "mixer/EMixerChangeKind.h"

#include <array>
#include <cstdint>
#include <vector>

namespace oem_ui_process::music_engine {

// The ids of the elements that one or more model operations changed, one list
// per EMixerChangeKind. A list keeps the order of recording and never holds
// an id twice; an id of -1 is kept as 4294967295. The model only adds; its
// caller reads and throws the set away.
class CChangeSet {
public:
    using IdList = std::vector<std::uint32_t>;

    CChangeSet();
    ~CChangeSet();

    // Records the id under the kind when bRecord is true and the kind has a
    // list; kinds above 60 are ignored.
    static void AddChanged(CChangeSet& changeSet, unsigned kind, int id, bool bRecord);

    // AddChanged with bRecord true.
    void Add(unsigned kind, int id);

    // The kind's list; an empty list for a kind above 60.
    const IdList& GetChanged(unsigned kind) const;
    bool IsChanged(unsigned kind, int id) const;
    bool IsEmpty() const;
    void Clear();

private:
    std::array<IdList, kMixerChangeKindCount> m_lists;
};

} // namespace oem_ui_process::music_engine
