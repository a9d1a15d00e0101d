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
#include "mixer/IMixerEngine.h"
#include "mixer/MixerAudioPaths.h"
#include "mixer/MixerIdPlan.h"
#include "mixer/MixerJson.h"
#include "mixer/MixerLevels.h"
#include "mixer/MixerMatrix.h"
#include "mixer/MixerPath.h"

#include "json/ChangeDocument.h"
#include "devicelink/qt_oem_qven_device_ipc_interface.h"
#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

namespace oem_ui_process::music_engine {

namespace {

constexpr std::int32_t kReverbModuleId = 11;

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

std::string ModulePath(std::int32_t moduleId)
{
    return MixerElementPath("$._modules", moduleId);
}

std::string Decimal(std::int32_t number)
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
            return {EST_playback, "AUX" + Decimal((id - 100) / 2) + side};
        return {EST_playback, side};
    case EIT_mix_return:
        return {EST_mix_return, std::string("MIX") + side};
    case EIT_cue_return:
        if (id >= 4 && id <= 13)
            return {EST_cue_return, "CUE" + Decimal((id - 4) / 2 + 1) + side};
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
            return {EST_physical, "MIC " + Decimal(row - 39)};
        if (row >= 42 && row <= 43)
            return {EST_physical, "LINE " + Decimal(row - 41)};
        if (id >= mixer_ids::kFirstAes67Input && id < mixer_ids::kFirstAes67Input + mixer_ids::kNetworkInputCount)
            return {EST_physical, "AES67-" + Decimal(input.GetChannel() + 1)};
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

// The OSC text: the address, the numbers that count (a negative one stands
// for "none") and the value, each after a blank.
std::string OSCText(const char* address, int sendNumber, int stripNumber, std::string_view value)
{
    std::string text(address);
    for (const int number : {sendNumber, stripNumber}) {
        if (number < 0)
            continue;
        char digits[12];
        const auto written = std::to_chars(digits, digits + sizeof digits, number);
        text += ' ';
        text.append(digits, written.ptr);
    }
    text += ' ';
    text += value;
    return text;
}

// The live one-shot "_reset_displayed_strips": only a non-zero integer
// asks for a reset; a fraction is no mode, not one truncated to a mode.
bool ReadResetMode(const JsonValue& value, std::int32_t& mode)
{
    if (!JsonHasMember(value, "_reset_displayed_strips"))
        return false;
    const JsonValue& member = JsonFindMember(value, "_reset_displayed_strips");
    if (!member.IsNumber() || (member.IsDouble() && std::trunc(member.GetDouble()) != member.GetDouble()))
        return false;
    mode = JsonReadInt32(member);
    return mode != 0;
}

} // namespace

CMixer::CMixer(std::string path, std::int32_t id, const std::shared_ptr<IMixerEngine>& engine)
    : m_ptrEngine(engine), m_path(std::move(path)), m_id(id)
{
    m_stripBlocks.fill(-1);
    m_crossoverModules.fill(-1);
    m_crossoverSlots.fill(-1);
    m_eqSlots.fill(-1);
    m_dynamicsSlots.fill(-1);
}

CMixer::~CMixer()
{
    Clear();
}

std::shared_ptr<IMixerEngine> CMixer::GetEngine() const
{
    return m_ptrEngine.lock();
}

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
    SetOnDevice(ModulePath(kReverbModuleId) + ".actions.set_multichannel_format", format);

    JsonValue plugin(rapidjson::kObjectType);
    JsonAddStringMember(plugin, "plugin-id", "0", allocator);
    JsonAddStringMember(plugin, "factory-id", "ZOVidu", allocator);
    JsonAddIntMember(plugin, "channel", 0, allocator);
    JsonAddIntMember(plugin, "insert-position", 0, allocator);
    JsonValue plugins(rapidjson::kArrayType);
    plugins.PushBack(plugin, allocator);
    SetOnDevice(ModulePath(kReverbModuleId) + ".actions.add_plugin", plugins);
}

void CMixer::SetOnDevice(const std::string& path, const JsonValue& value) const
{
    const std::shared_ptr<IMixerEngine> engine = GetEngine();
    if (!engine)
        return;
    const std::shared_ptr<qt_oem_qven_device_ipc_interface> link = engine->GetDeviceLink();
    if (!link)
        return;
    if (const SharedJsonDocument change = NewChangeDocument(path, value))
        link->Set(change);
}

void CMixer::Clear()
{
    // The meters index strips through the blocks; none may outlive them.
    m_stripBlocks.fill(-1);
    if (m_ptrStrips) {
        m_ptrStrips->Clear();
        m_ptrStrips.reset();
    }
    if (m_ptrInputs) {
        m_ptrInputs->Clear();
        m_ptrInputs.reset();
    }
    if (m_ptrBusses) {
        m_ptrBusses->Clear();
        m_ptrBusses.reset();
    }
    if (m_ptrOutputs) {
        m_ptrOutputs->Clear();
        m_ptrOutputs.reset();
    }
    if (m_ptrGroups) {
        m_ptrGroups->Clear();
        m_ptrGroups.reset();
    }
    if (m_ptrGrid) {
        m_ptrGrid->Clear();
        m_ptrGrid.reset();
    }
}

void CMixer::ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonGetOrAddMember(object, "id", allocator).SetInt(m_id);
    if (m_ptrInputs)
        m_ptrInputs->ToJson(bStorage, JsonGetOrAddMember(object, "inputs", allocator).SetArray(), allocator);
    if (m_ptrOutputs)
        m_ptrOutputs->ToJson(bStorage, JsonGetOrAddMember(object, "outputs", allocator).SetArray(), allocator);
    if (m_ptrStrips) {
        m_ptrStrips->ToJson(bStorage, JsonGetOrAddMember(object, "strips", allocator).SetArray(), allocator);
        m_ptrStrips->DisplayedStripsToJson(
            bStorage, JsonGetOrAddMember(object, "displayed_strips", allocator).SetArray(), allocator);
        JsonGetOrAddMember(object, "_reset_displayed_strips", allocator).SetInt(0);
    }
    if (m_ptrBusses)
        m_ptrBusses->ToJson(bStorage, JsonGetOrAddMember(object, "busses", allocator).SetArray(), allocator);
    if (m_ptrGroups)
        m_ptrGroups->ToJson(bStorage, JsonGetOrAddMember(object, "groups", allocator).SetArray(), allocator);
    SettingsToJson(bStorage, object, allocator);
    if (!bStorage) {
        JsonValue& resources = JsonGetOrAddMember(object, "dsp_ressources", allocator);
        resources.SetObject();
        DspResourcesToJson(EDspUnitKind::eq, resources, allocator);
    }
}

void CMixer::DspResourcesToJson(EDspUnitKind kind, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    if (kind == EDspUnitKind::eq) {
        JsonAddIntMember(object, "max_eqs", GetMaxEQCount(), allocator);
        JsonAddIntMember(object, "allocated_eqs", GetAllocatedEQCount(), allocator);
    } else {
        JsonAddIntMember(object, "max_dynamics", GetMaxDynamicsCount(), allocator);
        JsonAddIntMember(object, "allocated_dynamics", GetAllocatedDynamicsCount(), allocator);
    }
}

void CMixer::PublishDspResources(const SharedJsonDocument& publishList, EDspUnitKind kind) const
{
    AppendObjectChange(publishList, m_path + ".dsp_ressources",
                       [this, kind](JsonValue& object, MemoryPoolAllocator& allocator) {
                           DspResourcesToJson(kind, object, allocator);
                       });
}

JsonValue& CMixer::SettingsToJson(bool /*bStorage*/, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonValue& settings = JsonGetOrAddMember(object, "settings", allocator);
    settings.SetObject();
    JsonAddBoolMember(settings, "fine_precision", m_bFinePrecision, allocator);
    JsonAddIntMember(settings, "ref_level", DbToTenths(m_refLevel), allocator);
    JsonAddIntMember(settings, "dim_level", DbToTenths(m_dimLevel), allocator);
    JsonAddBoolMember(settings, "solo_exclusive", m_bSoloExclusive, allocator);
    JsonAddBoolMember(settings, "solo_pfl", m_bSoloPfl, allocator);
    JsonAddBoolMember(settings, "talk_latch", m_bTalkLatch, allocator);
    JsonAddIntMember(settings, "talk_input", m_talkInput, allocator);
    JsonAddIntMember(settings, "mix_alt_mode", m_mixAltMode, allocator);
    JsonAddIntMember(settings, "mix_alt_crossfeed", m_mixAltCrossfeed, allocator);
    JsonAddBoolMember(settings, "mix_alt_crossover", m_bMixAltCrossover, allocator);
    JsonAddIntMember(settings, "mix_alt_crossover_freq", m_mixAltCrossoverFreq, allocator);
    JsonAddIntMember(settings, "mix_alt_trim", m_mixAltTrim, allocator);
    return settings;
}

std::vector<CMixer::BusOutput>& CMixer::GetBusOutputs(int column)
{
    const auto index = static_cast<unsigned>(column);
    return m_busOutputs[index < static_cast<unsigned>(kBusChannelCount) ? index : kBusChannelCount];
}

const std::vector<CMixer::BusOutput>& CMixer::GetBusOutputList(int column) const
{
    const auto index = static_cast<unsigned>(column);
    return m_busOutputs[index < static_cast<unsigned>(kBusChannelCount) ? index : kBusChannelCount];
}

std::int32_t CMixer::GetStripBlock(int index) const
{
    const auto i = static_cast<unsigned>(index);
    return i < m_stripBlocks.size() ? m_stripBlocks[i] : -1;
}

void CMixer::SetMixAltMode(std::int32_t mode)
{
    m_mixAltMode = mode;
    // Only the four modes have names; any other leaves both busses unnamed
    // rather than with names that belong to another mode.
    static const char* const kMonitorNames[][2] = {
        {"MIXER", "MIXER-ALT"}, {"MIX-A", "MIX-B"}, {"MIXER", "SUB.1"}, {"MIXER", "SUB.2"}, {"", ""}};
    if (!m_ptrBusses)
        return;
    const std::shared_ptr<CBus> main = m_ptrBusses->Find(0);
    const std::shared_ptr<CBus> alternate = m_ptrBusses->Find(1);
    if (!main || !alternate)
        return;
    const std::size_t row = mode >= 0 && mode <= 3 ? static_cast<std::size_t>(mode) : 4;
    main->SetDefaultName(kMonitorNames[row][0]);
    alternate->SetDefaultName(kMonitorNames[row][1]);
}

void CMixer::WriteMatrixNodes(const std::shared_ptr<CBus>& bus)
{
    if (!m_ptrGrid)
        return;
    const MatrixNodesWriter write = [this](std::int32_t moduleId, const JsonValue& nodes) {
        SetOnDevice(MatrixNodesPath(moduleId), nodes);
    };
    if (bus) {
        WriteMatrixBus(*m_ptrGrid, {bus->GetMatrixColumn(), bus->GetChannelCount()}, m_peeredMatrixRows, write);
        return;
    }
    const std::shared_ptr<CBusses> busses = m_ptrBusses;
    WriteWholeMatrix(
        *m_ptrGrid,
        [&busses](std::int32_t id, SMatrixBusColumns& columns) {
            const std::shared_ptr<CBus> found = busses ? busses->Find(id) : nullptr;
            if (found)
                columns = {found->GetMatrixColumn(), found->GetChannelCount()};
            return found != nullptr;
        },
        m_peeredMatrixRows, write);
}

void CMixer::WriteMatrixNodes(const std::shared_ptr<CBus>& bus, int row)
{
    if (!m_ptrGrid || !bus)
        return;
    WriteMatrixRow(*m_ptrGrid, {bus->GetMatrixColumn(), bus->GetChannelCount()}, row,
                   [this](std::int32_t moduleId, const JsonValue& nodes) {
                       SetOnDevice(MatrixNodesPath(moduleId), nodes);
                   });
}

void CMixer::ResetGrid()
{
    if (!m_ptrGrid)
        return;
    m_ptrGrid->Clear();
    // The second stage's first eight rows carry the first stage's sums of
    // the same column block, which pass unchanged.
    for (int k = 0; k < kMatrixBlockColumns; ++k) {
        for (int block = 0; block < 3; ++block)
            m_ptrGrid->SetGain(kMatrixStageRows + k, block * kMatrixBlockColumns + k, 1.0f);
    }
}

void CMixer::CreateMatrixPaths()
{
    mixer_paths::CreateMatrixPaths(*this);
}

void CMixer::CreateInputPaths()
{
    mixer_paths::CreateInputPaths(*this);
}

void CMixer::UpdateInputPaths(const std::vector<CPeeringIdentifier>* earlier)
{
    mixer_paths::UpdateInputPaths(*this, earlier);
}

bool CMixer::CreateBusPaths(bool bDirect)
{
    return mixer_paths::CreateBusPaths(*this, bDirect);
}

void CMixer::CreateBusPath(const std::shared_ptr<CBus>& bus, int channel, bool bDirect)
{
    mixer_paths::CreateBusPath(*this, bus, channel, bDirect);
}

void CMixer::DeleteBusPath(const std::shared_ptr<CBus>& bus, int channel, bool bDirect)
{
    mixer_paths::DeleteBusPath(*this, bus, channel, bDirect);
}

bool CMixer::BuildBusChainPath(const std::shared_ptr<CBus>& bus, int channel, JsonValue& ins, JsonValue& outs,
                               MemoryPoolAllocator& allocator) const
{
    return mixer_paths::BuildBusChainPath(*this, bus, channel, ins, outs, allocator);
}

bool CMixer::BuildBusDirectPath(const std::shared_ptr<CBus>& bus, int channel, JsonValue& ins, JsonValue& outs,
                                MemoryPoolAllocator& allocator) const
{
    return mixer_paths::BuildBusDirectPath(*this, bus, channel, ins, outs, allocator);
}

bool CMixer::BuildBusConnectionPath(const std::shared_ptr<CBus>& bus, int channel, JsonValue& ins, JsonValue& outs,
                                    MemoryPoolAllocator& allocator) const
{
    return mixer_paths::BuildBusConnectionPath(*this, bus, channel, ins, outs, allocator);
}

bool CMixer::UpdateBusConnections(const std::vector<std::vector<DeviceConnection>>& lists)
{
    return mixer_paths::UpdateBusConnections(*this, lists);
}

bool CMixer::BusOutputListsEqual(const std::vector<std::vector<BusOutput>>& lists) const
{
    return mixer_paths::BusOutputListsEqual(*this, lists);
}

void CMixer::CollectRemovedDestinations(const std::vector<std::vector<BusOutput>>& lists,
                                        std::vector<BusOutput>& removed) const
{
    mixer_paths::CollectRemovedDestinations(*this, lists, removed);
}

void CMixer::RebuildMatrix(bool bWrite)
{
    // Recomputing may reach other busses (a cue bus has the monitor busses
    // recompute too); walk a copy so that nothing it does disturbs the walk.
    for (const std::shared_ptr<CBus>& bus : BussesInOrder())
        bus->UpdateMatrix(false);
    if (bWrite)
        WriteMatrixNodes(std::shared_ptr<CBus>());
}

void CMixer::WriteMatrixNodes(const std::shared_ptr<CBus>& bus, const std::shared_ptr<CStrip>& strip)
{
    if (!strip) {
        WriteMatrixNodes(bus);
        return;
    }
    if (!bus)
        return;
    const std::shared_ptr<CInput> input = strip->GetInput();
    if (!input || input->GetMatrixRow() == -1)
        return;
    WriteMatrixNodes(bus, input->GetMatrixRow());
}

void CMixer::SendDspToDevice()
{
    for (const std::shared_ptr<CInput>& input : InputsInStripOrder()) {
        if (const std::shared_ptr<CInputEQ> eq = input->GetEQ())
            eq->SendToDevice(-1);
        if (const std::shared_ptr<CInputDynamics> dynamics = input->GetDynamics())
            dynamics->SendToDevice(-1);
    }
    for (const std::shared_ptr<CBus>& bus : BussesInOrder()) {
        if (const std::shared_ptr<CBusEQ> eq = bus->GetEQ())
            eq->SendToDevice(-1);
        if (const std::shared_ptr<CBusDynamics> dynamics = bus->GetDynamics())
            dynamics->SendToDevice(-1);
    }
    SendCrossoverToDevice();
}

void CMixer::ReallocateEQsForCrossover()
{
    std::vector<SEQUnit> before;
    for (const SEQClaim& claim : EnabledEQClaims())
        before.push_back(*claim.unit);
    ReleaseCrossoverEQ();
    AllocateEQs(true);
    CreateBusPaths(false);
    // Units that were handed out one at a time as sections were switched on
    // come back packed in serving order, so some may now sit in other slots:
    // the inputs' paths would still run through the old slots, which now
    // hold other units' bands, and the new slots would hold no bands at
    // all. Both follow the units when any moved.
    const std::vector<SEQClaim> after = EnabledEQClaims();
    bool bMoved = after.size() != before.size();
    for (std::size_t i = 0; !bMoved && i < after.size(); ++i) {
        bMoved = after[i].unit->moduleIds != before[i].moduleIds
                 || after[i].unit->slotIndexes != before[i].slotIndexes;
    }
    if (!bMoved)
        return;
    CreateInputPaths();
    UpdateInputPaths();
    for (const std::shared_ptr<CInput>& input : InputsInStripOrder()) {
        if (const std::shared_ptr<CInputEQ> eq = input->GetEQ())
            eq->SendToDevice(-1);
    }
    for (const std::shared_ptr<CBus>& bus : BussesInOrder()) {
        if (const std::shared_ptr<CBusEQ> eq = bus->GetEQ())
            eq->SendToDevice(-1);
    }
}

void CMixer::SendCrossoverToDevice()
{
    const std::int32_t module = m_crossoverModules[0];
    if (module == -1 || m_crossoverSlots[0] == -1)
        return;
    JsonDocument document;
    MemoryPoolAllocator& allocator = document.GetAllocator();
    JsonValue channels(rapidjson::kArrayType);
    for (std::int32_t slot = 0; slot < kEQSlotsPerModule; ++slot)
        channels.PushBack(JsonValue(rapidjson::kObjectType), allocator);
    // The filter of each of the crossover's four slots, in slot order.
    static constexpr std::array<std::int32_t, kEQBandCount> kFilterTypes = {0, 0, 4, 4};
    for (std::size_t band = 0; band < kFilterTypes.size(); ++band) {
        const std::int32_t slot = m_crossoverSlots[band];
        // The document addresses one module: a slot elsewhere would land on
        // another unit's slot of the same index.
        if (m_crossoverModules[band] != module || slot < 0 || slot >= kEQSlotsPerModule)
            continue;
        JsonValue& channel = channels[static_cast<rapidjson::SizeType>(slot)];
        JsonAddBoolMember(channel, "bypass", false, allocator);
        JsonAddIntMember(channel, "freq", m_mixAltCrossoverFreq, allocator);
        JsonGetOrAddMember(channel, "gain", allocator).SetDouble(0.0);
        JsonGetOrAddMember(channel, "Q", allocator).SetDouble(10.0);
        JsonAddIntMember(channel, "type", kFilterTypes[band], allocator);
    }
    JsonValue value(rapidjson::kObjectType);
    JsonGetOrAddMember(value, "channels", allocator) = channels;
    SetOnDevice(ModulePath(module), value);
}

void CMixer::SendOSCFloat(const char* address, int sendNumber, int stripNumber, float value) const
{
    const std::shared_ptr<IMixerEngine> engine = GetEngine();
    if (!engine || !address || !engine->IsOSCOutputEnabled())
        return;
    // The receiver parses the text back, so the point must not follow the
    // process locale as printf's "%f" would.
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                       std::chars_format::fixed, 6);
    if (written.ec != std::errc())
        return;
    engine->SendOSCText(OSCText(address, sendNumber, stripNumber, std::string_view(digits, written.ptr - digits)));
}

void CMixer::SendOSCBool(const char* address, int sendNumber, int stripNumber, bool value) const
{
    const std::shared_ptr<IMixerEngine> engine = GetEngine();
    if (!engine || !address || !engine->IsOSCOutputEnabled())
        return;
    engine->SendOSCText(OSCText(address, sendNumber, stripNumber, value ? "1" : "0"));
}

void CMixer::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                          const SharedJsonDocument& publishList, CChangeSet& changeSet)
{
    // Held for the whole call, whatever the updates reach back into.
    const std::shared_ptr<CInputs> inputs = m_ptrInputs;
    const std::shared_ptr<COutputs> outputs = m_ptrOutputs;
    const std::shared_ptr<CStrips> strips = m_ptrStrips;
    const std::shared_ptr<CBusses> busses = m_ptrBusses;
    const std::shared_ptr<CGroups> groups = m_ptrGroups;

    // One routing table for both forms: the prefix of a path, the member of
    // the whole mixer object.
    const auto route = [&](std::string_view key, std::string_view rest, const JsonValue& member) {
        if (key == "inputs") {
            if (inputs)
                inputs->UpdateByPath(bStorage, rest, member, publishList, changeSet);
        } else if (key == "outputs") {
            if (outputs)
                outputs->UpdateByPath(bStorage, rest, member, publishList, changeSet);
        } else if (key == "strips") {
            if (strips)
                strips->UpdateByPath(bStorage, rest, member, publishList, changeSet);
        } else if (key == "displayed_strips") {
            if (strips)
                strips->UpdateDisplayedStrips(bStorage, rest, member, publishList);
        } else if (key == "busses") {
            if (busses)
                busses->UpdateByPath(bStorage, rest, member, publishList, changeSet);
        } else if (key == "groups") {
            if (groups)
                groups->UpdateByPath(bStorage, rest, member, publishList, changeSet);
        } else if (key == "settings") {
            UpdateSettings(bStorage, rest, member, publishList);
        }
    };
    static constexpr const char* kKeysInOrder[] = {"inputs", "outputs", "strips", "displayed_strips",
                                                   "busses", "groups", "settings"};

    if (!path.empty()) {
        for (const char* key : kKeysInOrder) {
            std::string_view rest;
            if (PathStartsWith(path, key, rest)) {
                route(key, rest, value);
                return;
            }
        }
        return;
    }

    for (const char* key : kKeysInOrder) {
        if (JsonHasMember(value, key))
            route(key, std::string_view(), JsonFindMember(value, key));
    }
    if (bStorage)
        return;
    std::int32_t mode = 0;
    if (!ReadResetMode(value, mode) || !strips)
        return;
    strips->ResetDisplayedStrips(mode);
    if (!publishList)
        return;
    AppendChange(publishList, m_path, value);
    // Built apart so that the list's pool keeps only the copies.
    JsonDocument scratch;
    JsonValue all(rapidjson::kArrayType);
    strips->ToJson(false, all, scratch.GetAllocator());
    AppendChange(publishList, m_path + ".strips", all);
    JsonValue displayed(rapidjson::kArrayType);
    strips->DisplayedStripsToJson(false, displayed, scratch.GetAllocator());
    AppendChange(publishList, m_path + ".displayed_strips", displayed);
}

void CMixer::UpdateSettings(bool bStorage, std::string_view path, const JsonValue& value,
                            const SharedJsonDocument& publishList)
{
    // Settings change only as a whole object.
    if (!path.empty())
        return;

    // Each key is compared with its own field, stored when it differs.
    const auto takeBool = [&value](const char* key, bool& field) {
        bool read = false;
        if (!ReadBoolMember(value, key, read) || read == field)
            return false;
        field = read;
        return true;
    };
    const auto takeInt = [&value](const char* key, std::int32_t& field) {
        std::int32_t read = 0;
        if (!ReadInt32Member(value, key, read) || read == field)
            return false;
        field = read;
        return true;
    };
    const auto takeLevel = [&value](const char* key, float& field) {
        std::int32_t tenths = 0;
        if (!ReadInt32Member(value, key, tenths))
            return false;
        const float db = TenthsToDb(tenths);
        if (db == field)
            return false;
        field = db;
        return true;
    };

    // Every key is stored before any side effect runs, so that each effect
    // sees the whole new state (a mode and a crossover switched together).
    const bool bFinePrecision = takeBool("fine_precision", m_bFinePrecision);
    const bool bRefLevel = takeLevel("ref_level", m_refLevel);
    const bool bDimLevel = takeLevel("dim_level", m_dimLevel);
    const bool bSoloExclusive = takeBool("solo_exclusive", m_bSoloExclusive);
    const bool bSoloPfl = takeBool("solo_pfl", m_bSoloPfl);
    const bool bTalkLatch = takeBool("talk_latch", m_bTalkLatch);
    const bool bTalkInput = takeInt("talk_input", m_talkInput);
    const bool bMixAltMode = takeInt("mix_alt_mode", m_mixAltMode);
    const bool bCrossfeed = takeInt("mix_alt_crossfeed", m_mixAltCrossfeed);
    const bool bCrossover = takeBool("mix_alt_crossover", m_bMixAltCrossover);
    const bool bCrossoverFreq = takeInt("mix_alt_crossover_freq", m_mixAltCrossoverFreq);
    const bool bTrim = takeInt("mix_alt_trim", m_mixAltTrim);
    const bool bChanged = bFinePrecision || bRefLevel || bDimLevel || bSoloExclusive || bSoloPfl || bTalkLatch
                          || bTalkInput || bMixAltMode || bCrossfeed || bCrossover || bCrossoverFreq || bTrim;

    // Everything that reaches the device waits for the load's own rebuild
    // when the state is stored.
    if (!bStorage && bTalkInput) {
        CreateInputPaths();
        // The input document is sent with "overwrite": the AES67 inputs'
        // paths follow it, as after every other input document.
        UpdateInputPaths();
    }
    // The bus names follow the mode in stored state too.
    if (bMixAltMode)
        SetMixAltMode(m_mixAltMode);
    if (!bStorage) {
        if (bMixAltMode) {
            RebuildMatrix(true);
            ReallocateEQsForCrossover();
            if (m_bMixAltCrossover)
                SendCrossoverToDevice();
        }
        if (bCrossfeed)
            RebuildMatrix(true);
        if (bCrossover) {
            ReallocateEQsForCrossover();
            if (m_bMixAltCrossover)
                SendCrossoverToDevice();
        }
        if (bCrossoverFreq && m_bMixAltCrossover)
            SendCrossoverToDevice();
        if (bTrim && m_mixAltMode != 0 && m_ptrBusses) {
            if (const std::shared_ptr<CBus> alternate = m_ptrBusses->Find(1))
                alternate->UpdateMatrix(true);
        }
    }

    if (!publishList || bStorage || !bChanged)
        return;
    AppendChange(publishList, m_path + ".settings", value);
    if (!bMixAltMode || !m_ptrBusses)
        return;
    for (const std::int32_t id : {0, 1}) {
        const std::shared_ptr<CBus> bus = m_ptrBusses->Find(id);
        if (!bus)
            continue;
        AppendObjectChange(publishList, bus->GetPath(), [&bus](JsonValue& object, MemoryPoolAllocator& allocator) {
            JsonAddStringMember(object, "name", bus->GetName(), allocator);
        });
    }
}

std::vector<std::shared_ptr<CInput>> CMixer::InputsInStripOrder() const
{
    std::vector<std::shared_ptr<CInput>> inputs;
    if (!m_ptrStrips)
        return inputs;
    inputs.reserve(m_ptrStrips->GetCount());
    for (const std::shared_ptr<CStrip>& strip : m_ptrStrips->GetElements()) {
        if (std::shared_ptr<CInput> input = strip->GetInput())
            inputs.push_back(std::move(input));
    }
    return inputs;
}

std::vector<std::shared_ptr<CBus>> CMixer::BussesInOrder() const
{
    if (!m_ptrBusses)
        return {};
    return m_ptrBusses->GetElements();
}

std::vector<CMixer::SEQClaim> CMixer::EnabledEQClaims() const
{
    std::vector<SEQClaim> claims;
    for (const std::shared_ptr<CInput>& input : InputsInStripOrder()) {
        const std::shared_ptr<CInputEQ> eq = input->GetEQ();
        if (eq && eq->IsEnabled())
            claims.push_back({&eq->GetDspUnit(), input->GetId()});
    }
    // The busses' units are served after every strip's.
    for (const std::shared_ptr<CBus>& bus : BussesInOrder()) {
        const std::shared_ptr<CBusEQ> eq = bus->GetEQ();
        if (!eq || !eq->IsEnabled())
            continue;
        for (int channel = 0; channel < CBusEQ::kChannelCount; ++channel)
            claims.push_back({&eq->GetDspUnit(channel), 2 * bus->GetId() + channel});
    }
    return claims;
}

std::vector<CMixer::SDynamicsClaim> CMixer::EnabledDynamicsClaims() const
{
    std::vector<SDynamicsClaim> claims;
    for (const std::shared_ptr<CInput>& input : InputsInStripOrder()) {
        const std::shared_ptr<CInputDynamics> dynamics = input->GetDynamics();
        if (dynamics && dynamics->IsEnabled())
            claims.push_back({&dynamics->GetDspUnit(), input->GetId()});
    }
    // The busses' units are served after every strip's.
    for (const std::shared_ptr<CBus>& bus : BussesInOrder()) {
        const std::shared_ptr<CBusDynamics> dynamics = bus->GetDynamics();
        if (!dynamics || !dynamics->IsEnabled())
            continue;
        for (int channel = 0; channel < CBusDynamics::kChannelCount; ++channel)
            claims.push_back({&dynamics->GetDspUnit(channel), 2 * bus->GetId() + channel});
    }
    return claims;
}

bool CMixer::TakeConsecutiveEQSlots(std::size_t& cursor, std::array<std::int32_t, kEQBandCount>& moduleIds,
                                    std::array<std::int32_t, kEQBandCount>& slotIndexes, std::int32_t tag,
                                    std::int32_t tagStep)
{
    if (cursor + kEQBandCount > m_eqSlots.size())
        return false;
    for (std::size_t band = 0; band < moduleIds.size(); ++band, ++cursor) {
        m_eqSlots[cursor] = tag + static_cast<std::int32_t>(band) * tagStep;
        moduleIds[band] = kFirstEQModule + static_cast<std::int32_t>(cursor / kEQSlotsPerModule);
        slotIndexes[band] = static_cast<std::int32_t>(cursor % kEQSlotsPerModule);
    }
    return true;
}

bool CMixer::AllocateEQs(bool bReallocateAll)
{
    if (bReallocateAll)
        ReleaseAllEQs();
    const std::vector<SEQClaim> claims = EnabledEQClaims();
    if (!bReallocateAll) {
        for (const SEQClaim& claim : claims) {
            for (std::size_t band = 0; band < claim.unit->moduleIds.size(); ++band) {
                if (claim.unit->HasBand(static_cast<int>(band)))
                    continue;
                const auto free = std::find(m_eqSlots.begin(), m_eqSlots.end(), -1);
                if (free == m_eqSlots.end())
                    return true;
                *free = claim.tag;
                const auto index = static_cast<std::int32_t>(free - m_eqSlots.begin());
                claim.unit->moduleIds[band] = kFirstEQModule + index / kEQSlotsPerModule;
                claim.unit->slotIndexes[band] = index % kEQSlotsPerModule;
            }
        }
        return true;
    }
    std::size_t cursor = 0;
    for (const SEQClaim& claim : claims) {
        if (!TakeConsecutiveEQSlots(cursor, claim.unit->moduleIds, claim.unit->slotIndexes, claim.tag, 0))
            return false;
    }
    if ((m_mixAltMode == 2 || m_mixAltMode == 3) && m_bMixAltCrossover)
        return TakeConsecutiveEQSlots(cursor, m_crossoverModules, m_crossoverSlots, kCrossoverTag, 1);
    return true;
}

bool CMixer::AllocateDynamics(bool bReallocateAll)
{
    if (bReallocateAll)
        ReleaseAllDynamics();
    const std::vector<SDynamicsClaim> claims = EnabledDynamicsClaims();
    if (!bReallocateAll) {
        for (const SDynamicsClaim& claim : claims) {
            if (claim.unit->IsSet())
                continue;
            const auto free = std::find(m_dynamicsSlots.begin(), m_dynamicsSlots.end(), -1);
            if (free == m_dynamicsSlots.end())
                return true;
            *free = claim.tag;
            claim.unit->module = kDynamicsModule;
            claim.unit->slot = static_cast<std::int32_t>(free - m_dynamicsSlots.begin());
        }
        return true;
    }
    std::size_t cursor = 0;
    for (const SDynamicsClaim& claim : claims) {
        if (cursor >= m_dynamicsSlots.size())
            return false;
        m_dynamicsSlots[cursor] = claim.tag;
        claim.unit->module = kDynamicsModule;
        claim.unit->slot = static_cast<std::int32_t>(cursor);
        ++cursor;
    }
    return true;
}

bool CMixer::AllocateUnits(EDspUnitKind kind, bool bReallocateAll)
{
    return kind == EDspUnitKind::eq ? AllocateEQs(bReallocateAll) : AllocateDynamics(bReallocateAll);
}

void CMixer::ReleaseEQ(const std::array<std::int32_t, kEQBandCount>& moduleIds,
                       const std::array<std::int32_t, kEQBandCount>& slotIndexes)
{
    for (std::size_t band = 0; band < moduleIds.size(); ++band) {
        const std::int32_t module = moduleIds[band];
        const std::int32_t slot = slotIndexes[band];
        if (module >= kFirstEQModule && module < kFirstEQModule + kEQModuleCount && slot >= 0
            && slot < kEQSlotsPerModule)
            m_eqSlots[static_cast<std::size_t>((module - kFirstEQModule) * kEQSlotsPerModule + slot)] = -1;
    }
}

void CMixer::ReleaseDynamics(std::int32_t module, std::int32_t slot)
{
    if (module == kDynamicsModule && slot >= 0 && slot < kDynamicsSlotCount)
        m_dynamicsSlots[static_cast<std::size_t>(slot)] = -1;
}

void CMixer::ReleaseAllEQs()
{
    for (const std::shared_ptr<CInput>& input : InputsInStripOrder()) {
        if (const std::shared_ptr<CInputEQ> eq = input->GetEQ())
            eq->ReleaseDspUnits();
    }
    for (const std::shared_ptr<CBus>& bus : BussesInOrder()) {
        if (const std::shared_ptr<CBusEQ> eq = bus->GetEQ())
            eq->ReleaseDspUnits();
    }
    ReleaseCrossoverEQ();
    m_eqSlots.fill(-1);
}

void CMixer::ReleaseAllDynamics()
{
    for (const std::shared_ptr<CInput>& input : InputsInStripOrder()) {
        if (const std::shared_ptr<CInputDynamics> dynamics = input->GetDynamics())
            dynamics->ReleaseDspUnit();
    }
    for (const std::shared_ptr<CBus>& bus : BussesInOrder()) {
        if (const std::shared_ptr<CBusDynamics> dynamics = bus->GetDynamics())
            dynamics->ReleaseDspUnits();
    }
    m_dynamicsSlots.fill(-1);
}

void CMixer::ReleaseCrossoverEQ()
{
    m_crossoverModules.fill(-1);
    m_crossoverSlots.fill(-1);
}

std::int32_t CMixer::GetEQSlotTag(std::int32_t module, std::int32_t slot) const
{
    if (module < kFirstEQModule || module >= kFirstEQModule + kEQModuleCount || slot < 0
        || slot >= kEQSlotsPerModule)
        return -1;
    return m_eqSlots[static_cast<std::size_t>((module - kFirstEQModule) * kEQSlotsPerModule + slot)];
}

std::int32_t CMixer::GetDynamicsSlotTag(std::int32_t slot) const
{
    return slot >= 0 && slot < kDynamicsSlotCount ? m_dynamicsSlots[static_cast<std::size_t>(slot)] : -1;
}

int CMixer::GetMaxEQCount() const
{
    return kEQModuleCount * kEQSlotsPerModule / 4;
}

int CMixer::GetAllocatedEQCount() const
{
    const auto used = std::count_if(m_eqSlots.begin(), m_eqSlots.end(), [](std::int32_t tag) { return tag != -1; });
    return static_cast<int>(used / 4);
}

int CMixer::GetMaxDynamicsCount() const
{
    return kDynamicsSlotCount;
}

int CMixer::GetAllocatedDynamicsCount() const
{
    const auto used =
        std::count_if(m_dynamicsSlots.begin(), m_dynamicsSlots.end(), [](std::int32_t tag) { return tag != -1; });
    return static_cast<int>(used);
}

} // namespace oem_ui_process::music_engine
