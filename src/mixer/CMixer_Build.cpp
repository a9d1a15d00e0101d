#include "mixer/CMixer.h"

#include "mixer/CBus.h"
#include "mixer/CBusDynamics.h"
#include "mixer/CBusEQ.h"
#include "mixer/CBusses.h"
#include "mixer/CChangeSet.h"
#include "mixer/CColor.h"
#include "mixer/CGrid.h"
#include "mixer/CGroups.h"
#include "mixer/CInputDynamics.h"
#include "mixer/CInputEQ.h"
#include "mixer/CInputs.h"
#include "mixer/COutputs.h"
#include "mixer/CSends.h"
#include "mixer/CStrips.h"
#include "mixer/MixerIdPlan.h"
#include "mixer/MixerLevels.h"
#include "mixer/MixerPath.h"

#include "json/JsonMembers.h"
#include "json/TraceLog.h"

#include <charconv>
#include <string>

namespace oem_ui_process::music_engine {

namespace {

constexpr std::int32_t kBuildReverbModuleId = 11;

// The outputs in creation order: ids from `firstId`, one per channel of the
// type.
struct SOutputBlock {
    std::int32_t firstId;
    std::int32_t type;
    std::int32_t channelCount;
};
const SOutputBlock kOutputBlocks[] = {
    {mixer_ids::kFirstMainLineOutput, EOT_main_line, mixer_ids::kLocalOutputChannelCount},
    {mixer_ids::kFirstHeadphoneOutput, EOT_headphones, mixer_ids::kLocalOutputChannelCount},
    {mixer_ids::kFirstPeeredOutput, EOT_peered, mixer_ids::kPeeredOutputCount},
};

// The inputs in creation order: ids from `firstId` to `lastId`, in
// hard-linked pairs or one by one, channels from `firstChannel` and rows from
// `firstRow` (-1: no row) counting on with the id. Some begin one of the
// mixer's strip blocks: bus returns, DAW/AUX, talk, combo, jack, peer,
// AES67.
struct SInputBlock {
    std::int32_t firstId;
    std::int32_t lastId;
    std::int32_t type;
    std::int32_t firstChannel;
    std::int32_t firstRow;
    bool bPairs;
    bool bStripBlock;
};
const SInputBlock kInputBlocks[] = {
    {0, 3, EIT_mix_return, 0, 0, true, true},
    {4, 13, EIT_cue_return, 4, 4, true, false},
    {14, 17, EIT_effect_return, 14, 14, true, false},
    {mixer_ids::kFirstPlaybackInput, mixer_ids::kLastPlaybackInput, EIT_playback, 0, 18, true, true},
    {mixer_ids::kTalkInput, mixer_ids::kTalkInput, EIT_talk, 0, 30, false, true},
    {mixer_ids::kRemoteTalkInput, mixer_ids::kRemoteTalkInput, EIT_remote_talk, 0, 31, false, false},
    {1000, 1001, EIT_combo, 0, 40, false, true},
    {1002, 1003, EIT_jack, 0, 42, false, true},
    {mixer_ids::kFirstPeeredInput, mixer_ids::kFirstPeeredInput + mixer_ids::kNetworkInputCount - 1, EIT_peered, 0,
     -1, false, true},
    {mixer_ids::kFirstAes67Input, mixer_ids::kFirstAes67Input + mixer_ids::kNetworkInputCount - 1, EIT_aes67, 0, -1,
     false, true},
};

std::string BuildDecimal(std::int32_t number)
{
    char digits[12];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    return std::string(digits, written.ptr);
}

// The strip that an input gets: its type and default name.
struct SStripIdentity {
    std::int32_t type;
    std::string name;
};

SStripIdentity StripIdentity(const CInput& input)
{
    const std::int32_t id = input.GetId();
    const char* const side = id % 2 == 0 ? "-L" : "-R";
    switch (input.GetType()) {
    case EIT_talk:
        return {EST_talk, "TALK"};
    case EIT_remote_talk:
        return {EST_remote_talk, "R-TALK"};
    case EIT_playback:
        if (id >= 100 && id <= 101)
            return {EST_playback, std::string("DAW") + side};
        if (id >= 102 && id <= 111)
            return {EST_playback, "AUX" + BuildDecimal((id - 100) / 2) + side};
        return {EST_playback, side};
    case EIT_mix_return:
        return {EST_mix_return, std::string("MIX") + side};
    case EIT_cue_return:
        if (id >= 4 && id <= 13)
            return {EST_cue_return, "CUE" + BuildDecimal((id - 4) / 2 + 1) + side};
        return {EST_cue_return, side};
    case EIT_effect_return:
        if (id >= 14 && id <= 15)
            return {EST_effect_return, std::string("REV") + side};
        if (id >= 16 && id <= 17)
            return {EST_effect_return, std::string("DYN") + side};
        return {EST_effect_return, std::string("FX") + side};
    case EIT_peered:
        // Named when a peer is assigned to it.
        return {EST_physical, ""};
    case EIT_combo:
    case EIT_jack:
    case 3:
    case 4:
    case EIT_aes67: {
        const std::int32_t row = input.GetMatrixRow();
        if (row >= 40 && row <= 41)
            return {EST_physical, "MIC " + BuildDecimal(row - 39)};
        if (row >= 42 && row <= 43)
            return {EST_physical, "LINE " + BuildDecimal(row - 41)};
        if (id >= mixer_ids::kFirstAes67Input && id < mixer_ids::kFirstAes67Input + mixer_ids::kNetworkInputCount)
            return {EST_physical, "AES67-" + BuildDecimal(input.GetChannel() + 1)};
        return {EST_physical, ""};
    }
    default:
        return {EST_none, ""};
    }
}

// What a new send starts with.
struct SSendDefaults {
    bool bEnabled;
    bool bVisible;
    float gainDb;
};

SSendDefaults SendDefaults(const CStrip& strip, const CBus& bus)
{
    const std::int32_t busType = bus.GetType();
    const std::int32_t id = strip.GetId();
    if (busType == EBT_effect || busType == EBT_insert) {
        // Only the physical inputs feed the effects and the sends.
        const bool bPhysical = strip.GetType() == EST_physical;
        return {bPhysical, bPhysical, kOffGainDb};
    }
    const bool bMonitor = busType == EBT_monitor;
    switch (strip.GetType()) {
    case EST_physical:
        return {true, true, 0.0f};
    case EST_talk:
        return {true, bMonitor && bus.GetTalksShown(), 0.0f};
    case EST_playback: {
        // DAW and AUX1 on the monitor busses, AUX n + 1 on cue bus n + 1.
        const std::int32_t first = bMonitor ? 100 : 102 + 2 * bus.GetNumberByType();
        const bool bPlays = bMonitor ? id >= first && id <= 103 : id == first || id == first + 1;
        const float gain = bPlays ? 0.0f : kOffGainDb;
        return {true, bus.GetMutedDawsShown() || gain > kOffGainDb, gain};
    }
    case EST_cue_return:
        return {true, bMonitor && bus.GetCuesShown(), 0.0f};
    case EST_effect_return:
        return {true, true, kOffGainDb};
    default:
        return {true, false, 0.0f};
    }
}

} // namespace

bool CMixer::Init()
{
    Clear();
    const std::shared_ptr<CMixer> self = weak_from_this().lock();
    m_ptrInputs = std::make_shared<CInputs>(m_path + ".inputs", self);
    m_ptrOutputs = std::make_shared<COutputs>(m_path + ".outputs", self);
    m_ptrBusses = std::make_shared<CBusses>(m_path + ".busses", self);
    m_ptrStrips = std::make_shared<CStrips>(m_path + ".strips", self);
    m_ptrGroups = std::make_shared<CGroups>(m_path + ".groups", self);
    m_ptrGrid = std::make_shared<CGrid>(m_path + ".grid", 0, self);
    m_ptrGrid->Reset();

    if (!CreateOutputs()) {
        TRACE(7, "Failed to create Output -> failed to create Mixer");
        Clear();
        return false;
    }
    if (!CreateBusses()) {
        TRACE(7, "Failed to create Bus -> failed to create Mixer");
        Clear();
        return false;
    }
    if (!CreateInputs()) {
        TRACE(7, "Failed to create Input -> failed to create Mixer");
        Clear();
        return false;
    }
    if (!CreateGroups()) {
        TRACE(7, "Failed to create Group -> failed to create Mixer");
        Clear();
        return false;
    }
    SetUpReverbModule();
    return true;
}

bool CMixer::CreateBusses()
{
    // Ids 0-11 by kind: two monitor, five cue, two effect, three insert
    // busses. Each bus's channels are the matrix columns 2 x id and the one
    // after, and return on the inputs 2 x id and 2 x id + 1; the insert
    // busses have no return.
    static const std::int32_t kTypes[mixer_ids::kBusCount] = {
        EBT_monitor, EBT_monitor, EBT_cue,    EBT_cue,    EBT_cue,    EBT_cue,
        EBT_cue,     EBT_effect,  EBT_effect, EBT_insert, EBT_insert, EBT_insert};
    CChangeSet discarded;
    std::int32_t numberByType = 0;
    for (std::int32_t id = 0; id < mixer_ids::kBusCount; ++id) {
        const std::int32_t type = kTypes[id];
        if (id > 0 && kTypes[id - 1] != type)
            numberByType = 0;
        const bool bReturns = type != EBT_insert;
        const std::shared_ptr<CBus> bus = m_ptrBusses->Add(id, type, id, numberByType++, 2 * id,
                                                           bReturns ? 2 * id : -1, bReturns ? 2 * id + 1 : -1,
                                                           discarded);
        if (!bus)
            return false;
    }
    m_ptrBusses->Find(0)->GetEQ()->SetEnabled(true);
    m_ptrBusses->Find(0)->GetDynamics()->SetEnabled(true);
    m_ptrBusses->Find(8)->GetDynamics()->SetEnabled(true);
    return true;
}

bool CMixer::CreateOutputs()
{
    CChangeSet discarded;
    for (const SOutputBlock& block : kOutputBlocks) {
        for (std::int32_t channel = 0; channel < block.channelCount; ++channel) {
            if (!m_ptrOutputs->Add(block.firstId + channel, block.type, channel, discarded))
                return false;
        }
    }
    return true;
}

bool CMixer::CreateInputs()
{
    CChangeSet discarded;
    std::size_t nextBlock = 0;
    for (const SInputBlock& block : kInputBlocks) {
        if (block.bStripBlock && nextBlock < m_stripBlocks.size())
            m_stripBlocks[nextBlock++] = static_cast<std::int32_t>(m_ptrStrips->GetCount());
        const std::int32_t step = block.bPairs ? 2 : 1;
        for (std::int32_t id = block.firstId; id <= block.lastId; id += step) {
            const std::int32_t offset = id - block.firstId;
            const std::int32_t channel = block.firstChannel + offset;
            const std::int32_t row = block.firstRow == -1 ? -1 : block.firstRow + offset;
            if (block.bPairs) {
                const CInputs::InputPair pair = AddInputPair(id, block.type, channel, row, discarded);
                if (!pair.first || !pair.second)
                    return false;
                continue;
            }
            const std::shared_ptr<CInput> input = AddInput(id, block.type, channel, row, discarded);
            if (!input)
                return false;
            if (block.type == EIT_combo || block.type == EIT_jack) {
                input->GetEQ()->SetEnabled(true);
                input->GetDynamics()->SetEnabled(true);
            } else if (block.type == EIT_peered || block.type == EIT_aes67) {
                input->GetIdentity().SetConnectionState(0);
            }
        }
    }
    CStrips::StripList& physical = m_ptrStrips->GetPhysicalStrips();
    physical.clear();
    for (const std::shared_ptr<CStrip>& strip : m_ptrStrips->GetElements()) {
        if (strip->GetType() == EST_physical)
            physical.push_back(strip);
    }
    m_ptrStrips->ResetDisplayedStrips(-1);
    return true;
}

std::shared_ptr<CInput> CMixer::AddInput(std::int32_t id, std::int32_t type, std::int32_t channel,
                                         std::int32_t matrixRow, CChangeSet& changeSet)
{
    const std::shared_ptr<CInput> input = m_ptrInputs->Add(id, type, channel, matrixRow, changeSet);
    if (input)
        CreateStrip(input, 0.0f, changeSet);
    return input;
}

CInputs::InputPair CMixer::AddInputPair(std::int32_t id, std::int32_t type, std::int32_t channel,
                                        std::int32_t matrixRow, CChangeSet& changeSet)
{
    const CInputs::InputPair pair = m_ptrInputs->AddPair(id, type, channel, matrixRow, changeSet);
    if (pair.first && pair.second) {
        CreateStrip(pair.first, -1.0f, changeSet);
        CreateStrip(pair.second, 1.0f, changeSet);
    }
    return pair;
}

std::shared_ptr<CStrip> CMixer::CreateStrip(const std::shared_ptr<CInput>& input, float pan, CChangeSet& changeSet)
{
    if (!input || !m_ptrStrips)
        return {};
    const SStripIdentity identity = StripIdentity(*input);
    const std::shared_ptr<CStrip> strip = m_ptrStrips->Add(input->GetId(), identity.type, input, changeSet);
    if (!strip)
        return {};
    strip->SetDefaultName(identity.name);
    const std::shared_ptr<CSends> sends = strip->GetSends();
    if (!sends || !m_ptrBusses)
        return strip;
    for (const std::shared_ptr<CBus>& bus : m_ptrBusses->GetElements()) {
        const std::shared_ptr<CSend> send = sends->Add(bus->GetId(), strip, bus, changeSet);
        if (!send)
            continue;
        const SSendDefaults defaults = SendDefaults(*strip, *bus);
        send->SetEnabled(defaults.bEnabled);
        send->SetVisible(defaults.bVisible);
        send->SetGain(defaults.gainDb, false, false);
        send->SetPan(pan, false, false);
        send->SetSoloSafe(identity.type == EST_talk || identity.type == EST_remote_talk, false, false);
    }
    return strip;
}

bool CMixer::CreateGroups()
{
    CChangeSet discarded;
    for (int id = 0; id < mixer_ids::kGroupCount; ++id) {
        char digits[4];
        const auto written = std::to_chars(digits, digits + sizeof digits, id + 1);
        if (!m_ptrGroups->Add(id, "GRP " + std::string(digits, written.ptr), CColor(id), discarded))
            return false;
    }
    return true;
}

void CMixer::SetUpReverbModule() const
{
    JsonDocument values;
    MemoryPoolAllocator& allocator = values.GetAllocator();

    JsonValue format(rapidjson::kObjectType);
    JsonAddIntMember(format, "subchannels", 2, allocator);
    SetOnDevice(MixerElementPath("$._modules", kBuildReverbModuleId) + ".actions.set_multichannel_format", format);

    JsonValue plugin(rapidjson::kObjectType);
    JsonAddStringMember(plugin, "plugin-id", "0", allocator);
    JsonAddStringMember(plugin, "factory-id", "ZOVidu", allocator);
    JsonAddIntMember(plugin, "channel", 0, allocator);
    JsonAddIntMember(plugin, "insert-position", 0, allocator);
    JsonValue plugins(rapidjson::kArrayType);
    plugins.PushBack(plugin, allocator);
    SetOnDevice(MixerElementPath("$._modules", kBuildReverbModuleId) + ".actions.add_plugin", plugins);
}

} // namespace oem_ui_process::music_engine
