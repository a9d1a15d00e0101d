#include "mixer/CBus.h"

#include "mixer/CBusDynamics.h"
#include "mixer/CBusEQ.h"
#include "mixer/CBusReverb.h"
#include "mixer/CBusses.h"
#include "mixer/CChangeSet.h"
#include "mixer/CInput.h"
#include "mixer/CMixer.h"
#include "mixer/COutput.h"
#include "mixer/COutputs.h"
#include "mixer/CSends.h"
#include "mixer/CStrips.h"
#include "mixer/MixerJson.h"
#include "mixer/MixerLevels.h"
#include "mixer/MixerPath.h"

#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonStrings.h"

#include <algorithm>
#include <charconv>

namespace oem_ui_process::music_engine {

namespace {

// The talk microphone's input group on the device.
constexpr std::int32_t kTalkMicrophoneModule = 158;

// The monitor busses, which may monitor a cue bus.
constexpr std::int32_t kMonitorBusIds[] = {0, 1};

// A cue bus's reference master gain.
constexpr float kCueRefGainDb = -20.0f;

// The playback strips that a reset leaves open on the monitor busses (the
// DAW pair and AUX1); a cue bus keeps the AUX pair of its own number open.
constexpr std::int32_t kMonitorPlaybackFirst = 100;
constexpr std::int32_t kMonitorPlaybackLast = 103;
constexpr std::int32_t kCuePlaybackFirst = 102;

bool StartsWith(std::string_view path, std::string_view word)
{
    return path.substr(0, word.size()) == word;
}

std::int32_t OutputId(const std::shared_ptr<COutput>& output)
{
    return output ? output->GetId() : -1;
}

} // namespace

CBus::CBus(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::int32_t pathIndex,
           std::int32_t numberByType, std::int32_t matrixColumn, std::int32_t leftReturnInputId,
           std::int32_t rightReturnInputId, std::string defaultName, const CColor& color, float masterGainDb,
           std::int32_t panLink)
    : CMixerElement(std::move(path), id, std::move(mixer)),
      m_pathIndex(pathIndex),
      m_numberByType(numberByType),
      m_matrixColumn(matrixColumn),
      m_name(defaultName),
      m_defaultName(std::move(defaultName)),
      m_color(color),
      m_leftReturnInputId(leftReturnInputId),
      m_rightReturnInputId(rightReturnInputId),
      m_masterGain(masterGainDb),
      m_panLink(panLink)
{
}

CBus::~CBus()
{
    ReleaseSections();
}

std::int32_t CBus::GetType() const
{
    return EBT_none;
}

void CBus::Complete()
{
    CreateProcessing();
}

void CBus::Detach()
{
    ReleaseSections();
    m_ptrLeftOutput.reset();
    m_ptrRightOutput.reset();
}

void CBus::ReleaseSections()
{
    if (m_ptrEQ)
        m_ptrEQ->ReleaseDspUnits();
    if (m_ptrDynamics)
        m_ptrDynamics->ReleaseDspUnits();
    m_ptrEQ.reset();
    m_ptrDynamics.reset();
    m_ptrReverb.reset();
}

bool CBus::CreateProcessing()
{
    ReleaseSections();
    const std::shared_ptr<CBus> self = SharedFromThisAs<CBus>();
    m_ptrEQ = std::make_shared<CBusEQ>(GetPath() + ".eq", GetId(), false, false, self);
    m_ptrDynamics = std::make_shared<CBusDynamics>(GetPath() + ".dynamics", GetId(), false, false, self);
    if (GetId() == kReverbBusId)
        m_ptrReverb = std::make_shared<CBusReverb>(GetPath() + ".reverb", GetId(), false, self);
    return true;
}

void CBus::SetDefaultName(const std::string& name)
{
    m_defaultName = name;
    m_name = name;
}

void CBus::ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddIntMember(object, "id", GetId(), allocator);
    if (m_ptrEQ)
        m_ptrEQ->ToJsonMember("eq", bStorage, object, allocator);
    if (m_ptrDynamics)
        m_ptrDynamics->ToJsonMember("dynamics", bStorage, object, allocator);
    if (m_ptrReverb)
        m_ptrReverb->ToJsonMember("reverb", bStorage, object, allocator);
    JsonAddIntMember(object, "type", GetType(), allocator);
    JsonAddIntMember(object, "number_by_type", m_numberByType, allocator);
    JsonAddBoolMember(object, "enabled", m_bEnabled, allocator);
    JsonAddStringMember(object, "name", m_name, allocator);
    JsonAddStringMember(object, "color", m_color.ToString(false), allocator);
    OutputsToJson(object, allocator);
    JsonAddIntMember(object, "master_gain", DbToTenths(m_masterGain), allocator);
    JsonAddBoolMember(object, "mute", m_bMute, allocator);
    if (!bStorage) {
        HasSoloToJson(object, allocator);
        JsonAddBoolMember(object, "reset", false, allocator);
    }
    KindToJson(bStorage, object, allocator);
}

void CBus::KindToJson(bool /*bStorage*/, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddBoolMember(object, "pan_linked", m_panLink != -1, allocator);
}

void CBus::CueFlagsToJson(JsonValue& /*object*/, MemoryPoolAllocator& /*allocator*/) const {}

void CBus::OutputsToJson(JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddIntMember(object, "left_output_id", OutputId(m_ptrLeftOutput), allocator);
    JsonAddIntMember(object, "right_output_id", OutputId(m_ptrRightOutput), allocator);
}

void CBus::HasSoloToJson(JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddBoolMember(object, "has_solo", HasSolo(), allocator);
}

bool CBus::HasSolo() const
{
    for (const SStripSend& entry : SendsToThisBus()) {
        if (entry.send->GetSolo())
            return true;
    }
    return false;
}

std::vector<CBus::SStripSend> CBus::SendsToThisBus() const
{
    std::vector<SStripSend> found;
    const std::shared_ptr<CMixer> mixer = GetMixer();
    const std::shared_ptr<CStrips> strips = mixer ? mixer->GetStrips() : nullptr;
    if (!strips)
        return found;
    for (const std::shared_ptr<CStrip>& strip : strips->GetElements()) {
        const std::shared_ptr<CSends> sends = strip->GetSends();
        if (!sends)
            continue;
        if (std::shared_ptr<CSend> send = sends->Find(GetId()))
            found.push_back({strip, std::move(send)});
    }
    return found;
}

void CBus::SetMasterGain(float gainDb, bool bSend)
{
    m_masterGain = gainDb;
    UpdateMatrix(bSend);
}

void CBus::SetMute(bool bMute, bool bSend)
{
    m_bMute = bMute;
    UpdateMatrix(bSend);
}

bool CBus::GetTalkingToCue() const
{
    return false;
}

void CBus::SetTalkingToCue(bool /*bTalk*/, bool /*bSend*/, bool /*bUncut*/) {}

bool CBus::GetMonitoringToCue() const
{
    return false;
}

void CBus::SetMonitoringToCue(bool /*bOn*/, bool /*bSend*/) {}

bool CBus::HasCueToMonitoring() const
{
    return false;
}

bool CBus::IsCueToMonitoring(std::int32_t /*cueBusId*/) const
{
    return false;
}

std::int32_t CBus::GetCueToMonitoring() const
{
    return -1;
}

void CBus::SetCueToMonitoring(std::int32_t /*cueBusId*/, bool /*bSend*/) {}

void CBus::SetRefGain(bool /*bSend*/) {}

bool CBus::GetDim() const
{
    return false;
}

void CBus::SetDim(bool /*bDim*/, bool /*bSend*/) {}

bool CBus::GetDownmix() const
{
    return false;
}

void CBus::SetDownmix(bool /*bDownmix*/, bool /*bSend*/) {}

void CBus::UpdateMatrix(bool bSend)
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!mixer)
        return;
    const bool bHasSolo = HasSolo();
    for (const SStripSend& entry : SendsToThisBus())
        entry.send->UpdateMatrix(bHasSolo, false);
    // A monitor bus's cue-return cells are levelled by the cue bus it
    // monitors, so they follow it; they are written before this bus's own.
    if (GetType() == EBT_cue) {
        if (const std::shared_ptr<CBusses> busses = mixer->GetBusses()) {
            for (std::int32_t monitorId : kMonitorBusIds) {
                const std::shared_ptr<CBus> monitor = busses->Find(monitorId);
                if (monitor && monitor.get() != this && monitor->IsCueToMonitoring(GetId()))
                    monitor->UpdateMatrix(bSend);
            }
        }
    }
    if (bSend)
        mixer->WriteMatrixNodes(SharedFromThisAs<CBus>());
}

void CBus::ClearSolo(bool bSend)
{
    for (const SStripSend& entry : SendsToThisBus())
        entry.send->SetSolo(false, false, false);
    UpdateMatrix(bSend);
}

float CBus::PanByStereoLink(const CStrip& strip)
{
    const std::shared_ptr<CInput> input = strip.GetInput();
    const std::shared_ptr<CInput> linked = input ? input->GetLinkedInput() : nullptr;
    if (!linked)
        return 0.0f;
    return input->GetId() < linked->GetId() ? -1.0f : 1.0f;
}

void CBus::Reset(bool bSend)
{
    const std::int32_t type = GetType();
    const bool bMixBus = type == EBT_monitor || type == EBT_cue;
    for (const SStripSend& entry : SendsToThisBus()) {
        const CStrip& strip = *entry.strip;
        CSend& send = *entry.send;
        const std::int32_t stripType = strip.GetType();
        if (!bMixBus) {
            // Effect and insert busses are fed by the physical inputs only.
            if (stripType != EST_physical)
                continue;
            send.SetSolo(false, false, false);
            send.SetMute(false, false, false);
            send.SetPan(PanByStereoLink(strip), false, false);
            send.SetGain(kOffGainDb, false, false);
            continue;
        }
        float gainDb = 0.0f;
        switch (stripType) {
        case EST_physical:
            break;
        case EST_playback: {
            const std::int32_t id = strip.GetId();
            bool bOpen = false;
            if (type == EBT_monitor) {
                bOpen = id >= kMonitorPlaybackFirst && id <= kMonitorPlaybackLast;
            } else {
                const std::int32_t first = kCuePlaybackFirst + 2 * GetNumberByType();
                bOpen = id == first || id == first + 1;
            }
            gainDb = bOpen ? 0.0f : kOffGainDb;
            break;
        }
        case EST_effect_return:
            gainDb = kOffGainDb;
            break;
        default:
            // Talk and the bus returns are routing, not mixing: a reset
            // leaves them as they are.
            continue;
        }
        send.SetGain(gainDb, false, false);
        send.SetSolo(false, false, false);
        send.SetMute(false, false, false);
        send.SetPan(PanByStereoLink(strip), false, false);
    }
    UpdateMatrix(bSend);
}

void CBus::UpdateSendVisibility()
{
    const std::int32_t type = GetType();
    if (type != EBT_monitor && type != EBT_cue)
        return;
    for (const SStripSend& entry : SendsToThisBus()) {
        CSend& send = *entry.send;
        switch (entry.strip->GetType()) {
        case EST_playback:
            send.SetVisible(m_bMutedDawsShown || send.GetGain() > kOffGainDb);
            break;
        case EST_talk:
            if (type == EBT_monitor)
                send.SetVisible(m_bTalksShown);
            break;
        case EST_remote_talk:
            if (type == EBT_monitor)
                send.SetVisible(false);
            break;
        case EST_cue_return:
            if (type == EBT_monitor)
                send.SetVisible(m_bCuesShown);
            break;
        default:
            break;
        }
    }
}

void CBus::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                        const SharedJsonDocument& publishList, CChangeSet& changeSet)
{
    if (!GetMixer())
        return;
    if (!path.empty()) {
        UpdateSectionByPath(bStorage, path, value, publishList, changeSet);
        return;
    }
    const SUpdateMarks marks = UpdateMembers(bStorage, value, publishList, changeSet);
    if (publishList && !bStorage)
        PublishUpdate(value, marks, publishList);
}

void CBus::UpdateSectionByPath(bool bStorage, std::string_view path, const JsonValue& value,
                               const SharedJsonDocument& publishList, CChangeSet& changeSet)
{
    // The bus's own members change only through an object at the bus's
    // path; below it there are only the sections.
    if (StartsWith(path, "eq")) {
        if (m_ptrEQ)
            m_ptrEQ->UpdateByPath(bStorage, PathRemainder("eq", path), value, publishList, changeSet);
    } else if (StartsWith(path, "dynamics")) {
        if (m_ptrDynamics)
            m_ptrDynamics->UpdateByPath(bStorage, PathRemainder("dynamics", path), value, publishList, changeSet);
    } else if (StartsWith(path, "reverb")) {
        if (m_ptrReverb)
            m_ptrReverb->UpdateByPath(bStorage, PathRemainder("reverb", path), value, publishList, changeSet);
    }
}

CBus::SUpdateMarks CBus::UpdateMembers(bool bStorage, const JsonValue& value, const SharedJsonDocument& publishList,
                                       CChangeSet& changeSet)
{
    SUpdateMarks marks;
    const std::int32_t id = GetId();
    const std::int32_t type = GetType();
    const auto changed = [&](unsigned kind) {
        changeSet.Add(kind, id);
        marks.bChanged = true;
    };

    if (m_ptrEQ && JsonHasMember(value, "eq"))
        m_ptrEQ->UpdateByPath(bStorage, std::string_view(), JsonFindMember(value, "eq"), publishList, changeSet);
    if (m_ptrDynamics && JsonHasMember(value, "dynamics"))
        m_ptrDynamics->UpdateByPath(bStorage, std::string_view(), JsonFindMember(value, "dynamics"), publishList,
                                    changeSet);
    if (m_ptrReverb && JsonHasMember(value, "reverb"))
        m_ptrReverb->UpdateByPath(bStorage, std::string_view(), JsonFindMember(value, "reverb"), publishList,
                                  changeSet);

    bool bEnabled = false;
    if (ReadBoolMember(value, "enabled", bEnabled) && bEnabled != m_bEnabled) {
        // The cells follow the flag at the bus's next recomputation.
        m_bEnabled = bEnabled;
        changed(EMCK_bus_enabled);
    }

    std::string_view name;
    if (ReadStringMember(value, "name", name) && name != m_name) {
        if (name.empty())
            m_name = m_defaultName;
        else
            m_name.assign(name);
        changed(EMCK_bus_name);
    }

    // The effect busses keep their fixed colours. A colour counts as a
    // change without comparing, even when its text is refused.
    if (type != EBT_effect && JsonHasMember(value, "color")) {
        std::string_view text;
        ReadStringMember(value, "color", text);
        m_color.FromString(text);
        changed(EMCK_bus_color);
    }

    std::int32_t tenths = 0;
    if (ReadInt32Member(value, "master_gain", tenths)) {
        const float gainDb = TenthsToDb(tenths);
        if (gainDb != m_masterGain) {
            SetMasterGain(gainDb, true);
            changed(EMCK_bus_master_gain);
        }
    }

    bool bMute = false;
    if (ReadBoolMember(value, "mute", bMute) && bMute != GetMute()) {
        SetMute(bMute, true);
        changed(EMCK_bus_state);
    }

    // Clearing the solos and the reset are actions, not stored states.
    if (!bStorage) {
        bool bHasSolo = false;
        if (ReadBoolMember(value, "has_solo", bHasSolo) && !bHasSolo && HasSolo()) {
            ClearSolo(true);
            changed(EMCK_bus_solo);
            marks.bSoloCleared = true;
        }
        bool bReset = false;
        if (ReadBoolMember(value, "reset", bReset) && bReset) {
            Reset(true);
            changed(EMCK_bus_solo);
            marks.bResetDone = true;
        }
    }

    for (int side = 0; side < 2; ++side) {
        std::int32_t outputId = 0;
        if (ReadInt32Member(value, side == 0 ? "left_output_id" : "right_output_id", outputId) &&
            RouteOutput(side, outputId, bStorage, marks))
            changed(EMCK_bus_outputs);
    }

    if (type == EBT_insert) {
        std::int32_t inputId = 0;
        if (ReadInt32Member(value, "left_return_input_id", inputId) && inputId != m_leftReturnInputId) {
            m_leftReturnInputId = inputId;
            changed(EMCK_bus_returns);
        }
        if (ReadInt32Member(value, "right_return_input_id", inputId) && inputId != m_rightReturnInputId) {
            m_rightReturnInputId = inputId;
            changed(EMCK_bus_returns);
        }
    }

    UpdateKindMembers(bStorage, value, changeSet, marks);

    bool bPanLinked = false;
    if (type != EBT_monitor && ReadBoolMember(value, "pan_linked", bPanLinked) && bPanLinked != (m_panLink != -1)) {
        m_panLink = bPanLinked ? 0 : -1;
        changed(EMCK_bus_state);
    }
    return marks;
}

void CBus::UpdateKindMembers(bool bStorage, const JsonValue& value, CChangeSet& changeSet, SUpdateMarks& marks)
{
    const std::int32_t id = GetId();
    const std::int32_t type = GetType();
    const auto stateChanged = [&]() {
        changeSet.Add(EMCK_bus_state, id);
        marks.bChanged = true;
    };
    const auto shownFlag = [&](const char* key, bool& flag) {
        bool bShown = false;
        if (ReadBoolMember(value, key, bShown) && bShown != flag) {
            flag = bShown;
            UpdateSendVisibility();
            changeSet.Add(EMCK_send_visibility, id);
            marks.bChanged = true;
            marks.bVisibility = true;
        }
    };
    bool bFlag = false;

    if (type == EBT_cue) {
        // The reference is an action; talkback and cue monitoring are live
        // states that a stored file never brings back.
        if (!bStorage) {
            if (ReadBoolMember(value, "ref", bFlag) && bFlag && m_masterGain != kCueRefGainDb) {
                SetMasterGain(kCueRefGainDb, true);
                stateChanged();
                marks.bWholeBus = true;
            }
            if (ReadBoolMember(value, "talking_to_cue", bFlag) && bFlag != GetTalkingToCue()) {
                SetTalkingToCue(bFlag, true, true);
                stateChanged();
                marks.bCueFlags = true;
            }
            if (ReadBoolMember(value, "talking_to_cue_no_uncut", bFlag) && bFlag != GetTalkingToCue()) {
                SetTalkingToCue(bFlag, true, false);
                stateChanged();
                marks.bCueFlags = true;
            }
            if (ReadBoolMember(value, "monitoring_to_cue", bFlag) && bFlag != GetMonitoringToCue()) {
                SetMonitoringToCue(bFlag, true);
                stateChanged();
                marks.bCueFlags = true;
            }
        }
        shownFlag("muted_daws_shown", m_bMutedDawsShown);
        return;
    }

    if (type != EBT_monitor)
        return;
    if (!bStorage && ReadBoolMember(value, "ref", bFlag) && bFlag) {
        const std::shared_ptr<CMixer> mixer = GetMixer();
        if (mixer && m_masterGain != mixer->GetSettings().refLevel) {
            SetMasterGain(mixer->GetSettings().refLevel, true);
            stateChanged();
            marks.bWholeBus = true;
        }
    }
    if (ReadBoolMember(value, "dim", bFlag) && bFlag != GetDim()) {
        SetDim(bFlag, true);
        stateChanged();
    }
    if (ReadBoolMember(value, "downmix", bFlag) && bFlag != GetDownmix()) {
        SetDownmix(bFlag, true);
        stateChanged();
    }
    std::int32_t cueBusId = -1;
    if (!bStorage && ReadInt32Member(value, "cue_to_monitoring", cueBusId) && cueBusId != GetCueToMonitoring()) {
        SetCueToMonitoring(cueBusId, true);
        stateChanged();
        marks.bCueFlags = true;
    }
    shownFlag("muted_daws_shown", m_bMutedDawsShown);
    shownFlag("cues_shown", m_bCuesShown);
    shownFlag("talks_shown", m_bTalksShown);
}

bool CBus::RouteOutput(int side, std::int32_t outputId, bool bStorage, SUpdateMarks& marks)
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!mixer)
        return false;
    std::shared_ptr<COutput>& current = side == 0 ? m_ptrLeftOutput : m_ptrRightOutput;
    const std::shared_ptr<CBus> self = SharedFromThisAs<CBus>();
    if (outputId == -1) {
        if (!current)
            return false;
        if (!bStorage)
            mixer->GetAudioPaths().DeleteBusPath(self, side, true);
        current.reset();
        return true;
    }
    const std::shared_ptr<COutputs> outputs = mixer->GetOutputs();
    const std::shared_ptr<COutput> output = outputs ? outputs->Find(outputId) : nullptr;
    if (!output || output == current)
        return false;
    if (current && !bStorage)
        mixer->GetAudioPaths().DeleteBusPath(self, side, true);
    // An output is fed by one bus side only: whichever had it lets it go.
    if (const std::shared_ptr<CBusses> busses = mixer->GetBusses()) {
        for (const std::shared_ptr<CBus>& bus : busses->GetElements()) {
            std::shared_ptr<COutput>* lost = nullptr;
            if (bus->m_ptrLeftOutput == output)
                lost = &bus->m_ptrLeftOutput;
            else if (bus->m_ptrRightOutput == output)
                lost = &bus->m_ptrRightOutput;
            if (!lost)
                continue;
            lost->reset();
            // Both sides may take from busses in one update; each loser is
            // told once.
            if (std::find(marks.outputsTaken.begin(), marks.outputsTaken.end(), bus) == marks.outputsTaken.end())
                marks.outputsTaken.push_back(bus);
            break;
        }
    }
    current = output;
    if (!bStorage)
        mixer->GetAudioPaths().CreateBusPath(self, side, true);
    return true;
}

void CBus::PublishUpdate(const JsonValue& value, const SUpdateMarks& marks,
                         const SharedJsonDocument& publishList) const
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!mixer)
        return;
    if (marks.bWholeBus) {
        AppendObjectChange(publishList, GetPath(), [this](JsonValue& object, MemoryPoolAllocator& allocator) {
            ToJson(false, object, allocator);
        });
    } else if (marks.bChanged) {
        // The echo carries the name as it now stands, so that an emptied
        // name goes out as the default name it fell back to.
        AppendObjectChange(publishList, GetPath(), [this, &value](JsonValue& object, MemoryPoolAllocator& allocator) {
            JsonCopyFrom(object, value, allocator);
            if (JsonMember* name = JsonLocateMember(object, "name"))
                SetString(name->value, m_name.data(), m_name.size(), allocator, static_cast<unsigned>(m_name.size()));
        });
    }

    const std::vector<SStripSend> sends = SendsToThisBus();
    if (marks.bSoloCleared) {
        for (const SStripSend& entry : sends) {
            const CSend& send = *entry.send;
            AppendObjectChange(publishList, send.GetPath(), [&send](JsonValue& object, MemoryPoolAllocator& allocator) {
                send.SoloToJson(object, allocator);
            });
        }
    }

    std::vector<std::shared_ptr<CStrip>> strips;
    if (const std::shared_ptr<CStrips> collection = mixer->GetStrips())
        strips = collection->GetElements();
    if (marks.bResetDone) {
        for (const std::shared_ptr<CStrip>& strip : strips) {
            AppendObjectChange(publishList, strip->GetPath(),
                               [&strip](JsonValue& object, MemoryPoolAllocator& allocator) {
                                   strip->ToJson(true, object, allocator);
                               });
        }
        AppendObjectChange(publishList, GetPath(), [this](JsonValue& object, MemoryPoolAllocator& allocator) {
            HasSoloToJson(object, allocator);
        });
    }

    if (marks.bCueFlags) {
        for (const std::shared_ptr<CStrip>& strip : strips) {
            if (strip->GetType() != EST_cue_return)
                continue;
            AppendObjectChange(publishList, strip->GetPath(),
                               [&strip](JsonValue& object, MemoryPoolAllocator& allocator) {
                                   strip->CueFlagsToJson(object, allocator);
                               });
        }
        for (const std::shared_ptr<CStrip>& strip : strips) {
            if (strip->GetType() != EST_physical)
                continue;
            AppendObjectChange(publishList, strip->GetPath(),
                               [&strip](JsonValue& object, MemoryPoolAllocator& allocator) {
                                   strip->SelfCueFlagsToJson(object, allocator);
                               });
        }
    }

    if (marks.bVisibility) {
        MemoryPoolAllocator& allocator = publishList->GetAllocator();
        JsonValue entries(rapidjson::kArrayType);
        for (const SStripSend& entry : sends) {
            const std::int32_t stripType = entry.strip->GetType();
            if (stripType != EST_talk && stripType != EST_remote_talk && stripType != EST_playback &&
                stripType != EST_cue_return)
                continue;
            JsonValue send(rapidjson::kObjectType);
            JsonAddIntMember(send, "id", GetId(), allocator);
            JsonAddBoolMember(send, "visible", entry.send->IsVisible(), allocator);
            JsonValue stripSends(rapidjson::kArrayType);
            stripSends.PushBack(send, allocator);
            JsonValue strip(rapidjson::kObjectType);
            JsonAddIntMember(strip, "id", entry.strip->GetId(), allocator);
            strip.AddMember(rapidjson::StringRef("sends"), stripSends, allocator);
            entries.PushBack(strip, allocator);
        }
        AppendChange(publishList, mixer->GetPath() + ".strips", entries);
    }

    for (const std::shared_ptr<CBus>& bus : marks.outputsTaken) {
        AppendObjectChange(publishList, bus->GetPath(), [&bus](JsonValue& object, MemoryPoolAllocator& allocator) {
            bus->OutputsToJson(object, allocator);
        });
    }
}

std::string CBus::NumberedName(const char* stem, std::int32_t numberByType)
{
    char digits[12];
    const auto written = std::to_chars(digits, digits + sizeof digits, numberByType + 1);
    return stem + std::string(digits, written.ptr);
}

void CBus::SendTalkbackUncut() const
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!mixer)
        return;
    JsonDocument scratch;
    JsonValue value(rapidjson::kObjectType);
    JsonAddBoolMember(value, "cut", false, scratch.GetAllocator());
    mixer->SetOnDevice(MixerElementPath("$._modules", kTalkMicrophoneModule) + ".custom.ins.channels[0]", value);
}

} // namespace oem_ui_process::music_engine
