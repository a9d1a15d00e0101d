#pragma once

#include "mixer/CMixerCollection.h"
#include "mixer/CStrip.h"

#include <vector>

namespace oem_ui_process::music_engine {

class CGroup;

// The mixer's strips, at the mixer's path + ".strips". Besides all strips
// it keeps the physical-input strips (the sends' group members) and the
// displayed strips: the strips that the mixing screens show, left to right.
class CStrips : public CMixerCollection<CStrip> {
public:
    using StripList = std::vector<std::shared_ptr<CStrip>>;

    CStrips(std::string path, const std::shared_ptr<CMixer>& mixer);
    ~CStrips() override;

    // A new strip of the input with its empty sends; empty on failure.
    std::shared_ptr<CStrip> Add(std::int32_t id, std::int32_t type, std::shared_ptr<CInput> input,
                                CChangeSet& changeSet);
    // Empties the displayed list first.
    bool RemoveAll(CChangeSet& changeSet);
    void Clear();

    // Gives the inputs of the enabled physical strips with an identity the
    // rows 40-87 in collection order; the others get -1.
    void AssignInputMatrixRows();

    // The physical-input strips, which the mixer fills; the engine's load
    // trims them.
    StripList& GetPhysicalStrips() { return m_physicalStrips; }
    const StripList& GetPhysicalStrips() const { return m_physicalStrips; }

    // Drops the strips of the inputs of that type whose id is at least
    // firstId from all three lists; the inputs stay. Records and publishes
    // nothing. Answers how many strips left the list of all strips.
    std::size_t RemoveInputStrips(std::int32_t inputType, std::int32_t firstId);
    // The displayed strips.
    const StripList& GetDisplayedStrips() const { return m_displayedStrips; }
    // Empty when no strip is shown at that position.
    std::shared_ptr<CStrip> GetDisplayedAt(std::int32_t position) const;
    // A listed strip stays where it is; a physical strip may go right after
    // the listed physical strips, any other strip goes last.
    void AddDisplayed(const std::shared_ptr<CStrip>& strip, bool bAfterPhysical);
    // Drops the physical strips that no longer qualify and inserts those
    // that now do after the listed physical strips.
    void RebuildDisplayedStrips();
    // 1 or -1: the default arrangement; 2: every physical strip enabled;
    // other modes do nothing.
    void ResetDisplayedStrips(int mode);
    // Takes a stored or received list in its order.
    void UpdateDisplayedStrips(bool bStorage, std::string_view path, const JsonValue& value,
                               const SharedJsonDocument& publishList);
    // {"id", "display_number"} per listed strip, a group's header before its
    // first member.
    void DisplayedStripsToJson(bool bStorage, JsonValue& array, MemoryPoolAllocator& allocator) const;
    // Appends {"path": mixer path + ".displayed_strips", "value": the
    // displayed strips}; nothing without a publish list or a mixer.
    void PublishDisplayedStrips(const SharedJsonDocument& publishList) const;
    // The moves of the strip setup screen; true when the list changed.
    bool MoveLeft(const std::shared_ptr<CStrip>& strip);
    bool MoveRight(const std::shared_ptr<CStrip>& strip);
    bool MoveGroupLeft(const std::shared_ptr<CStrip>& strip);
    bool MoveGroupRight(const std::shared_ptr<CStrip>& strip);
    bool MoveBlockLeft(const StripList& block, bool bSkipGroups);
    bool MoveBlockRight(const StripList& block, bool bSkipGroups);

private:
    // Appends a strip that is not listed yet, without renumbering.
    void AppendDisplayed(const std::shared_ptr<CStrip>& strip);
    // Every strip -1, then every listed strip its index.
    void RenumberDisplayed();
    // The strip, or the strip and its linked partner, the one further left
    // first.
    StripList BlockOf(const std::shared_ptr<CStrip>& strip) const;
    // The listed physical strips of the group (or without a group, for an
    // empty one), in list order.
    StripList ListedGroupMembers(const std::shared_ptr<CGroup>& group) const;
    // The smallest and largest display positions of the block's listed
    // strips (10000 and -1 when none is listed); false for an empty block or
    // one holding a strip that is not physical.
    bool GetBlockBounds(const StripList& block, std::int32_t& lo, std::int32_t& hi) const;
    // Lists the other strips up to position lastBefore, the block, then the
    // other strips after it.
    void PlaceBlock(const StripList& block, std::int32_t lastBefore);

    StripList m_physicalStrips;
    StripList m_displayedStrips;
};

} // namespace oem_ui_process::music_engine
