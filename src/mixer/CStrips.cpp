#include "mixer/CStrips.h"

#include "mixer/CGrid.h"
#include "mixer/CGroup.h"
#include "mixer/CInput.h"
#include "mixer/CMixer.h"
#include "mixer/MixerIdPlan.h"
#include "mixer/MixerJson.h"

#include "json/CBoundedArrayWalk.h"
#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"

#include <algorithm>

namespace oem_ui_process::music_engine {

namespace {

const CMixerCollectionBase::SDescription kStripsDescription = {
    EMCK_strip_added, EMCK_strip_removed, EMCK_strips_changed, "Unable to create source\n", "Strip"};

// The gain-matrix rows of the physical inputs: 40 up to the last row.
constexpr std::int32_t kFirstPhysicalRow = 40;

// The display positions of a block start from these, so that unlisted
// members count for nothing.
constexpr std::int32_t kNoLowPosition = 10000;
constexpr std::int32_t kNoHighPosition = -1;

bool HasIdentity(const CStrip& strip)
{
    const std::shared_ptr<CInput> input = strip.GetInput();
    return input && input->GetIdentity().IsSet();
}

bool IsShownPhysical(const CStrip& strip)
{
    return strip.GetType() == EST_physical && strip.IsEnabled() && HasIdentity(strip);
}

bool Contains(const CStrips::StripList& list, const std::shared_ptr<CStrip>& strip)
{
    return std::find(list.begin(), list.end(), strip) != list.end();
}

// Whether the strip has a linked input and the neighbour's linked input is
// the strip's input: the two are one linked pair.
bool IsLinkedTo(const CStrip& strip, const CStrip& neighbour)
{
    const std::shared_ptr<CInput> input = strip.GetInput();
    const std::shared_ptr<CInput> neighbourInput = neighbour.GetInput();
    return input && input->GetLinkedInput() && neighbourInput && neighbourInput->GetLinkedInput() == input;
}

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
    // The strips outlive the collection in the physical-input list; a stale
    // position would let a move index the emptied list.
    m_displayedStrips.clear();
    RenumberDisplayed();
    return CMixerCollection<CStrip>::RemoveAll(changeSet);
}

void CStrips::Clear()
{
    CChangeSet discarded;
    RemoveAll(discarded);
}

void CStrips::AssignInputMatrixRows()
{
    std::int32_t nextRow = kFirstPhysicalRow;
    for (const std::shared_ptr<CStrip>& strip : GetElements()) {
        const std::shared_ptr<CInput> input = strip->GetInput();
        if (strip->GetType() != EST_physical || !input)
            continue;
        if (nextRow < CGrid::kRows && strip->IsEnabled() && input->GetIdentity().IsSet())
            input->SetMatrixRow(nextRow++);
        else
            input->SetMatrixRow(-1);
    }
}

std::size_t CStrips::RemoveInputStrips(std::int32_t inputType, std::int32_t firstId)
{
    const auto removed = [inputType, firstId](const std::shared_ptr<CStrip>& strip) {
        const std::shared_ptr<CInput> input = strip ? strip->GetInput() : nullptr;
        return input && input->GetType() == inputType && input->GetId() >= firstId;
    };
    const std::size_t count = RemoveElementsIf(removed);
    m_physicalStrips.erase(std::remove_if(m_physicalStrips.begin(), m_physicalStrips.end(), removed),
                           m_physicalStrips.end());
    // A listed strip that the mixer no longer holds would be shown with an
    // id that names nothing.
    m_displayedStrips.erase(std::remove_if(m_displayedStrips.begin(), m_displayedStrips.end(), removed),
                            m_displayedStrips.end());
    RenumberDisplayed();
    return count;
}

std::shared_ptr<CStrip> CStrips::GetDisplayedAt(std::int32_t position) const
{
    const auto index = static_cast<std::size_t>(position);
    return position >= 0 && index < m_displayedStrips.size() ? m_displayedStrips[index] : nullptr;
}

void CStrips::AddDisplayed(const std::shared_ptr<CStrip>& strip, bool bAfterPhysical)
{
    if (!strip || Contains(m_displayedStrips, strip))
        return;
    if (bAfterPhysical && strip->GetType() == EST_physical) {
        const auto physicalCount = std::count_if(m_displayedStrips.begin(), m_displayedStrips.end(),
                                                 [](const std::shared_ptr<CStrip>& listed) {
                                                     return listed->GetType() == EST_physical;
                                                 });
        m_displayedStrips.insert(m_displayedStrips.begin() + physicalCount, strip);
    } else {
        m_displayedStrips.push_back(strip);
    }
    RenumberDisplayed();
}

void CStrips::AppendDisplayed(const std::shared_ptr<CStrip>& strip)
{
    if (strip && !Contains(m_displayedStrips, strip))
        m_displayedStrips.push_back(strip);
}

void CStrips::RenumberDisplayed()
{
    for (const std::shared_ptr<CStrip>& strip : GetElements())
        strip->SetDisplayPosition(-1);
    for (std::size_t index = 0; index < m_displayedStrips.size(); ++index)
        m_displayedStrips[index]->SetDisplayPosition(static_cast<std::int32_t>(index));
}

void CStrips::RebuildDisplayedStrips()
{
    for (std::size_t index = m_displayedStrips.size(); index-- > 0;) {
        const CStrip& strip = *m_displayedStrips[index];
        if (strip.GetType() == EST_physical && !IsShownPhysical(strip))
            m_displayedStrips.erase(m_displayedStrips.begin() + static_cast<std::ptrdiff_t>(index));
    }
    for (const std::shared_ptr<CStrip>& strip : GetElements()) {
        if (IsShownPhysical(*strip) && !Contains(m_displayedStrips, strip))
            AddDisplayed(strip, true);
    }
    RenumberDisplayed();
}

void CStrips::ResetDisplayedStrips(int mode)
{
    if (mode == 1 || mode == -1) {
        m_displayedStrips.clear();
        const auto appendWhere = [this](auto&& bWanted) {
            for (const std::shared_ptr<CStrip>& strip : GetElements()) {
                if (strip->IsEnabled() && bWanted(*strip))
                    AppendDisplayed(strip);
            }
        };
        appendWhere([](const CStrip& strip) { return strip.GetType() == EST_physical && HasIdentity(strip); });
        appendWhere([](const CStrip& strip) { return strip.GetType() == EST_effect_return; });
        appendWhere([](const CStrip& strip) { return strip.GetType() == EST_playback; });
        appendWhere([](const CStrip& strip) { return strip.GetType() == EST_cue_return; });
        appendWhere([](const CStrip& strip) {
            return strip.GetType() == EST_talk || strip.GetType() == EST_remote_talk;
        });
        RenumberDisplayed();
        return;
    }
    if (mode == 2) {
        const std::shared_ptr<CMixer> mixer = GetMixer();
        for (const std::shared_ptr<CStrip>& strip : GetElements()) {
            if (strip->GetType() != EST_physical)
                continue;
            strip->SetEnabled(true, false, false);
            RebuildDisplayedStrips();
            if (mixer)
                mixer->RebuildMatrix(true);
        }
        RebuildDisplayedStrips();
    }
}

void CStrips::UpdateDisplayedStrips(bool /*bStorage*/, std::string_view path, const JsonValue& value,
                                    const SharedJsonDocument& /*publishList*/)
{
    if (!path.empty())
        return;
    if (!value.IsArray()) {
        TraceNotAnArray();
        return;
    }
    m_displayedStrips.clear();
    // The list holds each strip once and a header before each group's first
    // member.
    CBoundedArrayWalk walk(value, GetCount() + static_cast<std::size_t>(mixer_ids::kGroupCount));
    for (rapidjson::SizeType i = 0; i < walk.GetCount(); ++i) {
        const JsonValue& entry = value[i];
        const JsonMember* idMember = nullptr;
        if (walk.IsQuiet())
            idMember = entry.IsObject() ? JsonLocateMember(entry, "id") : nullptr;
        else if (JsonHasMember(entry, "id"))
            idMember = JsonLocateMember(entry, "id");
        if (!idMember) {
            walk.Refuse();
            continue;
        }
        std::int32_t id = 0;
        if (!JsonTryReadNullableInt32(idMember->value, id)) {
            // A text or an out-of-range number would otherwise read as 0
            // and list strip 0.
            if (walk.IsQuiet())
                walk.Refuse();
            else
                TRACE(4, "Displayed strip without a valid id skipped\n");
            continue;
        }
        if (id >= mixer_ids::kDisplayedGroupHeader)
            continue;
        AppendDisplayed(Find(id));
    }
    RenumberDisplayed();
    if (walk.IsQuiet()) {
        const std::shared_ptr<CMixer> mixer = GetMixer();
        walk.Finish(mixer ? (mixer->GetPath() + ".displayed_strips").c_str() : "displayed_strips");
    }
}

void CStrips::DisplayedStripsToJson(bool /*bStorage*/, JsonValue& array, MemoryPoolAllocator& allocator) const
{
    if (!array.IsArray())
        array.SetArray();
    const auto append = [&array, &allocator](std::int32_t id, std::int32_t displayNumber) {
        JsonValue entry(rapidjson::kObjectType);
        JsonAddIntMember(entry, "id", id, allocator);
        JsonAddIntMember(entry, "display_number", displayNumber, allocator);
        array.PushBack(entry, allocator);
    };
    std::vector<std::int32_t> headersWritten;
    for (std::size_t index = 0; index < m_displayedStrips.size(); ++index) {
        const CStrip& strip = *m_displayedStrips[index];
        if (const std::shared_ptr<CGroup> group = strip.GetGroup()) {
            const std::int32_t groupId = group->GetId();
            if (std::find(headersWritten.begin(), headersWritten.end(), groupId) == headersWritten.end()) {
                headersWritten.push_back(groupId);
                append(mixer_ids::kDisplayedGroupHeader + groupId, groupId + 1);
            }
        }
        append(strip.GetId(), static_cast<std::int32_t>(index));
    }
}

void CStrips::PublishDisplayedStrips(const SharedJsonDocument& publishList) const
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!publishList || !mixer)
        return;
    JsonValue list(rapidjson::kArrayType);
    DisplayedStripsToJson(false, list, publishList->GetAllocator());
    AppendChange(publishList, mixer->GetPath() + ".displayed_strips", list);
}

CStrips::StripList CStrips::BlockOf(const std::shared_ptr<CStrip>& strip) const
{
    const std::shared_ptr<CStrip> partner = strip->GetLinkedStrip();
    if (!partner)
        return {strip};
    if (partner->GetDisplayPosition() < strip->GetDisplayPosition())
        return {partner, strip};
    return {strip, partner};
}

CStrips::StripList CStrips::ListedGroupMembers(const std::shared_ptr<CGroup>& group) const
{
    StripList members;
    for (const std::shared_ptr<CStrip>& listed : m_displayedStrips) {
        if (listed->GetType() == EST_physical && listed->GetGroup() == group)
            members.push_back(listed);
    }
    return members;
}

bool CStrips::MoveLeft(const std::shared_ptr<CStrip>& strip)
{
    if (!strip || strip->GetDisplayPosition() <= 0)
        return false;
    bool bSkipGroups = true;
    if (const std::shared_ptr<CGroup> group = strip->GetGroup()) {
        // The first member of a group does not leave it by moving left.
        const StripList members = ListedGroupMembers(group);
        if (!members.empty() && members.front() == strip)
            return false;
        bSkipGroups = false;
    }
    return MoveBlockLeft(BlockOf(strip), bSkipGroups);
}

bool CStrips::MoveRight(const std::shared_ptr<CStrip>& strip)
{
    if (!strip || strip->GetDisplayPosition() >= static_cast<std::int32_t>(m_displayedStrips.size()) - 1)
        return false;
    bool bSkipGroups = true;
    if (const std::shared_ptr<CGroup> group = strip->GetGroup()) {
        const StripList members = ListedGroupMembers(group);
        if (!members.empty() && members.back() == strip)
            return false;
        bSkipGroups = false;
    }
    return MoveBlockRight(BlockOf(strip), bSkipGroups);
}

bool CStrips::MoveGroupLeft(const std::shared_ptr<CStrip>& strip)
{
    return strip && MoveBlockLeft(ListedGroupMembers(strip->GetGroup()), true);
}

bool CStrips::MoveGroupRight(const std::shared_ptr<CStrip>& strip)
{
    return strip && MoveBlockRight(ListedGroupMembers(strip->GetGroup()), true);
}

bool CStrips::GetBlockBounds(const StripList& block, std::int32_t& lo, std::int32_t& hi) const
{
    if (block.empty())
        return false;
    lo = kNoLowPosition;
    hi = kNoHighPosition;
    for (const std::shared_ptr<CStrip>& member : block) {
        if (!member || member->GetType() != EST_physical)
            return false;
        const std::int32_t position = member->GetDisplayPosition();
        if (position < 0)
            continue;
        lo = std::min(lo, position);
        hi = std::max(hi, position);
    }
    return true;
}

bool CStrips::MoveBlockLeft(const StripList& block, bool bSkipGroups)
{
    std::int32_t lo = 0;
    std::int32_t hi = 0;
    // A block with no listed member has no place to move left from.
    if (!GetBlockBounds(block, lo, hi) || hi == kNoHighPosition)
        return false;
    std::int32_t target = lo - 1;
    if (target < 0)
        return false;
    const std::shared_ptr<CStrip> atTarget = m_displayedStrips[static_cast<std::size_t>(target)];
    if (bSkipGroups && atTarget->GetGroup()) {
        const StripList members = ListedGroupMembers(atTarget->GetGroup());
        if (!members.empty())
            target = members.front()->GetDisplayPosition();
    } else if (target > 0 && IsLinkedTo(*atTarget, *m_displayedStrips[static_cast<std::size_t>(target - 1)])) {
        --target;
    }
    PlaceBlock(block, target - 1);
    return true;
}

bool CStrips::MoveBlockRight(const StripList& block, bool bSkipGroups)
{
    std::int32_t lo = 0;
    std::int32_t hi = 0;
    if (!GetBlockBounds(block, lo, hi))
        return false;
    std::int32_t target = hi + 1;
    const auto count = static_cast<std::int32_t>(m_displayedStrips.size());
    if (target >= count)
        return false;
    const std::shared_ptr<CStrip> atTarget = m_displayedStrips[static_cast<std::size_t>(target)];
    // A right move stops before the first strip that is not physical.
    if (atTarget->GetType() != EST_physical)
        return false;
    if (bSkipGroups && atTarget->GetGroup()) {
        const StripList members = ListedGroupMembers(atTarget->GetGroup());
        if (!members.empty())
            target = members.back()->GetDisplayPosition();
    } else if (target + 1 < count && IsLinkedTo(*atTarget, *m_displayedStrips[static_cast<std::size_t>(target + 1)])) {
        ++target;
    }
    PlaceBlock(block, target);
    return true;
}

void CStrips::PlaceBlock(const StripList& block, std::int32_t lastBefore)
{
    // Every listed strip that is not in the block keeps its place relative
    // to the others, also one lying between members of a block that is not
    // one run of adjacent positions: nothing leaves the list by a move.
    StripList former;
    former.swap(m_displayedStrips);
    const auto appendOthers = [&](bool bBefore) {
        for (std::size_t index = 0; index < former.size(); ++index) {
            const bool bIsBefore = static_cast<std::int32_t>(index) <= lastBefore;
            if (bIsBefore == bBefore && !Contains(block, former[index]))
                AppendDisplayed(former[index]);
        }
    };
    appendOthers(true);
    for (const std::shared_ptr<CStrip>& member : block)
        AppendDisplayed(member);
    appendOthers(false);
    RenumberDisplayed();
}

} // namespace oem_ui_process::music_engine
