#include "mixer/CStrip.h"

#include "mixer/CBus.h"
#include "mixer/CBusses.h"
#include "mixer/CChangeSet.h"
#include "mixer/CGroup.h"
#include "mixer/CGroups.h"
#include "mixer/CInput.h"
#include "mixer/CInputDynamics.h"
#include "mixer/CInputEQ.h"
#include "mixer/CMixer.h"
#include "mixer/CSends.h"
#include "mixer/CStrips.h"
#include "mixer/MixerJson.h"

#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"
#include "json/JsonStrings.h"

namespace oem_ui_process::music_engine {

namespace {

// Opaque black, but the playback strips' colours: DAW, then AUX.
CColor DefaultColor(std::int32_t type, std::int32_t id)
{
    CColor color;
    if (type == EST_playback) {
        if (id >= 100 && id <= 101)
            color.FromString("#64f448");
        else if (id >= 102 && id <= 112)
            color.FromString("#a5f448");
    }
    return color;
}

bool IsReturnType(std::int32_t type)
{
    return type == EST_mix_return || type == EST_cue_return || type == EST_effect_return;
}

// A member of another JSON type than the one expected is ignored rather than
// read as 0 or false: a text where an id is expected would otherwise name
// bus 0 or group 0, and one where a flag is expected would switch it off.
// Null still reads as 0 and false; an integer out of range is ignored too.
bool ReadIntMember(const JsonValue& value, const char* key, std::int32_t& out)
{
    return JsonHasMember(value, key) && JsonTryReadNullableInt32(JsonFindMember(value, key), out);
}

bool ReadFlagMember(const JsonValue& value, const char* key, bool& out)
{
    if (!JsonHasMember(value, key))
        return false;
    const JsonValue& member = JsonFindMember(value, key);
    if (!member.IsBool() && !member.IsNumber() && !member.IsNull())
        return false;
    out = JsonToBool(member);
    return true;
}

} // namespace

CStrip::CStrip(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::int32_t type,
               std::shared_ptr<CInput> input)
    : CMixerElement(std::move(path), id, std::move(mixer)),
      m_type(type),
      m_color(DefaultColor(type, id)),
      m_ptrInput(std::move(input))
{
}

CStrip::~CStrip()
{
    Detach();
}

void CStrip::Complete()
{
    Detach();
    if (const std::shared_ptr<CMixer> mixer = GetMixer())
        m_ptrSends = std::make_shared<CSends>(GetPath() + ".sends", mixer);
}

void CStrip::Detach()
{
    m_ptrGroup.reset();
    m_selfCue = -1;
    if (m_ptrSends) {
        m_ptrSends->Clear();
        m_ptrSends.reset();
    }
}

std::shared_ptr<CBus> CStrip::FindBus(std::int32_t id) const
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    const std::shared_ptr<CBusses> busses = mixer ? mixer->GetBusses() : nullptr;
    return busses ? busses->Find(id) : nullptr;
}

std::shared_ptr<CBus> CStrip::FindBusOfType(std::int32_t id, std::int32_t busType) const
{
    std::shared_ptr<CBus> bus = FindBus(id);
    return bus && bus->GetType() == busType ? bus : nullptr;
}

std::shared_ptr<CBus> CStrip::GetCueBus() const
{
    return FindBus(GetId() / 2);
}

void CStrip::ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddIntMember(object, "id", GetId(), allocator);
    JsonAddIntMember(object, "type", m_type, allocator);
    JsonAddBoolMember(object, "enabled", m_bEnabled, allocator);
    JsonAddStringMember(object, "name", m_name, allocator);
    JsonAddStringMember(object, "color", GetColor().ToString(false), allocator);
    JsonAddIntMember(object, "input_id", m_ptrInput ? m_ptrInput->GetId() : -1, allocator);
    JsonAddIntMember(object, "group_id", m_ptrGroup ? m_ptrGroup->GetId() : -1, allocator);

    switch (m_type) {
    case EST_physical:
        JsonAddIntMember(object, "self_cue_id", m_selfCue, allocator);
        if (bStorage)
            break;
        if (m_selfCue != -1)
            SelfCueFlagsToJson(object, allocator);
        JsonAddBoolMember(object, "_move_left", false, allocator);
        JsonAddBoolMember(object, "_move_right", false, allocator);
        if (m_ptrGroup) {
            JsonAddBoolMember(object, "_move_group_left", false, allocator);
            JsonAddBoolMember(object, "_move_group_right", false, allocator);
        }
        break;
    case EST_playback:
        JsonAddBoolMember(object, "daw_to_all", m_bDawToAll, allocator);
        JsonAddBoolMember(object, "daw_isolate", m_bDawIsolate, allocator);
        break;
    case EST_cue_return:
        if (bStorage)
            break;
        if (const std::shared_ptr<CBus> cueBus = GetCueBus()) {
            if (cueBus->GetType() == EBT_cue) {
                JsonAddBoolMember(object, "talking_to_cue", cueBus->GetTalkingToCue(), allocator);
                JsonAddBoolMember(object, "monitoring_to_cue", cueBus->GetMonitoringToCue(), allocator);
            }
            if (const std::shared_ptr<CBus> monitor = FindBusOfType(0, EBT_monitor))
                JsonAddIntMember(object, "cue_to_monitoring", monitor->GetCueToMonitoring(), allocator);
        }
        break;
    default:
        break;
    }

    if (m_ptrSends)
        m_ptrSends->ToJson(bStorage, JsonGetOrAddMember(object, "sends", allocator).SetArray(), allocator);
}

void CStrip::CueFlagsToJson(JsonValue& object, MemoryPoolAllocator& allocator) const
{
    if (m_type != EST_cue_return)
        return;
    if (const std::shared_ptr<CBus> monitor = FindBusOfType(0, EBT_monitor))
        JsonAddIntMember(object, "cue_to_monitoring", monitor->GetCueToMonitoring(), allocator);
    if (const std::shared_ptr<CBus> cueBus = FindBusOfType(GetId() / 2, EBT_cue)) {
        JsonAddBoolMember(object, "talking_to_cue", cueBus->GetTalkingToCue(), allocator);
        JsonAddBoolMember(object, "monitoring_to_cue", cueBus->GetMonitoringToCue(), allocator);
    }
}

void CStrip::SelfCueFlagsToJson(JsonValue& object, MemoryPoolAllocator& allocator) const
{
    if (m_type != EST_physical || m_selfCue == -1)
        return;
    if (const std::shared_ptr<CBus> cueBus = FindBusOfType(m_selfCue, EBT_cue)) {
        JsonAddBoolMember(object, "talking_to_cue", cueBus->GetTalkingToCue(), allocator);
        JsonAddBoolMember(object, "monitoring_to_cue", cueBus->GetMonitoringToCue(), allocator);
    }
}

void CStrip::SetEnabled(bool bEnabled, bool bRebuild, bool bWriteMatrix)
{
    m_bEnabled = bEnabled;
    if (!bRebuild)
        return;
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!mixer)
        return;
    if (const std::shared_ptr<CStrips> strips = mixer->GetStrips())
        strips->RebuildDisplayedStrips();
    mixer->RebuildMatrix(bWriteMatrix);
}

void CStrip::SetDefaultName(const std::string& name)
{
    m_defaultName = name;
    m_name = name;
}

CColor CStrip::GetColor() const
{
    if (IsReturnType(m_type)) {
        if (const std::shared_ptr<CBus> bus = GetCueBus())
            return bus->GetColor();
    }
    return m_color;
}

std::shared_ptr<CStrip> CStrip::GetLinkedStrip() const
{
    const std::shared_ptr<CInput> linked = m_ptrInput ? m_ptrInput->GetLinkedInput() : nullptr;
    const std::shared_ptr<CMixer> mixer = GetMixer();
    const std::shared_ptr<CStrips> strips = mixer ? mixer->GetStrips() : nullptr;
    if (!linked || !strips)
        return {};
    for (const std::shared_ptr<CStrip>& strip : strips->GetElements()) {
        if (strip->GetInput() == linked)
            return strip;
    }
    return {};
}

void CStrip::ResetProcessing()
{
    m_selfCue = -1;
    m_bDawToAll = false;
    m_bDawIsolate = false;
    if (m_ptrSends) {
        for (const std::shared_ptr<CSend>& send : m_ptrSends->GetElements())
            send->Reset();
    }
    if (!m_ptrInput)
        return;
    // A disabled section gives its unit back, as a switch-off from the
    // screens does; the mixer only hands units to enabled sections and
    // never takes one back from a disabled section itself.
    if (const std::shared_ptr<CInputEQ> eq = m_ptrInput->GetEQ()) {
        eq->SetEnabled(false);
        eq->ReleaseDspUnits();
    }
    if (const std::shared_ptr<CInputDynamics> dynamics = m_ptrInput->GetDynamics()) {
        dynamics->SetEnabled(false);
        dynamics->ReleaseDspUnits();
    }
}

void CStrip::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                          const SharedJsonDocument& publishList, CChangeSet& changeSet)
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!mixer)
        return;

    if (!path.empty()) {
        std::string_view rest;
        if (m_ptrSends && PathStartsWith(path, "sends", rest))
            m_ptrSends->UpdateByPath(bStorage, rest, value, publishList, changeSet);
        return;
    }

    SUpdateMarks marks;
    UpdateCommonMembers(bStorage, value, changeSet, marks);
    if (m_type == EST_physical)
        UpdatePhysicalMembers(bStorage, value, changeSet, marks);
    if (m_type == EST_playback && !bStorage)
        UpdatePlaybackMembers(value, changeSet, marks);
    if (m_type == EST_cue_return && !bStorage)
        UpdateCueReturnMembers(value, marks);
    if (m_ptrSends && JsonHasMember(value, "sends"))
        m_ptrSends->UpdateByPath(bStorage, {}, JsonFindMember(value, "sends"), publishList, changeSet);

    if (!bStorage && publishList)
        Publish(value, marks, publishList);
}

void CStrip::UpdateCommonMembers(bool bStorage, const JsonValue& value, CChangeSet& changeSet, SUpdateMarks& marks)
{
    bool bEnabled = false;
    if (ReadFlagMember(value, "enabled", bEnabled) && bEnabled != m_bEnabled) {
        SetEnabled(bEnabled, !bStorage, !bStorage);
        changeSet.Add(EMCK_strip_enabled, GetId());
        marks.bChanged = marks.bDisplay = true;
    }

    std::string_view name;
    if (ReadStringMember(value, "name", name) && name != m_name) {
        // A name without its own text, or only the side of a pair, gives
        // the strip its default name back.
        if (name.empty() || name == "-L" || name == "-R")
            m_name = m_defaultName;
        else
            m_name.assign(name);
        changeSet.Add(EMCK_strip_name, GetId());
        marks.bChanged = true;
    }

    std::int32_t groupId = 0;
    if (ReadIntMember(value, "group_id", groupId) && groupId != (m_ptrGroup ? m_ptrGroup->GetId() : -1)) {
        std::shared_ptr<CGroup> group;
        if (groupId != -1) {
            const std::shared_ptr<CMixer> mixer = GetMixer();
            const std::shared_ptr<CGroups> groups = mixer ? mixer->GetGroups() : nullptr;
            group = groups ? groups->Find(groupId) : nullptr;
        }
        if (groupId == -1 || group) {
            SetGroup(group);
            changeSet.Add(EMCK_strip_group, GetId());
            marks.bChanged = marks.bDisplay = true;
        }
    }
}

void CStrip::UpdatePhysicalMembers(bool bStorage, const JsonValue& value, CChangeSet& changeSet,
                                   SUpdateMarks& marks)
{
    // A colour counts as a change without comparing, even when its text is
    // refused.
    std::string_view color;
    if (ReadStringMember(value, "color", color)) {
        m_color.FromString(color);
        changeSet.Add(EMCK_strip_color, GetId());
        marks.bChanged = true;
    }

    std::int32_t selfCue = 0;
    if (ReadIntMember(value, "self_cue_id", selfCue) && selfCue != m_selfCue) {
        bool bSelfCueChanged = false;
        if (selfCue == -1) {
            m_selfCue = -1;
            bSelfCueChanged = true;
        } else if (const std::shared_ptr<CBus> bus = FindBus(selfCue)) {
            if (bus->GetType() == EBT_monitor || bus->GetType() == EBT_cue) {
                m_selfCue = bus->GetId();
                bSelfCueChanged = true;
            }
        }
        if (bSelfCueChanged) {
            // The send law reads the self cue of every row: a stored load
            // rewrites the matrix as well.
            if (const std::shared_ptr<CMixer> mixer = GetMixer())
                mixer->RebuildMatrix(true);
            changeSet.Add(EMCK_strip_self_cue, GetId());
            marks.bChanged = true;
        }
    }

    if (bStorage)
        return;

    if (const std::shared_ptr<CBus> selfCueBus = m_selfCue != -1 ? FindBus(m_selfCue) : nullptr) {
        bool bTalk = false;
        if (ReadFlagMember(value, "talking_to_cue", bTalk) && bTalk != selfCueBus->GetTalkingToCue()) {
            selfCueBus->SetTalkingToCue(bTalk, true, true);
            marks.bChanged = marks.bSelfCueFlags = true;
        }
        bool bMonitoring = false;
        if (ReadFlagMember(value, "monitoring_to_cue", bMonitoring) &&
            bMonitoring != selfCueBus->GetMonitoringToCue()) {
            selfCueBus->SetMonitoringToCue(bMonitoring, true);
            marks.bChanged = marks.bSelfCueFlags = true;
        }
    }

    // Only the presence of a move key counts; the screens send false.
    const std::shared_ptr<CMixer> mixer = GetMixer();
    const std::shared_ptr<CStrips> strips = mixer ? mixer->GetStrips() : nullptr;
    if (!strips)
        return;
    const std::shared_ptr<CStrip> self = SharedFromThisAs<CStrip>();
    bool bMoved = false;
    if (JsonHasMember(value, "_move_left"))
        bMoved = strips->MoveLeft(self);
    else if (JsonHasMember(value, "_move_right"))
        bMoved = strips->MoveRight(self);
    else if (JsonHasMember(value, "_move_group_left"))
        bMoved = strips->MoveGroupLeft(self);
    else if (JsonHasMember(value, "_move_group_right"))
        bMoved = strips->MoveGroupRight(self);
    if (bMoved)
        marks.bDisplay = true;
}

void CStrip::UpdatePlaybackMembers(const JsonValue& value, CChangeSet& changeSet, SUpdateMarks& marks)
{
    bool bFlag = false;
    if (ReadFlagMember(value, "daw_to_all", bFlag) && bFlag != m_bDawToAll) {
        m_bDawToAll = bFlag;
        changeSet.Add(EMCK_strip_daw_to_all, GetId());
        marks.bChanged = true;
    }
    if (ReadFlagMember(value, "daw_isolate", bFlag) && bFlag != m_bDawIsolate) {
        m_bDawIsolate = bFlag;
        changeSet.Add(EMCK_strip_daw_isolate, GetId());
        marks.bChanged = true;
    }
}

void CStrip::UpdateCueReturnMembers(const JsonValue& value, SUpdateMarks& marks)
{
    const std::shared_ptr<CBus> cueBus = GetCueBus();
    if (!cueBus)
        return;

    bool bTalk = false;
    if (ReadFlagMember(value, "talking_to_cue", bTalk) && bTalk != cueBus->GetTalkingToCue()) {
        cueBus->SetTalkingToCue(bTalk, true, true);
        marks.bChanged = marks.bCueFlags = true;
    }

    bool bMonitoring = false;
    if (ReadFlagMember(value, "monitoring_to_cue", bMonitoring) && bMonitoring != cueBus->GetMonitoringToCue()) {
        cueBus->SetMonitoringToCue(bMonitoring, true);
        marks.bChanged = marks.bCueFlags = true;
        // The main mix stops listening to a cue whose monitoring changed.
        const std::shared_ptr<CBus> monitor = FindBusOfType(0, EBT_monitor);
        if (monitor && monitor->GetCueToMonitoring() == cueBus->GetId()) {
            monitor->SetCueToMonitoring(-1, true);
            marks.bMonitorFlags = true;
        }
    }

    std::int32_t cueToMonitoring = 0;
    if (ReadIntMember(value, "cue_to_monitoring", cueToMonitoring)) {
        marks.bChanged = true;
        for (const std::int32_t monitorId : {0, 1}) {
            const std::shared_ptr<CBus> monitor = FindBusOfType(monitorId, EBT_monitor);
            if (monitor && cueToMonitoring != monitor->GetCueToMonitoring()) {
                monitor->SetCueToMonitoring(cueToMonitoring, true);
                marks.bMonitorFlags = true;
            }
        }
        // A cue that the monitors listen to is not monitored to itself.
        if (cueToMonitoring != -1 && cueBus->GetMonitoringToCue()) {
            cueBus->SetMonitoringToCue(false, true);
            marks.bCueFlags = true;
        }
    }
}

void CStrip::Publish(const JsonValue& value, const SUpdateMarks& marks, const SharedJsonDocument& publishList) const
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    const std::shared_ptr<CStrips> strips = mixer ? mixer->GetStrips() : nullptr;
    if (!strips)
        return;

    if (marks.bChanged) {
        // The echo carries the name the strip took, which may be its default
        // name rather than the text received.
        AppendObjectChange(publishList, GetPath(), [&](JsonValue& echo, MemoryPoolAllocator& allocator) {
            JsonCopyFrom(echo, value, allocator);
            if (JsonMember* name = JsonLocateMember(echo, "name"))
                name->value.SetString(m_name.data(), static_cast<rapidjson::SizeType>(m_name.size()), allocator);
        });
    }

    const auto publishBus = [&publishList](const std::shared_ptr<CBus>& bus) {
        if (!bus)
            return;
        AppendObjectChange(publishList, bus->GetPath(), [&bus](JsonValue& object, MemoryPoolAllocator& allocator) {
            bus->CueFlagsToJson(object, allocator);
        });
    };
    const auto publishCueFlags = [&publishList](const std::shared_ptr<CStrip>& strip) {
        AppendObjectChange(publishList, strip->GetPath(),
                           [&strip](JsonValue& object, MemoryPoolAllocator& allocator) {
                               strip->CueFlagsToJson(object, allocator);
                           });
    };
    const auto publishSelfCueFlags = [&publishList](const std::shared_ptr<CStrip>& strip) {
        AppendObjectChange(publishList, strip->GetPath(),
                           [&strip](JsonValue& object, MemoryPoolAllocator& allocator) {
                               strip->SelfCueFlagsToJson(object, allocator);
                           });
    };
    const auto publishCueReturns = [&]() {
        for (const std::shared_ptr<CStrip>& strip : strips->GetElements()) {
            if (strip->GetType() == EST_cue_return)
                publishCueFlags(strip);
        }
    };

    if (marks.bCueFlags) {
        const std::int32_t cueBusId = GetId() / 2;
        publishBus(FindBus(cueBusId));
        publishCueReturns();
        for (const std::shared_ptr<CStrip>& strip : strips->GetElements()) {
            if (strip->GetType() == EST_physical && strip->GetSelfCue() == cueBusId)
                publishSelfCueFlags(strip);
        }
    }

    if (marks.bSelfCueFlags && m_selfCue != -1) {
        publishBus(FindBus(m_selfCue));
        for (const std::shared_ptr<CStrip>& strip : strips->GetElements()) {
            if (strip->GetType() == EST_cue_return)
                publishCueFlags(strip);
            else if (strip->GetType() == EST_physical)
                publishSelfCueFlags(strip);
        }
    }

    if (marks.bMonitorFlags) {
        publishBus(FindBus(0));
        publishBus(FindBus(1));
        publishCueReturns();
    }

    if (marks.bDisplay)
        strips->PublishDisplayedStrips(publishList);
}

} // namespace oem_ui_process::music_engine
