// The mixer's side of the device's IO description and connection table: the
// sample rate, the peer channels that the peered inputs and outputs take, and
// the sources of the AES67 and playback inputs.

#include "mixer/CMixer.h"

#include "mixer/CBus.h"
#include "mixer/CInput.h"
#include "mixer/COutput.h"
#include "mixer/COutputs.h"
#include "mixer/CStrip.h"
#include "mixer/CStrips.h"
#include "mixer/IMixerEngine.h"
#include "mixer/MixerJson.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace oem_ui_process::music_engine {

namespace {

constexpr const char* kSettingsChannel = "/ravenna/settings";
constexpr std::int32_t kFirstPeerGroup = 2000;
constexpr std::int32_t kLastPeerGroup = 2015;
// The id of the element that describes the device itself.
constexpr std::int32_t kDeviceElementId = 1;
constexpr std::size_t kDawEntryCount = 12;
// Connection states of an AES67 input: its source is connected, or it has
// none.
constexpr std::int32_t kAes67Connected = 1;
constexpr std::int32_t kAes67Unconnected = 0;
// A peered input's state until the device's peering state says otherwise.
constexpr std::int32_t kPeerStateUnknown = -1;
const std::string kExternalConnection = "external_connection";

std::int32_t SampleRateFactor(std::int32_t sampleRate)
{
    if (sampleRate < 88200)
        return 1;
    if (sampleRate < 176400)
        return 2;
    if (sampleRate < 352800)
        return 4;
    return 8;
}

// The leading decimal number of an id text; 0 when it has none or it does
// not fit.
std::int32_t LeadingNumber(std::string_view text)
{
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    static_cast<void>(end);
    return error == std::errc() ? number : 0;
}

// The text of a member that the description always carries; empty when it
// is absent or no text.
std::string TextMember(const JsonValue& object, const char* name)
{
    const JsonMember* member = JsonLocateMember(object, name);
    return member ? JsonReadStdString(member->value) : std::string();
}

std::string StripName(const CPeeringIdentifier& identity)
{
    return identity.GetModuleName() + ": " + identity.GetChannelName();
}

CPeeringIdentifier ExternalConnectionIdentity(const CMixer::ConnectionEntry& entry)
{
    const auto [channel, group] = entry;
    return CPeeringIdentifier(kExternalConnection, std::to_string(group), 2, channel, 0, kExternalConnection,
                              std::to_string(channel + 1), group, false);
}

// The two passes that peered inputs and outputs share. Keep pass: a holder
// whose channel is still reported takes the list's copy of it (kept), one
// whose channel is gone loses it (lost). Fill pass: every channel that no
// holder kept goes to the next holder without a channel (placed). Returns
// how many channels found no holder.
template <typename Holder, typename IdentityOf, typename Kept, typename Lost, typename Placed>
std::size_t AssignPeerChannels(const CPeeringIdentifierList& list, const std::vector<Holder>& holders,
                               IdentityOf identityOf, Kept kept, Lost lost, Placed placed)
{
    ClearPeeringIdentifierMarks(list);
    for (const Holder& holder : holders) {
        CPeeringIdentifier& identity = identityOf(holder);
        if (!identity.IsSet())
            continue;
        if (const std::shared_ptr<CPeeringIdentifier> found = FindPeeringIdentifier(list, identity)) {
            found->SetMark(true);
            identity = *found;
            kept(holder, identity);
        } else {
            identity.Reset();
            lost(holder);
        }
    }

    std::size_t unplaced = 0;
    auto next = holders.begin();
    for (const std::shared_ptr<CPeeringIdentifier>& entry : list) {
        if (entry->GetMark())
            continue;
        next = std::find_if(next, holders.end(), [&](const Holder& holder) { return !identityOf(holder).IsSet(); });
        if (next == holders.end()) {
            ++unplaced;
            continue;
        }
        entry->SetMark(true);
        CPeeringIdentifier& identity = identityOf(*next);
        identity = *entry;
        placed(*next, identity);
    }
    return unplaced;
}

} // namespace

void CMixer::SetDeviceIOs(const JsonValue& ios)
{
    if (!ios.IsArray()) {
        TRACE(4, "IO description that is not an array ignored\n");
        return;
    }

    if (!ios.Empty()) {
        const JsonValue& device = ios[0];
        if (JsonHasMember(device, "configuration")) {
            const JsonValue& configuration = JsonFindMember(device, "configuration");
            if (JsonHasMember(configuration, "sampleRate")) {
                // A rate that is no number is taken as absent: storing 0 would
                // rewrite the whole matrix for nothing.
                std::int32_t sampleRate = 0;
                if (!JsonTryReadNullableInt32(JsonFindMember(configuration, "sampleRate"), sampleRate)) {
                    TRACE(4, "IO description: sample rate that is no integer ignored\n");
                } else if (sampleRate != m_sampleRate) {
                    m_sampleRate = sampleRate;
                    m_sampleRateFactor = SampleRateFactor(sampleRate);
                    ApplySampleRate();
                }
            }
        }
    }

    m_inputPeeringList.clear();
    m_outputPeeringList.clear();
    DescriptionNotes notes;
    for (rapidjson::SizeType index = 0; index < ios.Size(); ++index) {
        const JsonValue& group = ios[index];
        if (!JsonHasMember(group, "id")) {
            notes.emplace_back("elements without id skipped", std::to_string(index));
            continue;
        }
        const JsonValue& idValue = JsonFindMember(group, "id");
        if (!idValue.IsString()) {
            notes.emplace_back("elements with an id that is no text skipped", std::to_string(index));
            continue;
        }
        const std::int32_t id = LeadingNumber(JsonReadString(idValue));
        if (id == kDeviceElementId)
            continue;
        if (!JsonHasMember(group, "type") || JsonReadString(JsonFindMember(group, "type")) != "io")
            continue;
        if (!JsonHasMember(group, "peering"))
            continue;
        if (id < kFirstPeerGroup || id > kLastPeerGroup) {
            notes.emplace_back("peering of groups outside the peer groups skipped",
                               "\"" + JsonReadStdString(idValue) + "\"");
            continue;
        }
        AddPeerGroup(group, id, notes);
    }
    TraceDescriptionNotes(notes);

    AssignPeerInputs();
    AssignPeerOutputs();
}

void CMixer::TraceDescriptionNotes(const DescriptionNotes& notes)
{
    // Kinds in the order first met, each with its elements in order.
    std::vector<std::pair<const char*, std::string>> lines;
    for (const auto& [kind, element] : notes) {
        auto line = std::find_if(lines.begin(), lines.end(), [kind = kind](const auto& l) { return l.first == kind; });
        if (line == lines.end())
            lines.emplace_back(kind, element);
        else
            line->second += ", " + element;
    }
    std::string text;
    for (const auto& [kind, elements] : lines)
        text += std::string(kind) + ": " + elements + "\n";
    if (text == m_lastDescriptionNotes)
        return;
    m_lastDescriptionNotes = text;
    for (const auto& [kind, elements] : lines)
        TRACE(4, "IO description: %s: %s\n", kind, elements.c_str());
}

void CMixer::AddPeerGroup(const JsonValue& group, std::int32_t id, DescriptionNotes& notes)
{
    const JsonValue& peering = JsonFindMember(group, "peering");
    if (!JsonHasMember(peering, "peer_input")) {
        notes.emplace_back("peer groups without peer_input skipped", std::to_string(id));
        return;
    }
    const std::string device = TextMember(peering, "device_hostname");
    const std::string deviceGroup = TextMember(peering, "device_io_group");
    // Without device and group no channel of the group could ever be
    // recognised again: placing it would rename and reset a strip that the
    // next channel then takes over.
    if (device.empty() || deviceGroup.empty()) {
        notes.emplace_back("peer groups without device or device group skipped", std::to_string(id));
        return;
    }
    const JsonMember* offsetMember = JsonLocateMember(peering, "device_io_group_channel_offset");
    const std::int32_t channelOffset = offsetMember ? JsonReadInt32(offsetMember->value) : 0;
    const JsonMember* analogMember = JsonLocateMember(peering, "peer_analog");
    if (!analogMember)
        notes.emplace_back("peer groups without peer_analog taken as digital", std::to_string(id));
    const bool bAnalog = analogMember && JsonToBool(analogMember->value);
    const bool bPeerInput = JsonToBool(JsonFindMember(peering, "peer_input"));
    const std::string ioName = TextMember(group, "name");

    const char* const channelsName = bPeerInput ? "ins" : "outs";
    const JsonMember* channels = JsonLocateMember(group, channelsName);
    if (!channels || !channels->value.IsArray() || channels->value.Empty())
        return;
    CPeeringIdentifierList& list = bPeerInput ? m_inputPeeringList : m_outputPeeringList;
    const auto channelCount = static_cast<std::int32_t>(channels->value.Size());
    for (std::int32_t channel = 0; channel < channelCount; ++channel) {
        const JsonValue& entry = channels->value[static_cast<rapidjson::SizeType>(channel)];
        auto identity = std::make_shared<CPeeringIdentifier>(device, deviceGroup, channelCount, channel,
                                                             channelOffset, ioName, TextMember(entry, "name"),
                                                             id, bAnalog);
        // A channel reported twice would be found as its first report by
        // every input that holds it, so the second report would take one
        // more free input at every description.
        if (FindPeeringIdentifier(list, *identity)) {
            notes.emplace_back("peer channels reported twice, the repeats skipped",
                               device + " " + deviceGroup + " " + std::to_string(channel));
            continue;
        }
        list.push_back(std::move(identity));
    }
}

void CMixer::ApplySampleRate()
{
    m_peeredMatrixRows = m_sampleRateFactor == 8 ? 24 : 48;
    RebuildMatrix(true);
}

void CMixer::AssignPeerInputs()
{
    if (!m_ptrStrips)
        return;
    std::vector<std::shared_ptr<CStrip>> peeredStrips;
    for (const std::shared_ptr<CStrip>& strip : m_ptrStrips->GetElements()) {
        const std::shared_ptr<CInput> input = strip->GetInput();
        if (input && input->GetType() == EIT_peered)
            peeredStrips.push_back(strip);
    }
    const std::size_t unplaced = AssignPeerChannels(
        m_inputPeeringList, peeredStrips,
        [](const std::shared_ptr<CStrip>& strip) -> CPeeringIdentifier& { return strip->GetInput()->GetIdentity(); },
        [](const std::shared_ptr<CStrip>& strip, CPeeringIdentifier& identity) {
            identity.SetConnectionState(kPeerStateUnknown);
            if (strip->GetName().empty())
                strip->SetDefaultName(StripName(identity));
        },
        // The strip keeps its name: the channel may come back.
        [](const std::shared_ptr<CStrip>&) {},
        [](const std::shared_ptr<CStrip>& strip, CPeeringIdentifier& identity) {
            identity.SetConnectionState(kPeerStateUnknown);
            strip->ResetProcessing();
            strip->SetDefaultName(StripName(identity));
        });
    if (unplaced > 0)
        TRACE(4, "%zu peer input channels left without a strip: every peered input is taken\n", unplaced);

    m_ptrStrips->AssignInputMatrixRows();
    ResetGrid();
    for (const std::shared_ptr<CBus>& bus : BussesInOrder())
        bus->UpdateMatrix(false);
    RebuildMatrix(true);
    m_audioPaths.CreateInputPaths();
    m_audioPaths.UpdateInputPaths();
    m_ptrStrips->RebuildDisplayedStrips();

    const SharedJsonDocument publishList = NewPublishList();
    m_ptrStrips->PublishDisplayedStrips(publishList);
    PublishToScreens(publishList);
}

void CMixer::AssignPeerOutputs()
{
    if (!m_ptrOutputs)
        return;
    std::vector<std::shared_ptr<COutput>> peeredOutputs;
    for (const std::shared_ptr<COutput>& output : m_ptrOutputs->GetElements()) {
        if (output->GetType() == EOT_peered)
            peeredOutputs.push_back(output);
    }
    const std::size_t unplaced = AssignPeerChannels(
        m_outputPeeringList, peeredOutputs,
        [](const std::shared_ptr<COutput>& output) -> CPeeringIdentifier& { return output->GetIdentity(); },
        [](const std::shared_ptr<COutput>& output, CPeeringIdentifier& identity) {
            if (output->GetName().empty())
                output->SetName(StripName(identity));
        },
        [](const std::shared_ptr<COutput>& output) { output->SetName(std::string()); },
        [](const std::shared_ptr<COutput>& output, CPeeringIdentifier& identity) {
            output->SetName(StripName(identity));
        });
    if (unplaced > 0)
        TRACE(4, "%zu peer output channels left without an output: every peered output is taken\n", unplaced);

    m_audioPaths.CreateBusPaths(false);
}

std::shared_ptr<CStrip> CMixer::BlockStrip(int block, std::size_t index) const
{
    const std::int32_t start = GetStripBlock(block);
    if (!m_ptrStrips || start < 0)
        return {};
    return m_ptrStrips->GetAt(static_cast<std::size_t>(start) + index);
}

std::shared_ptr<CInput> CMixer::BlockInput(int block, std::size_t index, std::int32_t type) const
{
    const std::shared_ptr<CStrip> strip = BlockStrip(block, index);
    std::shared_ptr<CInput> input = strip ? strip->GetInput() : nullptr;
    return input && input->GetType() == type ? input : nullptr;
}

void CMixer::SetDawConnections(const std::vector<ConnectionEntry>& entries)
{
    for (std::size_t i = 0; i < kDawEntryCount && i < entries.size(); ++i) {
        const std::shared_ptr<CInput> input = BlockInput(kDawStripBlock, i, EIT_playback);
        if (!input)
            continue;
        if (entries[i].second == -1)
            input->GetIdentity().Reset();
        else
            input->GetIdentity() = ExternalConnectionIdentity(entries[i]);
    }
}

void CMixer::SetAes67Connections(const std::vector<ConnectionEntry>& entries)
{
    const std::vector<std::shared_ptr<CInput>> inputs = InputsInStripOrder();
    std::vector<CPeeringIdentifier> earlier;
    for (const std::shared_ptr<CInput>& input : inputs) {
        if (input->GetType() == EIT_aes67)
            earlier.push_back(input->GetIdentity());
    }
    if (earlier.empty())
        return;

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::shared_ptr<CInput> input = BlockInput(kAes67StripBlock, i, EIT_aes67);
        if (!input)
            continue;
        CPeeringIdentifier& identity = input->GetIdentity();
        if (entries[i].second == -1) {
            identity.Reset();
            identity.SetConnectionState(kAes67Unconnected);
        } else {
            identity = ExternalConnectionIdentity(entries[i]);
            identity.SetConnectionState(kAes67Connected);
        }
    }

    bool bChanged = false;
    std::size_t k = 0;
    for (const std::shared_ptr<CInput>& input : inputs) {
        if (input->GetType() == EIT_aes67 && !SamePeeringChannel(input->GetIdentity(), earlier[k++]))
            bChanged = true;
    }
    if (!bChanged)
        return;

    m_ptrStrips->AssignInputMatrixRows();
    ResetGrid();
    RebuildMatrix(false);
    RebuildMatrix(true);
    m_audioPaths.CreateInputPaths();
    m_audioPaths.UpdateInputPaths(&earlier);
    m_ptrStrips->RebuildDisplayedStrips();

    const SharedJsonDocument publishList = NewPublishList();
    m_ptrStrips->PublishDisplayedStrips(publishList);
    for (const std::shared_ptr<CInput>& input : inputs) {
        if (input->GetType() != EIT_aes67)
            continue;
        const std::int32_t id = input->GetId();
        const CPeeringIdentifier& identity = input->GetIdentity();
        AppendObjectChange(publishList, m_path + ".inputs[?(@.id==" + std::to_string(id) + ")][0]",
                           [&](JsonValue& state, MemoryPoolAllocator& allocator) {
                               JsonAddIntMember(state, "id", id, allocator);
                               JsonAddBoolMember(state, "peered", identity.GetModuleId() != -1, allocator);
                               JsonAddIntMember(state, "connection_state", identity.GetConnectionState(),
                                                allocator);
                           });
    }
    PublishToScreens(publishList);
}

void CMixer::PublishToScreens(const SharedJsonDocument& publishList) const
{
    const std::shared_ptr<IMixerEngine> engine = GetEngine();
    if (engine && publishList)
        engine->Publish(kSettingsChannel, *publishList);
}

} // namespace oem_ui_process::music_engine
