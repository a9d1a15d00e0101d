#include "mixer/CInput.h"

#include "mixer/CChangeSet.h"
#include "mixer/CInputDynamics.h"
#include "mixer/CInputEQ.h"
#include "mixer/CInputPreAmp.h"
#include "mixer/CInputs.h"
#include "mixer/CMixer.h"
#include "mixer/CStrips.h"
#include "mixer/MixerJson.h"

#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/TraceLog.h"

#include <charconv>
#include <limits>

namespace oem_ui_process::music_engine {

namespace {

// The peer modules of the device, whose link state the device reports.
constexpr std::int32_t kFirstPeerModule = 2000;
constexpr std::int32_t kLastPeerModule = 2015;

// The device's matrix modules, which also carry the bus returns: eight
// channels each from module 50 on.
constexpr std::int32_t kFirstReturnModule = 50;

std::string Decimal(std::int64_t number)
{
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    return std::string(digits, written.ptr);
}

// The device channel behind an input of the unit itself; inputs of other
// kinds start without one.
CPeeringIdentifier IdentityOf(std::int32_t type, std::int32_t channel)
{
    const std::string channelName = Decimal(static_cast<std::int64_t>(channel) + 1);
    switch (type) {
    case EIT_combo:
        return CPeeringIdentifier("local_quarna", "154", 2, channel, 0, "Combo", channelName, 154, true);
    case EIT_jack:
        return CPeeringIdentifier("local_quarna", "155", 2, channel, 0, "Jack", channelName, 155, true);
    case EIT_talk:
        return CPeeringIdentifier("local_quarna", "158", 1, channel, 0, "Built-in Mic", "1", 158, true);
    case EIT_mix_return:
    case EIT_cue_return:
    case EIT_effect_return: {
        const std::int32_t module = kFirstReturnModule + channel % 8;
        return CPeeringIdentifier("local_quarna", Decimal(module), 12, channel, 0, "Bus Return", channelName, module,
                                  false);
    }
    default:
        return CPeeringIdentifier();
    }
}

bool ReadAction(const JsonValue& value, const char* key)
{
    bool bAction = false;
    return ReadBoolMember(value, key, bAction) && bAction;
}

} // namespace

CInput::CInput(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::int32_t type,
               std::int32_t channel, std::int32_t matrixRow)
    : CMixerElement(std::move(path), id, std::move(mixer)),
      m_type(type),
      m_channel(channel),
      m_matrixRow(matrixRow),
      m_identity(IdentityOf(type, channel))
{
    m_identity.SetPath(GetPath() + ".peering_id");
}

CInput::~CInput() = default;

bool CInput::IsLinkableType(std::int32_t type)
{
    // 3 and 4 are kinds of input that the mixer does not create.
    switch (type) {
    case EIT_combo:
    case EIT_jack:
    case 3:
    case 4:
    case EIT_aes67:
    case EIT_peered:
        return true;
    default:
        return false;
    }
}

void CInput::Complete()
{
    CreateProcessing();
}

bool CInput::CreateProcessing()
{
    ReleaseProcessing();
    const std::weak_ptr<CInput> self = SharedFromThisAs<CInput>();
    m_ptrPreAmp = std::make_shared<CInputPreAmp>(GetPath() + ".preamp", GetId(), true, false, self);
    m_ptrEQ = std::make_shared<CInputEQ>(GetPath() + ".eq", GetId(), false, false, self);
    m_ptrDynamics = std::make_shared<CInputDynamics>(GetPath() + ".dynamics", GetId(), false, false, self);
    return true;
}

void CInput::ReleaseProcessing()
{
    m_ptrPreAmp.reset();
    if (m_ptrEQ) {
        m_ptrEQ->ReleaseDspUnits();
        m_ptrEQ.reset();
    }
    if (m_ptrDynamics) {
        m_ptrDynamics->ReleaseDspUnits();
        m_ptrDynamics.reset();
    }
}

void CInput::Detach()
{
    Unlink();
    ReleaseProcessing();
}

void CInput::Unlink()
{
    const std::shared_ptr<CInput> partner = GetLinkedInput();
    if (partner && partner->GetLinkedInput().get() == this)
        partner->m_linkedInput.reset();
    m_linkedInput.reset();
}

bool CInput::Link(const std::shared_ptr<CInput>& a, const std::shared_ptr<CInput>& b, bool bHard)
{
    if (!a || !b || a == b || a->m_bHardLink || b->m_bHardLink)
        return false;
    a->Unlink();
    b->Unlink();
    a->m_linkedInput = b;
    b->m_linkedInput = a;
    a->m_bHardLink = bHard;
    b->m_bHardLink = bHard;
    return true;
}

std::shared_ptr<CInput> CInput::FindInput(std::int32_t id) const
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    const std::shared_ptr<CInputs> inputs = mixer ? mixer->GetInputs() : nullptr;
    return inputs ? inputs->Find(id) : nullptr;
}

std::shared_ptr<CInput> CInput::FindLinkableNeighbour(int side) const
{
    const std::int32_t id = GetId();
    if (side < 0 ? id <= 0 : id == std::numeric_limits<std::int32_t>::max())
        return nullptr;
    const std::shared_ptr<CInput> neighbour = FindInput(side < 0 ? id - 1 : id + 1);
    if (!neighbour || neighbour->GetLinkedInput() || !IsLinkableType(neighbour->m_type))
        return nullptr;
    return neighbour;
}

void CInput::ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddIntMember(object, "id", GetId(), allocator);
    JsonAddIntMember(object, "type", m_type, allocator);
    JsonAddBoolMember(object, "enabled", m_bEnabled, allocator);
    JsonAddStringMember(object, "name", m_name, allocator);
    LinkMembersToJson(bStorage, object, allocator);
    if (!bStorage) {
        JsonAddIntMember(object, "module_id", m_identity.GetModuleId(), allocator);
        JsonAddIntMember(object, "channel_id", m_identity.GetChannel(), allocator);
        JsonAddBoolMember(object, "peered", m_identity.GetModuleId() != -1, allocator);
        JsonAddIntMember(object, "connection_state", m_identity.GetConnectionState(), allocator);
        JsonAddBoolMember(object, "analog", m_identity.IsAnalog(), allocator);
        if (m_type == EIT_peered && m_identity.IsSet()) {
            JsonAddStringMember(object, "peered_device_name", m_identity.GetDeviceDisplayName(), allocator);
            JsonAddStringMember(object, "peered_module_name", m_identity.GetModuleName(), allocator);
            JsonAddStringMember(object, "peered_channel_name", m_identity.GetChannelName(), allocator);
        }
        LinkOffersToJson(object, allocator);
    }
    if (m_ptrPreAmp)
        m_ptrPreAmp->ToJsonMember("preamp", bStorage, object, allocator);
    if (m_ptrEQ)
        m_ptrEQ->ToJsonMember("eq", bStorage, object, allocator);
    if (m_ptrDynamics)
        m_ptrDynamics->ToJsonMember("dynamics", bStorage, object, allocator);
}

void CInput::LinkStateToJson(JsonValue& object, MemoryPoolAllocator& allocator) const
{
    LinkMembersToJson(false, object, allocator);
    LinkOffersToJson(object, allocator);
}

void CInput::LinkMembersToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    // A hard link is made by the mixer's build and never stored.
    if (!bStorage || !m_bHardLink) {
        const std::shared_ptr<CInput> partner = GetLinkedInput();
        JsonAddIntMember(object, "linked_input_id", partner ? partner->GetId() : -1, allocator);
        JsonAddBoolMember(object, "hard_link", m_bHardLink, allocator);
    }
    JsonAddBoolMember(object, "collapsed_link", m_bCollapsedLink, allocator);
}

void CInput::LinkOffersToJson(JsonValue& object, MemoryPoolAllocator& allocator) const
{
    if (GetLinkedInput() && !m_bHardLink) {
        JsonAddBoolMember(object, "_unlink", false, allocator);
        return;
    }
    if (FindLinkableNeighbour(-1))
        JsonAddBoolMember(object, "_link_with_left", false, allocator);
    if (FindLinkableNeighbour(+1))
        JsonAddBoolMember(object, "_link_with_right", false, allocator);
}

void CInput::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                          const SharedJsonDocument& publishList, CChangeSet& changeSet)
{
    if (!path.empty()) {
        std::string_view rest;
        if (PathStartsWith(path, "preamp", rest)) {
            if (m_ptrPreAmp)
                m_ptrPreAmp->UpdateByPath(bStorage, rest, value, publishList, changeSet);
        } else if (PathStartsWith(path, "eq", rest)) {
            if (m_ptrEQ)
                m_ptrEQ->UpdateByPath(bStorage, rest, value, publishList, changeSet);
        } else if (PathStartsWith(path, "dynamics", rest)) {
            if (m_ptrDynamics)
                m_ptrDynamics->UpdateByPath(bStorage, rest, value, publishList, changeSet);
        }
        return;
    }

    bool bChanged = false;
    bool bCollapsed = false;
    bool bLinkChanged = false;

    if (UpdateLinkedInputId(value)) {
        bChanged = true;
        changeSet.Add(EMCK_input_link, GetId());
    }

    bool bCollapsedLink = false;
    if (ReadBoolMember(value, "collapsed_link", bCollapsedLink) && bCollapsedLink != m_bCollapsedLink) {
        m_bCollapsedLink = bCollapsedLink;
        bChanged = bCollapsed = true;
        changeSet.Add(EMCK_input_collapsed_link, GetId());
    }

    std::int32_t state = 0;
    if (ReadInt32Member(value, "connection_state", state) && state != m_identity.GetConnectionState()) {
        const std::int32_t module = m_identity.GetModuleId();
        if (module >= kFirstPeerModule && module <= kLastPeerModule) {
            m_identity.SetConnectionState(state);
            bChanged = true;
            changeSet.Add(EMCK_connection_state, GetId());
        }
    }

    if (!bStorage && ApplyLinkActions(value)) {
        bLinkChanged = true;
        changeSet.Add(EMCK_input_link, GetId());
    }

    UpdateSections(bStorage, value, publishList, changeSet);

    if (!publishList || bStorage)
        return;
    if (bChanged)
        AppendChange(publishList, GetPath(), value);
    if (bLinkChanged)
        PublishLinkStates(publishList);
    if (bCollapsed)
        PublishDisplayedStrips(publishList);
}

bool CInput::UpdateLinkedInputId(const JsonValue& value)
{
    std::int32_t linkedId = 0;
    if (!ReadInt32Member(value, "linked_input_id", linkedId))
        return false;
    const std::shared_ptr<CInput> current = GetLinkedInput();
    std::shared_ptr<CInput> wanted;
    if (linkedId != -1) {
        wanted = FindInput(linkedId);
        if (!wanted)
            return false;
    }
    if (wanted == current)
        return false;
    // Only one side is set, which suits a stored file that lists both
    // inputs of a soft link. It must not pair an input with itself, nor
    // loosen a hard link, which stays mutual for the life of the pair.
    if (wanted.get() == this || m_bHardLink || (wanted && wanted->m_bHardLink)) {
        TRACE(4, "Input(id=%i): linked_input_id %i refused\n", GetId(), linkedId);
        return false;
    }
    m_linkedInput = wanted;
    return true;
}

bool CInput::ApplyLinkActions(const JsonValue& value)
{
    bool bLinkChanged = false;
    if (ReadAction(value, "_unlink")) {
        if (GetLinkedInput() && !m_bHardLink) {
            Unlink();
            bLinkChanged = true;
        }
    }
    if (ReadAction(value, "_link_with_left"))
        bLinkChanged |= LinkWithNeighbour(-1);
    if (ReadAction(value, "_link_with_right"))
        bLinkChanged |= LinkWithNeighbour(+1);
    return bLinkChanged;
}

bool CInput::LinkWithNeighbour(int side)
{
    const std::shared_ptr<CInput> neighbour = FindLinkableNeighbour(side);
    if (!neighbour || !Link(SharedFromThisAs<CInput>(), neighbour, false))
        return false;
    // Two EQs that already agree go on together; two that differ stay apart
    // until the user links them, which copies one onto the other.
    if (m_ptrEQ && neighbour->m_ptrEQ) {
        const bool bSame = m_ptrEQ->HasSameBands(*neighbour->m_ptrEQ);
        m_ptrEQ->SetLinked(bSame);
        neighbour->m_ptrEQ->SetLinked(bSame);
    }
    return true;
}

void CInput::UpdateSections(bool bStorage, const JsonValue& value, const SharedJsonDocument& publishList,
                            CChangeSet& changeSet)
{
    if (JsonHasMember(value, "preamp") && m_ptrPreAmp)
        m_ptrPreAmp->UpdateByPath(bStorage, {}, JsonFindMember(value, "preamp"), publishList, changeSet);
    if (JsonHasMember(value, "eq") && m_ptrEQ)
        m_ptrEQ->UpdateByPath(bStorage, {}, JsonFindMember(value, "eq"), publishList, changeSet);
    if (JsonHasMember(value, "dynamics") && m_ptrDynamics)
        m_ptrDynamics->UpdateByPath(bStorage, {}, JsonFindMember(value, "dynamics"), publishList, changeSet);
}

void CInput::PublishLinkStates(const SharedJsonDocument& publishList) const
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (const std::shared_ptr<CInputs> inputs = mixer ? mixer->GetInputs() : nullptr) {
        for (const std::shared_ptr<CInput>& input : inputs->GetElements()) {
            AppendObjectChange(publishList, input->GetPath(), [&input](JsonValue& object, MemoryPoolAllocator& a) {
                input->LinkStateToJson(object, a);
            });
        }
    }
    const auto publishEQ = [&publishList](const std::shared_ptr<CInputEQ>& eq) {
        if (!eq)
            return;
        AppendObjectChange(publishList, eq->GetPath(), [&eq](JsonValue& object, MemoryPoolAllocator& allocator) {
            eq->ToJson(false, object, allocator);
        });
    };
    publishEQ(m_ptrEQ);
    if (const std::shared_ptr<CInput> partner = GetLinkedInput())
        publishEQ(partner->m_ptrEQ);
}

void CInput::PublishDisplayedStrips(const SharedJsonDocument& publishList) const
{
    // A collapsed or expanded pair changes how the screens show the list;
    // a mixer without strips has no list to publish.
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (const std::shared_ptr<CStrips> strips = mixer ? mixer->GetStrips() : nullptr)
        strips->PublishDisplayedStrips(publishList);
}

} // namespace oem_ui_process::music_engine
