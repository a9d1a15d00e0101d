#include "mixer/CSend.h"

#include "mixer/CBus.h"
#include "mixer/CBusses.h"
#include "mixer/CChangeSet.h"
#include "mixer/CGrid.h"
#include "mixer/CGroup.h"
#include "mixer/CInput.h"
#include "mixer/CMixer.h"
#include "mixer/CSends.h"
#include "mixer/CStrip.h"
#include "mixer/CStrips.h"
#include "mixer/MixerJson.h"
#include "mixer/MixerLevels.h"

#include "json/JsonMembers.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace oem_ui_process::music_engine {

namespace {

// The pan angle is taken in double: at the hard-right end the cosine must
// come out as a tiny positive gain, where single precision goes negative.
constexpr double kHalfPi = 1.5707963267948966;

using SendList = std::vector<std::shared_ptr<CSend>>;

// Stored levels and settings reach far beyond float range (whole int32
// tenths or dB): a level that overflows stays at the largest float, so that a
// cell is never infinite and a silent factor (0 x infinity) never makes it
// NaN. Every factor of the law is at least 0.
float Saturated(float gain)
{
    return gain > std::numeric_limits<float>::max() ? std::numeric_limits<float>::max() : gain;
}

std::shared_ptr<CSend> SendOf(const std::shared_ptr<CStrip>& strip, std::int32_t id)
{
    if (!strip)
        return {};
    const std::shared_ptr<CSends> sends = strip->GetSends();
    return sends ? sends->Find(id) : nullptr;
}

bool InSameGroup(const CStrip& strip, const std::shared_ptr<CGroup>& group)
{
    const std::shared_ptr<CGroup> own = strip.GetGroup();
    return own && group && own->GetId() == group->GetId();
}

// The physical-input strips of the strip's group, in list order; none when
// the strip has no group.
std::vector<std::shared_ptr<CStrip>> GroupStrips(const std::shared_ptr<CStrip>& strip,
                                                 const std::shared_ptr<CMixer>& mixer)
{
    std::vector<std::shared_ptr<CStrip>> members;
    if (!strip || !mixer)
        return members;
    const std::shared_ptr<CGroup> group = strip->GetGroup();
    const std::shared_ptr<CStrips> strips = mixer->GetStrips();
    if (!group || !strips)
        return members;
    for (const std::shared_ptr<CStrip>& candidate : strips->GetPhysicalStrips()) {
        if (candidate && InSameGroup(*candidate, group))
            members.push_back(candidate);
    }
    return members;
}

SendList GroupSends(const std::shared_ptr<CStrip>& strip, const std::shared_ptr<CMixer>& mixer, std::int32_t id)
{
    SendList sends;
    for (const std::shared_ptr<CStrip>& member : GroupStrips(strip, mixer)) {
        if (std::shared_ptr<CSend> send = SendOf(member, id))
            sends.push_back(std::move(send));
    }
    return sends;
}

bool HasGroup(const std::shared_ptr<CStrip>& strip)
{
    return strip && strip->GetGroup();
}

bool IsLinked(const std::shared_ptr<CStrip>& strip)
{
    const std::shared_ptr<CInput> input = strip ? strip->GetInput() : nullptr;
    return input && input->GetLinkedInput();
}

// The strip of the input linked to the strip's input.
std::shared_ptr<CStrip> PartnerStrip(const std::shared_ptr<CStrip>& strip, const std::shared_ptr<CMixer>& mixer)
{
    const std::shared_ptr<CInput> input = strip ? strip->GetInput() : nullptr;
    const std::shared_ptr<CInput> linked = input ? input->GetLinkedInput() : nullptr;
    const std::shared_ptr<CStrips> strips = mixer ? mixer->GetStrips() : nullptr;
    if (!linked || !strips)
        return {};
    return strips->Find(linked->GetId());
}

// The master gain of a bus that returns on a strip; 0 when there is no such
// bus.
float ReturnCompensation(const CMixer& mixer, std::int32_t busId)
{
    const std::shared_ptr<CBusses> busses = mixer.GetBusses();
    const std::shared_ptr<CBus> bus = busses ? busses->Find(busId) : nullptr;
    return bus ? bus->GetMasterGain() : 0.0f;
}

// Whether the strip reaches the bus at all, and by how much less a return
// strip is heard there (its bus's master gain would count twice otherwise).
bool Passes(const CSend& send, const CStrip& strip, const CBus& bus, const CMixer& mixer, bool bBusHasSolo,
            float& compensation)
{
    compensation = 0.0f;
    if (!send.IsEnabled() || !strip.IsEnabled() || !bus.IsEnabled())
        return false;
    const std::int32_t returnedBus = strip.GetId() / 2;
    switch (strip.GetType()) {
    case EST_talk:
    case EST_remote_talk:
        return bus.GetTalkingToCue();
    case EST_mix_return:
        if (!bus.GetMonitoringToCue() || returnedBus != 0)
            return false;
        compensation = ReturnCompensation(mixer, 0);
        return true;
    case EST_cue_return:
        if (!bus.IsCueToMonitoring(returnedBus))
            return false;
        compensation = ReturnCompensation(mixer, returnedBus);
        return true;
    default:
        if (bus.GetMonitoringToCue() && strip.GetSelfCue() != bus.GetId())
            return false;
        if (send.GetSolo() || send.GetSoloSafe())
            return true;
        if (bBusHasSolo)
            return false;
        return !bus.HasCueToMonitoring();
    }
}

struct SCells {
    float left = 0.0f;
    float right = 0.0f;
};

SCells SendLevel(const CSend& send, const CBus& bus, const CMixer& mixer, float compensation)
{
    const float gain = send.GetGain();
    if (send.GetMute() || !(gain > kOffGainDb))
        return {};
    float g = (send.GetSolo() && mixer.GetSettings().bSoloPfl) ? 0.0f : gain;
    g -= compensation;
    const bool bAlternate = bus.GetId() == 1;
    const std::int32_t mode = mixer.GetSettings().mixAltMode;
    if (bAlternate && mode != 0)
        g += static_cast<float>(mixer.GetSettings().mixAltTrim);

    SCells cells;
    if (bAlternate && mode == 2) {
        cells = {1.0f, 1.0f};
    } else {
        float pan = send.GetPan();
        const std::int32_t crossfeed = mixer.GetSettings().mixAltCrossfeed;
        if (bAlternate && crossfeed > 0)
            pan -= static_cast<float>(crossfeed) / 100.0f * pan;
        float position = pan * 0.5f + 0.5f;
        // A pan that is not a number has no side; it is heard centred.
        if (std::isnan(position))
            position = 0.5f;
        else if (position < 0.0f)
            position = 0.0f;
        else if (position > 1.0f)
            position = 1.0f;
        const double angle = static_cast<double>(position) * kHalfPi;
        cells = {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
    }
    const float linear = DbToLinear(g);
    cells.left *= linear;
    cells.right *= linear;
    if (bus.GetDownmix()) {
        const float mono = Saturated((cells.left + cells.right) * 0.5f);
        cells = {mono, mono};
    }
    return cells;
}

void ApplyBusStage(const CBus& bus, const CMixer& mixer, SCells& cells)
{
    if (bus.GetMute()) {
        cells = {};
        return;
    }
    float factor = DbToLinear(bus.GetMasterGain());
    if (bus.GetDim())
        factor = Saturated(factor * DbToLinear(mixer.GetSettings().dimLevel));
    cells.left = Saturated(cells.left * factor);
    cells.right = Saturated(cells.right * factor);
}

// Compared as stored: a NaN on either side is a difference.
bool Differs(float a, float b)
{
    return !(a == b);
}

} // namespace

float DbToLinear(float gainDb)
{
    if (!(gainDb > kOffGainDb))
        return 0.0f;
    return Saturated(std::pow(10.0f, gainDb / 20.0f));
}

// What an update has marked for publication, in the order of publication.
struct CSend::SPublications {
    bool bChanged = false;
    bool bHasSolo = false;
    bool bAllSolos = false;
    bool bGroupSolos = false;
    bool bGroupMutes = false;
    bool bGroupGains = false;
    bool bLinkSolos = false;
    bool bLinkMutes = false;
    bool bLinkGains = false;
};

CSend::CSend(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, const std::shared_ptr<CStrip>& strip,
             const std::shared_ptr<CBus>& bus)
    : CMixerElement(std::move(path), id, std::move(mixer)), m_strip(strip), m_ptrBus(bus)
{
}

CSend::~CSend() = default;

void CSend::ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    const std::shared_ptr<CStrip> strip = GetStrip();
    const bool bGroup = HasGroup(strip);
    const bool bLinked = IsLinked(strip);
    JsonAddIntMember(object, "id", GetId(), allocator);
    JsonAddBoolMember(object, "visible", m_bVisible, allocator);
    JsonAddIntMember(object, "gain", DbToTenths(m_gain), allocator);
    if (bGroup)
        JsonAddIntMember(object, "group_gain", DbToTenths(GetGroupGain()), allocator);
    if (bLinked)
        JsonAddIntMember(object, "link_gain", DbToTenths(GetLinkGain()), allocator);
    JsonAddIntMember(object, "pan", PanToHundredths(m_pan), allocator);
    // Solo is a live state: a stored file must not bring it back.
    if (!bStorage) {
        JsonAddBoolMember(object, "solo", m_bSolo, allocator);
        if (bGroup)
            JsonAddBoolMember(object, "group_solo", GetGroupSolo(), allocator);
        if (bLinked)
            JsonAddBoolMember(object, "link_solo", GetLinkSolo(), allocator);
    }
    JsonAddBoolMember(object, "solo_safe", m_bSoloSafe, allocator);
    JsonAddBoolMember(object, "mute", m_bMute, allocator);
    if (bGroup)
        JsonAddBoolMember(object, "group_mute", GetGroupMute(), allocator);
    if (bLinked)
        JsonAddBoolMember(object, "link_mute", GetLinkMute(), allocator);
}

void CSend::GainToJson(JsonValue& object, MemoryPoolAllocator& allocator, std::optional<float> groupGain) const
{
    const std::shared_ptr<CStrip> strip = GetStrip();
    JsonAddIntMember(object, "gain", DbToTenths(m_gain), allocator);
    if (HasGroup(strip))
        JsonAddIntMember(object, "group_gain", DbToTenths(groupGain ? *groupGain : GetGroupGain()), allocator);
    if (IsLinked(strip))
        JsonAddIntMember(object, "link_gain", DbToTenths(GetLinkGain()), allocator);
}

void CSend::MuteToJson(JsonValue& object, MemoryPoolAllocator& allocator, std::optional<bool> groupMute) const
{
    const std::shared_ptr<CStrip> strip = GetStrip();
    JsonAddBoolMember(object, "mute", m_bMute, allocator);
    if (HasGroup(strip))
        JsonAddBoolMember(object, "group_mute", groupMute ? *groupMute : GetGroupMute(), allocator);
    if (IsLinked(strip))
        JsonAddBoolMember(object, "link_mute", GetLinkMute(), allocator);
}

void CSend::SoloToJson(JsonValue& object, MemoryPoolAllocator& allocator, std::optional<bool> groupSolo) const
{
    const std::shared_ptr<CStrip> strip = GetStrip();
    JsonAddBoolMember(object, "solo", m_bSolo, allocator);
    if (HasGroup(strip))
        JsonAddBoolMember(object, "group_solo", groupSolo ? *groupSolo : GetGroupSolo(), allocator);
    if (IsLinked(strip))
        JsonAddBoolMember(object, "link_solo", GetLinkSolo(), allocator);
}

float CSend::GetGroupGain() const
{
    float gain = kOffGainDb;
    for (const std::shared_ptr<CSend>& member : GroupSends(GetStrip(), GetMixer(), GetId())) {
        if (member->m_gain > gain)
            gain = member->m_gain;
    }
    return gain;
}

bool CSend::GetGroupSolo() const
{
    for (const std::shared_ptr<CSend>& member : GroupSends(GetStrip(), GetMixer(), GetId())) {
        if (member->m_bSolo)
            return true;
    }
    return false;
}

bool CSend::GetGroupMute() const
{
    for (const std::shared_ptr<CSend>& member : GroupSends(GetStrip(), GetMixer(), GetId())) {
        if (member->m_bMute)
            return true;
    }
    return false;
}

float CSend::GetLinkGain() const
{
    const std::shared_ptr<CStrip> strip = GetStrip();
    if (!IsLinked(strip))
        return kOffGainDb;
    const std::shared_ptr<CSend> partner = SendOf(PartnerStrip(strip, GetMixer()), GetId());
    if (partner && partner->m_gain > m_gain)
        return partner->m_gain;
    return m_gain;
}

bool CSend::GetLinkSolo() const
{
    const std::shared_ptr<CStrip> strip = GetStrip();
    if (!IsLinked(strip))
        return false;
    if (m_bSolo)
        return true;
    const std::shared_ptr<CSend> partner = SendOf(PartnerStrip(strip, GetMixer()), GetId());
    return partner && partner->m_bSolo;
}

bool CSend::GetLinkMute() const
{
    const std::shared_ptr<CStrip> strip = GetStrip();
    if (!IsLinked(strip))
        return false;
    if (m_bMute)
        return true;
    const std::shared_ptr<CSend> partner = SendOf(PartnerStrip(strip, GetMixer()), GetId());
    return partner && partner->m_bMute;
}

bool CSend::BusHasSolo() const
{
    return m_ptrBus && m_ptrBus->HasSolo();
}

int CSend::StripNumber() const
{
    const std::shared_ptr<CStrip> strip = GetStrip();
    const std::int32_t position = strip ? strip->GetDisplayPosition() : -1;
    return position < 0 ? 0 : position + 1;
}

void CSend::SetGain(float gainDb, bool bUpdateMatrix, bool bWrite)
{
    m_gain = gainDb;
    if (bUpdateMatrix)
        UpdateMatrix(BusHasSolo(), bWrite);
    // The talk level to the main monitor mix is also the talk level to every
    // cue mix.
    if (GetId() != 0)
        return;
    const std::shared_ptr<CStrip> strip = GetStrip();
    if (!strip || (strip->GetType() != EST_talk && strip->GetType() != EST_remote_talk))
        return;
    const std::shared_ptr<CSends> sends = strip->GetSends();
    if (!sends)
        return;
    for (const std::shared_ptr<CSend>& follower : sends->GetElements()) {
        if (follower.get() != this && follower->m_ptrBus && follower->m_ptrBus->GetType() == EBT_cue)
            follower->SetGain(gainDb, bUpdateMatrix, bWrite);
    }
}

void CSend::SetPan(float pan, bool bUpdateMatrix, bool bWrite)
{
    m_pan = pan;
    if (bUpdateMatrix)
        UpdateMatrix(BusHasSolo(), bWrite);
}

void CSend::SetSoloSafe(bool bSoloSafe, bool bUpdateMatrix, bool bWrite)
{
    m_bSoloSafe = bSoloSafe;
    if (bUpdateMatrix)
        UpdateMatrix(BusHasSolo(), bWrite);
}

void CSend::SetMute(bool bMute, bool bUpdateMatrix, bool bWrite)
{
    m_bMute = bMute;
    if (bUpdateMatrix)
        UpdateMatrix(BusHasSolo(), bWrite);
}

void CSend::SetSolo(bool bSolo, bool bUpdateMatrix, bool bWrite)
{
    const bool bBefore = BusHasSolo();
    m_bSolo = bSolo;
    if (!bUpdateMatrix)
        return;
    const bool bAfter = BusHasSolo();
    // The first solo on a bus, or the last one gone, changes what every
    // other send to the bus passes.
    if (bBefore == bAfter)
        UpdateMatrix(bAfter, bWrite);
    else if (m_ptrBus)
        m_ptrBus->UpdateMatrix(bWrite);
}

void CSend::SetGroupGain(float gainDb, bool bUpdateMatrix, bool bWrite)
{
    const std::shared_ptr<CStrip> strip = GetStrip();
    if (!HasGroup(strip))
        return;
    // The loudest member reaches the new gain and the others keep their
    // distances to it.
    const float groupGain = GetGroupGain();
    for (const std::shared_ptr<CSend>& member : GroupSends(strip, GetMixer(), GetId()))
        member->SetGain(gainDb - groupGain + member->m_gain, false, false);
    if (bUpdateMatrix && m_ptrBus)
        m_ptrBus->UpdateMatrix(bWrite);
}

void CSend::SetGroupSolo(bool bSolo, bool bUpdateMatrix, bool bWrite)
{
    const std::shared_ptr<CStrip> strip = GetStrip();
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!HasGroup(strip) || !mixer)
        return;
    const std::shared_ptr<CGroup> group = strip->GetGroup();
    const bool bExclusive = mixer->GetSettings().bSoloExclusive;
    if (const std::shared_ptr<CStrips> strips = mixer->GetStrips()) {
        for (const std::shared_ptr<CStrip>& physical : strips->GetPhysicalStrips()) {
            const std::shared_ptr<CSend> send = SendOf(physical, GetId());
            if (!send)
                continue;
            if (InSameGroup(*physical, group))
                send->m_bSolo = bSolo;
            else if (bExclusive)
                send->m_bSolo = false;
        }
    }
    if (bUpdateMatrix && m_ptrBus)
        m_ptrBus->UpdateMatrix(bWrite);
}

void CSend::SetGroupMute(bool bMute, bool bUpdateMatrix, bool bWrite)
{
    const std::shared_ptr<CStrip> strip = GetStrip();
    if (!HasGroup(strip))
        return;
    for (const std::shared_ptr<CSend>& member : GroupSends(strip, GetMixer(), GetId()))
        member->m_bMute = bMute;
    if (bUpdateMatrix && m_ptrBus)
        m_ptrBus->UpdateMatrix(bWrite);
}

void CSend::SetLinkGain(float gainDb, bool bUpdateMatrix, bool bWrite)
{
    const std::shared_ptr<CStrip> strip = GetStrip();
    if (!IsLinked(strip))
        return;
    if (const std::shared_ptr<CSend> partner = SendOf(PartnerStrip(strip, GetMixer()), GetId())) {
        const float louder = partner->m_gain > m_gain ? partner->m_gain : m_gain;
        const float step = gainDb - louder;
        const float partnerGain = partner->m_gain;
        SetGain(m_gain + step, false, false);
        partner->SetGain(partnerGain + step, false, false);
    }
    if (bUpdateMatrix && m_ptrBus)
        m_ptrBus->UpdateMatrix(bWrite);
}

void CSend::SetLinkSolo(bool bSolo, bool bUpdateMatrix, bool bWrite)
{
    const std::shared_ptr<CStrip> strip = GetStrip();
    if (!IsLinked(strip))
        return;
    m_bSolo = bSolo;
    if (const std::shared_ptr<CSend> partner = SendOf(PartnerStrip(strip, GetMixer()), GetId()))
        partner->m_bSolo = bSolo;
    if (bUpdateMatrix && m_ptrBus)
        m_ptrBus->UpdateMatrix(bWrite);
}

void CSend::SetLinkMute(bool bMute, bool bUpdateMatrix, bool bWrite)
{
    const std::shared_ptr<CStrip> strip = GetStrip();
    if (!IsLinked(strip))
        return;
    m_bMute = bMute;
    if (const std::shared_ptr<CSend> partner = SendOf(PartnerStrip(strip, GetMixer()), GetId()))
        partner->m_bMute = bMute;
    if (bUpdateMatrix && m_ptrBus)
        m_ptrBus->UpdateMatrix(bWrite);
}

void CSend::Reset()
{
    if (m_ptrBus) {
        switch (m_ptrBus->GetType()) {
        case EBT_monitor:
        case EBT_cue:
            m_gain = 0.0f;
            break;
        case EBT_effect:
        case EBT_insert:
            m_gain = kOffGainDb;
            break;
        default:
            break;
        }
    }
    m_pan = 0.0f;
    m_bSolo = false;
    m_bMute = false;
}

void CSend::UpdateMatrix(bool bBusHasSolo, bool bWrite)
{
    const std::shared_ptr<CStrip> strip = GetStrip();
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!strip || !mixer || !m_ptrBus)
        return;
    const std::shared_ptr<CInput> input = strip->GetInput();
    const std::shared_ptr<CGrid> grid = mixer->GetGrid();
    // An input without a row has no cells: the grid keeps what it holds.
    if (!input || input->GetMatrixRow() < 0 || !grid)
        return;
    const int row = input->GetMatrixRow();

    SCells cells;
    float compensation = 0.0f;
    if (Passes(*this, *strip, *m_ptrBus, *mixer, bBusHasSolo, compensation))
        cells = SendLevel(*this, *m_ptrBus, *mixer, compensation);
    ApplyBusStage(*m_ptrBus, *mixer, cells);

    const int column = m_ptrBus->GetMatrixColumn();
    grid->SetGain(row, column, cells.left);
    grid->SetGain(row, column + 1, cells.right);
    if (bWrite)
        mixer->WriteMatrixNodes(m_ptrBus, strip);
}

void CSend::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                         const SharedJsonDocument& publishList, CChangeSet& changeSet)
{
    // A path below the send names none of its members.
    if (!path.empty() || !GetMixer())
        return;
    SPublications marks;
    UpdateMembers(bStorage, value, changeSet, marks);
    if (!bStorage && publishList)
        Publish(value, publishList, marks);
}

void CSend::UpdateMembers(bool bStorage, const JsonValue& value, CChangeSet& changeSet, SPublications& marks)
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    const std::shared_ptr<CStrip> strip = GetStrip();
    const bool bGroup = HasGroup(strip);
    const bool bLinked = IsLinked(strip);
    std::int32_t number = 0;
    bool bFlag = false;

    if (ReadInt32Member(value, "gain", number) && Differs(TenthsToDb(number), m_gain)) {
        SetGain(TenthsToDb(number), true, true);
        changeSet.Add(EMCK_send_gain, GetId());
        marks.bChanged = true;
        marks.bGroupGains = marks.bGroupGains || bGroup;
        marks.bLinkGains = marks.bLinkGains || bLinked;
        mixer->SendOSCFloat("/music/strip/gain", GetId() + 1, StripNumber(), m_gain);
    }
    // A stored file carries the group and link values beside each send's
    // own gain and mute. Spreading them while the strips come back one by
    // one would move strips already restored; the sends' own values restore
    // the state exactly.
    if (!bStorage && ReadInt32Member(value, "group_gain", number) && Differs(TenthsToDb(number), GetGroupGain())) {
        SetGroupGain(TenthsToDb(number), true, true);
        changeSet.Add(EMCK_send_gain, GetId());
        marks.bChanged = true;
        marks.bGroupGains = true;
    }
    if (!bStorage && ReadInt32Member(value, "link_gain", number) && Differs(TenthsToDb(number), GetLinkGain())) {
        SetLinkGain(TenthsToDb(number), true, true);
        changeSet.Add(EMCK_send_gain, GetId());
        marks.bChanged = true;
        marks.bLinkGains = true;
        marks.bGroupGains = marks.bGroupGains || bGroup;
    }
    if (ReadInt32Member(value, "pan", number) && Differs(HundredthsToPan(number), m_pan)) {
        // Only this send: the partner and the group keep their pans.
        m_pan = HundredthsToPan(number);
        UpdateMatrix(BusHasSolo(), true);
        changeSet.Add(EMCK_send_pan, GetId());
        marks.bChanged = true;
        mixer->SendOSCFloat("/music/strip/pan", GetId() + 1, StripNumber(), m_pan);
    }
    // Solo is live only: a stored file leaves every send unsoloed.
    if (!bStorage && m_ptrBus) {
        if (ReadBoolMember(value, "solo", bFlag)) {
            changeSet.Add(EMCK_send_solo, GetId());
            marks.bChanged = true;
            ApplySolo(bFlag, marks);
        }
        if (ReadBoolMember(value, "group_solo", bFlag)) {
            SetGroupSolo(bFlag, true, true);
            changeSet.Add(EMCK_send_solo, GetId());
            marks.bChanged = marks.bHasSolo = marks.bAllSolos = marks.bGroupSolos = true;
        }
        if (ReadBoolMember(value, "link_solo", bFlag)) {
            SetLinkSolo(bFlag, true, true);
            changeSet.Add(EMCK_send_solo, GetId());
            marks.bChanged = marks.bHasSolo = marks.bAllSolos = marks.bLinkSolos = true;
            marks.bGroupSolos = marks.bGroupSolos || bGroup;
        }
    }
    if (ReadBoolMember(value, "mute", bFlag) && bFlag != m_bMute) {
        m_bMute = bFlag;
        UpdateMatrix(BusHasSolo(), true);
        changeSet.Add(EMCK_send_mute, GetId());
        marks.bChanged = true;
        marks.bGroupMutes = marks.bGroupMutes || bGroup;
        marks.bLinkMutes = marks.bLinkMutes || bLinked;
        mixer->SendOSCBool("/music/strip/mute", GetId() + 1, StripNumber(), m_bMute);
    }
    if (!bStorage && ReadBoolMember(value, "group_mute", bFlag)) {
        SetGroupMute(bFlag, true, true);
        changeSet.Add(EMCK_send_mute, GetId());
        marks.bChanged = marks.bGroupMutes = true;
    }
    if (!bStorage && ReadBoolMember(value, "link_mute", bFlag)) {
        SetLinkMute(bFlag, true, true);
        changeSet.Add(EMCK_send_mute, GetId());
        marks.bChanged = marks.bLinkMutes = true;
        marks.bGroupMutes = marks.bGroupMutes || bGroup;
    }
}

void CSend::ApplySolo(bool bSolo, SPublications& marks)
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    const bool bBefore = BusHasSolo();
    if (!mixer->GetSettings().bSoloExclusive) {
        if (bSolo == m_bSolo)
            return;
        SetSolo(bSolo, true, true);
        marks.bHasSolo = marks.bHasSolo || BusHasSolo() != bBefore;
        marks.bGroupSolos = true;
        mixer->SendOSCBool("/music/strip/solo", GetId() + 1, StripNumber(), m_bSolo);
        return;
    }

    const std::shared_ptr<CStrip> strip = GetStrip();
    const std::shared_ptr<CInput> input = strip ? strip->GetInput() : nullptr;
    const std::shared_ptr<CInput> linked = input ? input->GetLinkedInput() : nullptr;
    m_bSolo = bSolo;
    if (const std::shared_ptr<CStrips> strips = mixer->GetStrips()) {
        for (const std::shared_ptr<CStrip>& other : strips->GetElements()) {
            const std::shared_ptr<CSend> send = other == strip ? nullptr : SendOf(other, GetId());
            if (!send || send.get() == this)
                continue;
            // A collapsed stereo partner is one fader with this strip on the
            // screens, so it solos with it.
            const std::shared_ptr<CInput> otherInput = other->GetInput();
            if (linked && otherInput == linked && otherInput->IsCollapsedLink())
                send->SetSolo(bSolo, false, false);
            else
                send->m_bSolo = false;
        }
    }
    m_ptrBus->UpdateMatrix(true);
    marks.bHasSolo = marks.bHasSolo || BusHasSolo() != bBefore;
    marks.bAllSolos = true;
}

void CSend::Publish(const JsonValue& value, const SharedJsonDocument& publishList,
                    const SPublications& marks) const
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    const std::shared_ptr<CStrip> strip = GetStrip();
    const std::int32_t id = GetId();

    if (marks.bChanged)
        AppendChange(publishList, GetPath(), value);
    if (marks.bHasSolo && m_ptrBus) {
        AppendObjectChange(publishList, m_ptrBus->GetPath(), [this](JsonValue& object, MemoryPoolAllocator& allocator) {
            m_ptrBus->HasSoloToJson(object, allocator);
        });
    }
    if (marks.bAllSolos) {
        if (const std::shared_ptr<CStrips> strips = mixer ? mixer->GetStrips() : nullptr) {
            for (const std::shared_ptr<CStrip>& other : strips->GetElements()) {
                if (const std::shared_ptr<CSend> send = SendOf(other, id)) {
                    AppendObjectChange(publishList, send->GetPath(),
                                       [&send](JsonValue& object, MemoryPoolAllocator& allocator) {
                                           send->SoloToJson(object, allocator);
                                       });
                }
            }
        }
    }

    // The group value is taken once, before any member's object is written.
    const auto publishGroup = [&](auto write) {
        for (const std::shared_ptr<CSend>& member : GroupSends(strip, mixer, id)) {
            AppendObjectChange(publishList, member->GetPath(),
                               [&](JsonValue& object, MemoryPoolAllocator& allocator) {
                                   write(*member, object, allocator);
                               });
        }
    };
    if (marks.bGroupSolos) {
        const bool bGroupSolo = GetGroupSolo();
        publishGroup([bGroupSolo](const CSend& send, JsonValue& object, MemoryPoolAllocator& allocator) {
            send.SoloToJson(object, allocator, bGroupSolo);
        });
    }
    if (marks.bGroupMutes) {
        const bool bGroupMute = GetGroupMute();
        publishGroup([bGroupMute](const CSend& send, JsonValue& object, MemoryPoolAllocator& allocator) {
            send.MuteToJson(object, allocator, bGroupMute);
        });
    }
    if (marks.bGroupGains) {
        const float groupGain = GetGroupGain();
        publishGroup([groupGain](const CSend& send, JsonValue& object, MemoryPoolAllocator& allocator) {
            send.GainToJson(object, allocator, groupGain);
        });
    }

    // This send first, then the partner's send when there is one.
    const std::shared_ptr<CSend> partner = IsLinked(strip) ? SendOf(PartnerStrip(strip, mixer), id) : nullptr;
    const std::array<const CSend*, 2> linkSends = {this, partner.get()};
    const auto publishLink = [&](auto write) {
        for (const CSend* send : linkSends) {
            if (!send)
                continue;
            AppendObjectChange(publishList, send->GetPath(),
                               [&](JsonValue& object, MemoryPoolAllocator& allocator) {
                                   write(*send, object, allocator);
                               });
        }
    };
    if (marks.bLinkSolos) {
        publishLink([](const CSend& send, JsonValue& object, MemoryPoolAllocator& allocator) {
            send.SoloToJson(object, allocator);
        });
    }
    if (marks.bLinkMutes) {
        publishLink([](const CSend& send, JsonValue& object, MemoryPoolAllocator& allocator) {
            send.MuteToJson(object, allocator);
        });
    }
    if (marks.bLinkGains) {
        publishLink([](const CSend& send, JsonValue& object, MemoryPoolAllocator& allocator) {
            send.GainToJson(object, allocator);
        });
    }
}

} // namespace oem_ui_process::music_engine
