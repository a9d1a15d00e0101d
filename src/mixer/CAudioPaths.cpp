#include "mixer/CAudioPaths.h"

#include "mixer/CBus.h"
#include "mixer/CBusEQ.h"
#include "mixer/CBusses.h"
#include "mixer/CInput.h"
#include "mixer/CInputEQ.h"
#include "mixer/CInputs.h"
#include "mixer/CMixer.h"
#include "mixer/COutput.h"
#include "mixer/COutputs.h"
#include "mixer/CStrip.h"
#include "mixer/CStrips.h"

#include "json/JsonMembers.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

namespace oem_ui_process::music_engine {

namespace {

constexpr const char* kCreatePath = "$.actions.create_path";
constexpr const char* kDeletePath = "$.actions.delete_path";

// The matrix modules: stage 1 (50-52) takes the matrix rows 0-31, stage 2
// (53-55) the rows from 32 on and gives out the bus channels.
constexpr std::int32_t kFirstStage1Module = 50;
constexpr std::int32_t kFirstStage2Module = 53;
constexpr std::int32_t kMatrixModuleCount = 3;
constexpr std::int32_t kStage2FirstRow = 32;
constexpr std::int32_t kMatrixBlockColumns = 8;
// The bus channels 0-17 (busses 0-8) come back into the matrix.
constexpr std::int32_t kReturnedBusChannels = 18;
constexpr std::int32_t kReverbModuleId = 11;
constexpr std::int32_t kFirstBusOutputGroup = 1000;

std::string Decimal(std::int32_t number)
{
    char digits[12];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    return std::string(digits, written.ptr);
}

JsonValue Endpoint(std::string_view group, std::int32_t channel, MemoryPoolAllocator& allocator)
{
    JsonValue endpoint(rapidjson::kObjectType);
    JsonAddStringMember(endpoint, "io_group_id", group, allocator);
    JsonAddIntMember(endpoint, "channel_id", channel, allocator);
    return endpoint;
}

JsonValue Endpoint(std::int32_t group, std::int32_t channel, MemoryPoolAllocator& allocator)
{
    return Endpoint(Decimal(group), channel, allocator);
}

// An "outs" entry of one endpoint.
JsonValue Targets(std::int32_t group, std::int32_t channel, MemoryPoolAllocator& allocator)
{
    JsonValue targets(rapidjson::kArrayType);
    targets.PushBack(Endpoint(group, channel, allocator), allocator);
    return targets;
}

// The same entry of the three matrix modules of one stage.
JsonValue MatrixTargets(std::int32_t firstModule, std::int32_t row, MemoryPoolAllocator& allocator)
{
    JsonValue targets(rapidjson::kArrayType);
    for (std::int32_t m = 0; m < kMatrixModuleCount; ++m)
        targets.PushBack(Endpoint(firstModule + m, row, allocator), allocator);
    return targets;
}

void EnsureArrays(JsonValue& ins, JsonValue& outs)
{
    if (!ins.IsArray())
        ins.SetArray();
    if (!outs.IsArray())
        outs.SetArray();
}

// One hop per present EQ stage, each stage's output feeding the next one's
// input: the stage is appended to "outs" (as the target of the previous
// "ins" entry) and then to "ins" (as the source of the next hop).
void AppendEQStages(const SEQUnit& unit, JsonValue& ins, JsonValue& outs, MemoryPoolAllocator& allocator)
{
    for (int band = 0; band < kEQBandCount; ++band) {
        if (!unit.HasBand(band))
            continue;
        const auto b = static_cast<std::size_t>(band);
        outs.PushBack(Targets(unit.moduleIds[b], unit.slotIndexes[b], allocator), allocator);
        ins.PushBack(Endpoint(unit.moduleIds[b], unit.slotIndexes[b], allocator), allocator);
    }
}

const SEQUnit* InputEQUnit(const CInput& input)
{
    const std::shared_ptr<CInputEQ> eq = input.GetEQ();
    return eq ? &eq->GetDspUnit() : nullptr;
}

// source → EQ stages → matrix entry.
void AppendInputChain(JsonValue source, const SEQUnit* unit, JsonValue matrixEntry, JsonValue& ins, JsonValue& outs,
                      MemoryPoolAllocator& allocator)
{
    ins.PushBack(source, allocator);
    if (unit)
        AppendEQStages(*unit, ins, outs, allocator);
    outs.PushBack(matrixEntry, allocator);
}

// Valid, and with a device IO group to name in a path.
bool IsRoutable(const CPeeringIdentifier& identity)
{
    return identity.IsSet() && identity.GetModuleId() != -1;
}

std::vector<std::shared_ptr<CInput>> InputsInStripOrder(const CMixer& mixer)
{
    std::vector<std::shared_ptr<CInput>> inputs;
    const std::shared_ptr<CStrips> strips = mixer.GetStrips();
    if (!strips)
        return inputs;
    for (const std::shared_ptr<CStrip>& strip : strips->GetElements()) {
        if (std::shared_ptr<CInput> input = strip->GetInput())
            inputs.push_back(std::move(input));
    }
    return inputs;
}

std::vector<std::shared_ptr<CBus>> BussesInOrder(const CMixer& mixer)
{
    const std::shared_ptr<CBusses> busses = mixer.GetBusses();
    return busses ? busses->GetElements() : std::vector<std::shared_ptr<CBus>>();
}

// The output that a bus channel feeds. An output whose identity has lost its
// device IO group (its peer went away) cannot be named in a path and counts
// as none, so that no document ever names IO group "-1".
std::shared_ptr<COutput> RoutedOutput(const std::shared_ptr<CBus>& bus, int channel)
{
    std::shared_ptr<COutput> output;
    if (!bus)
        return output;
    if (channel == 0)
        output = bus->GetLeftOutput();
    else if (channel == 1)
        output = bus->GetRightOutput();
    if (output && output->GetIdentity().GetModuleId() == -1)
        output.reset();
    return output;
}

bool IsBusChannel(const std::shared_ptr<CBus>& bus, int channel)
{
    return bus && (channel == 0 || channel == 1);
}

// Where a bus channel leaves the matrix: the reverb bus through the reverb
// module, every other bus at its column of the second stage.
JsonValue BusSource(const CBus& bus, int channel, MemoryPoolAllocator& allocator)
{
    if (bus.GetId() == CBus::kReverbBusId)
        return Endpoint(kReverbModuleId, channel, allocator);
    const std::int32_t column = bus.GetMatrixColumn();
    return Endpoint(kFirstStage2Module + column / kMatrixBlockColumns, column % kMatrixBlockColumns + channel,
                    allocator);
}

void AppendBusEQStages(const CBus& bus, int channel, JsonValue& ins, JsonValue& outs, MemoryPoolAllocator& allocator)
{
    if (const std::shared_ptr<CBusEQ> eq = bus.GetEQ())
        AppendEQStages(eq->GetDspUnit(channel), ins, outs, allocator);
}

// The crossover slot of a monitor bus channel while the mix-alt mode splits
// the monitor signal; false when it does not, or the slots are not all held.
bool CrossoverStage(const CMixer& mixer, const CBus& bus, int channel, std::int32_t& module, std::int32_t& slot)
{
    if (bus.GetType() != EBT_monitor)
        return false;
    const CMixerSettings& settings = mixer.GetSettings();
    if (!CDspUnitPool::UsesCrossover(settings.mixAltMode, settings.bMixAltCrossover))
        return false;
    const auto& modules = mixer.GetDspUnits().GetCrossoverModules();
    const auto& slots = mixer.GetDspUnits().GetCrossoverSlots();
    for (std::size_t k = 0; k < modules.size(); ++k) {
        if (modules[k] == -1 || slots[k] == -1)
            return false;
    }
    const auto k = static_cast<std::size_t>(bus.GetId() == 1 ? channel + 2 : channel);
    module = modules[k];
    slot = slots[k];
    return true;
}

// {"overwrite": true, "ins", "outs", "engine_private"} on the action path.
void SendPathDocument(const CMixer& mixer, const char* path, JsonValue& ins, JsonValue& outs, bool bEnginePrivate,
                      MemoryPoolAllocator& allocator)
{
    JsonValue value(rapidjson::kObjectType);
    JsonAddBoolMember(value, "overwrite", true, allocator);
    value.AddMember(rapidjson::StringRef("ins"), ins, allocator);
    value.AddMember(rapidjson::StringRef("outs"), outs, allocator);
    JsonAddBoolMember(value, "engine_private", bEnginePrivate, allocator);
    mixer.SetOnDevice(path, value);
}

} // namespace

CAudioPaths::CAudioPaths(const CMixer& mixer) : m_mixer(mixer) {}

CAudioPaths::Builder CAudioPaths::BusBuilder(bool bDirect)
{
    return bDirect ? &CAudioPaths::BuildBusDirectPath : &CAudioPaths::BuildBusChainPath;
}

void CAudioPaths::CreateMatrixPaths() const
{
    JsonDocument document;
    MemoryPoolAllocator& allocator = document.GetAllocator();
    JsonValue ins(rapidjson::kArrayType);
    JsonValue outs(rapidjson::kArrayType);

    // Each first-stage module's eight bus sums go on into the second stage.
    for (std::int32_t m = 0; m < kMatrixModuleCount; ++m) {
        for (std::int32_t i = 0; i < kMatrixBlockColumns; ++i) {
            ins.PushBack(Endpoint(kFirstStage1Module + m, i, allocator), allocator);
            outs.PushBack(Targets(kFirstStage2Module + m, i, allocator), allocator);
        }
    }

    const std::shared_ptr<CBusses> busses = m_mixer.GetBusses();
    const bool bReverbBus = busses && busses->Find(CBus::kReverbBusId);
    for (std::int32_t x = 0; x < kReturnedBusChannels; ++x) {
        const std::int32_t module = kFirstStage2Module + x / kMatrixBlockColumns;
        const std::int32_t channel = x % kMatrixBlockColumns;
        ins.PushBack(Endpoint(module, channel, allocator), allocator);
        if (bReverbBus && x / 2 == CBus::kReverbBusId) {
            outs.PushBack(Targets(kReverbModuleId, x % 2, allocator), allocator);
            ins.PushBack(Endpoint(kReverbModuleId, x % 2, allocator), allocator);
        }
        outs.PushBack(MatrixTargets(kFirstStage1Module, x, allocator), allocator);
    }

    SendPathDocument(m_mixer, kCreatePath, ins, outs, true, allocator);
}

void CAudioPaths::CreateInputPaths() const
{
    JsonDocument document;
    MemoryPoolAllocator& allocator = document.GetAllocator();
    JsonValue ins(rapidjson::kArrayType);
    JsonValue outs(rapidjson::kArrayType);

    const std::vector<std::shared_ptr<CInput>> inputs = InputsInStripOrder(m_mixer);
    for (const std::shared_ptr<CInput>& input : inputs) {
        const std::int32_t type = input->GetType();
        if (type != EIT_combo && type != EIT_jack && type != EIT_peered)
            continue;
        const CPeeringIdentifier& identity = input->GetIdentity();
        const std::int32_t row = input->GetMatrixRow();
        if (!IsRoutable(identity) || row == -1)
            continue;
        AppendInputChain(Endpoint(identity.GetModuleId(), identity.GetChannel(), allocator), InputEQUnit(*input),
                         MatrixTargets(kFirstStage2Module, row - kStage2FirstRow, allocator), ins, outs, allocator);
    }

    // The talk microphone's chain may carry another input's source; its EQ
    // and matrix row stay the microphone's own.
    const std::shared_ptr<CInputs> all = m_mixer.GetInputs();
    for (const std::shared_ptr<CInput>& talk : inputs) {
        if (talk->GetType() != EIT_talk || talk->GetMatrixRow() == -1)
            continue;
        std::shared_ptr<CInput> source = talk;
        const std::int32_t talkInput = m_mixer.GetSettings().talkInput;
        if (talkInput != talk->GetId() && all) {
            const std::shared_ptr<CInput> chosen = all->Find(talkInput);
            if (chosen && IsRoutable(chosen->GetIdentity()))
                source = chosen;
        }
        const CPeeringIdentifier& identity = source->GetIdentity();
        if (!IsRoutable(identity))
            continue;
        AppendInputChain(Endpoint(identity.GetModuleId(), identity.GetChannel(), allocator), InputEQUnit(*talk),
                         MatrixTargets(kFirstStage1Module, talk->GetMatrixRow(), allocator), ins, outs, allocator);
    }

    SendPathDocument(m_mixer, kCreatePath, ins, outs, true, allocator);
}

void CAudioPaths::UpdateInputPaths(const std::vector<CPeeringIdentifier>* earlier) const
{
    JsonDocument document;
    MemoryPoolAllocator& allocator = document.GetAllocator();
    JsonValue createIns(rapidjson::kArrayType);
    JsonValue createOuts(rapidjson::kArrayType);
    JsonValue deleteIns(rapidjson::kArrayType);

    std::size_t p = 0;
    for (const std::shared_ptr<CInput>& input : InputsInStripOrder(m_mixer)) {
        if (input->GetType() != EIT_aes67)
            continue;
        const CPeeringIdentifier& identity = input->GetIdentity();
        if (earlier) {
            if (p >= earlier->size())
                break;
            if (SamePeeringChannel(identity, (*earlier)[p])) {
                ++p;
                continue;
            }
        }
        if (!identity.IsSet()) {
            // The source went away: its path goes with it.
            if (earlier)
                deleteIns.PushBack(Endpoint((*earlier)[p].GetModuleText(), (*earlier)[p].GetChannel(), allocator),
                                   allocator);
            ++p;
            continue;
        }
        const std::int32_t row = input->GetMatrixRow();
        if (row != -1) {
            AppendInputChain(Endpoint(identity.GetModuleText(), identity.GetChannel(), allocator),
                             InputEQUnit(*input), MatrixTargets(kFirstStage2Module, row - kStage2FirstRow, allocator),
                             createIns, createOuts, allocator);
        }
        ++p;
    }

    if (!deleteIns.Empty()) {
        JsonValue value(rapidjson::kObjectType);
        JsonAddBoolMember(value, "overwrite", true, allocator);
        value.AddMember(rapidjson::StringRef("ins"), deleteIns, allocator);
        JsonAddBoolMember(value, "engine_private", true, allocator);
        m_mixer.SetOnDevice(kDeletePath, value);
    }
    if (!createIns.Empty())
        SendPathDocument(m_mixer, kCreatePath, createIns, createOuts, true, allocator);
}

bool CAudioPaths::CreateBusPaths(bool bDirect) const
{
    JsonDocument document;
    MemoryPoolAllocator& allocator = document.GetAllocator();
    JsonValue ins(rapidjson::kArrayType);
    JsonValue outs(rapidjson::kArrayType);
    const Builder build = BusBuilder(bDirect);
    bool bAny = false;
    for (const std::shared_ptr<CBus>& bus : BussesInOrder(m_mixer)) {
        // The effect busses return into the matrix and feed no output.
        if (bus->GetType() == EBT_effect)
            continue;
        for (int channel = 0; channel < 2; ++channel) {
            if ((this->*build)(bus, channel, ins, outs, allocator))
                bAny = true;
        }
    }
    if (bAny)
        SendPathDocument(m_mixer, kCreatePath, ins, outs, !bDirect, allocator);
    return bAny;
}

void CAudioPaths::CreateBusPath(const std::shared_ptr<CBus>& bus, int channel, bool bDirect) const
{
    JsonDocument document;
    MemoryPoolAllocator& allocator = document.GetAllocator();
    JsonValue ins(rapidjson::kArrayType);
    JsonValue outs(rapidjson::kArrayType);
    if ((this->*BusBuilder(bDirect))(bus, channel, ins, outs, allocator))
        SendPathDocument(m_mixer, kCreatePath, ins, outs, !bDirect, allocator);
}

void CAudioPaths::DeleteBusPath(const std::shared_ptr<CBus>& bus, int channel, bool bDirect) const
{
    JsonDocument document;
    MemoryPoolAllocator& allocator = document.GetAllocator();
    JsonValue ins(rapidjson::kArrayType);
    JsonValue outs(rapidjson::kArrayType);
    if ((this->*BusBuilder(bDirect))(bus, channel, ins, outs, allocator))
        SendPathDocument(m_mixer, kDeletePath, ins, outs, !bDirect, allocator);
}

bool CAudioPaths::BuildBusChainPath(const std::shared_ptr<CBus>& bus, int channel, JsonValue& ins, JsonValue& outs,
                                    MemoryPoolAllocator& allocator) const
{
    const std::shared_ptr<COutput> output = RoutedOutput(bus, channel);
    if (!output)
        return false;
    EnsureArrays(ins, outs);
    ins.PushBack(BusSource(*bus, channel, allocator), allocator);
    std::int32_t module = -1;
    std::int32_t slot = -1;
    if (CrossoverStage(m_mixer, *bus, channel, module, slot)) {
        outs.PushBack(Targets(module, slot, allocator), allocator);
        ins.PushBack(Endpoint(module, slot, allocator), allocator);
    }
    AppendBusEQStages(*bus, channel, ins, outs, allocator);
    const CPeeringIdentifier& identity = output->GetIdentity();
    outs.PushBack(Targets(identity.GetModuleId(), identity.GetChannel(), allocator), allocator);
    return true;
}

bool CAudioPaths::BuildBusDirectPath(const std::shared_ptr<CBus>& bus, int channel, JsonValue& ins, JsonValue& outs,
                                     MemoryPoolAllocator& allocator) const
{
    const std::shared_ptr<COutput> output = RoutedOutput(bus, channel);
    if (!output)
        return false;
    EnsureArrays(ins, outs);
    ins.PushBack(Endpoint(kFirstBusOutputGroup + bus->GetPathIndex(), channel, allocator), allocator);
    const CPeeringIdentifier& identity = output->GetIdentity();
    outs.PushBack(Targets(identity.GetModuleId(), identity.GetChannel(), allocator), allocator);
    return true;
}

bool CAudioPaths::BuildBusConnectionPath(const std::shared_ptr<CBus>& bus, int channel, JsonValue& ins,
                                         JsonValue& outs, MemoryPoolAllocator& allocator) const
{
    if (!IsBusChannel(bus, channel))
        return false;
    const std::vector<BusOutput>& destinations = GetBusOutputList(2 * bus->GetPathIndex() + channel);
    if (destinations.empty())
        return false;
    EnsureArrays(ins, outs);
    ins.PushBack(BusSource(*bus, channel, allocator), allocator);
    AppendBusEQStages(*bus, channel, ins, outs, allocator);
    JsonValue targets(rapidjson::kArrayType);
    for (const BusOutput& destination : destinations)
        targets.PushBack(Endpoint(destination.first, destination.second, allocator), allocator);
    outs.PushBack(targets, allocator);
    return true;
}

bool CAudioPaths::UpdateBusConnections(const std::vector<std::vector<DeviceConnection>>& lists)
{
    const std::shared_ptr<CBusses> busses = m_mixer.GetBusses();
    const std::shared_ptr<COutputs> outputs = m_mixer.GetOutputs();
    std::vector<std::vector<BusOutput>> updated(kBusChannelCount);
    const std::size_t n = std::min<std::size_t>(kBusChannelCount, lists.size());
    for (std::size_t k = 0; k < n; ++k) {
        const std::shared_ptr<CBus> bus = busses ? busses->Find(static_cast<std::int32_t>(k / 2)) : nullptr;
        if (!bus)
            continue;
        std::shared_ptr<COutput> candidate;
        for (const DeviceConnection& connection : lists[k]) {
            const std::int32_t channel = connection.first;
            const std::int32_t group = connection.second;
            updated[k].emplace_back(group, channel);
            if (!outputs)
                continue;
            for (const std::shared_ptr<COutput>& output : outputs->GetElements()) {
                const CPeeringIdentifier& identity = output->GetIdentity();
                if (identity.GetModuleId() == group && identity.GetChannel() == channel) {
                    candidate = output;
                    break;
                }
            }
        }
        if (k % 2 == 0)
            bus->SetLeftOutput(candidate);
        else
            bus->SetRightOutput(candidate);
    }

    if (BusOutputListsEqual(updated))
        return false;

    std::vector<BusOutput> removed;
    CollectRemovedDestinations(updated, removed);
    for (std::size_t k = 0; k < m_busOutputs.size(); ++k)
        m_busOutputs[k] = std::move(updated[k]);

    JsonDocument document;
    MemoryPoolAllocator& allocator = document.GetAllocator();
    JsonValue ins(rapidjson::kArrayType);
    JsonValue outs(rapidjson::kArrayType);
    bool bAny = false;
    for (const std::shared_ptr<CBus>& bus : BussesInOrder(m_mixer)) {
        for (int channel = 0; channel < 2; ++channel) {
            if (BuildBusConnectionPath(bus, channel, ins, outs, allocator))
                bAny = true;
        }
    }
    if (bAny)
        SendPathDocument(m_mixer, kCreatePath, ins, outs, true, allocator);

    if (!removed.empty()) {
        // Each removed destination in an array of its own, and no
        // "overwrite": only those connections go.
        JsonValue removedOuts(rapidjson::kArrayType);
        for (const BusOutput& destination : removed)
            removedOuts.PushBack(Targets(destination.first, destination.second, allocator), allocator);
        JsonValue value(rapidjson::kObjectType);
        value.AddMember(rapidjson::StringRef("outs"), removedOuts, allocator);
        JsonAddBoolMember(value, "engine_private", true, allocator);
        m_mixer.SetOnDevice(kDeletePath, value);
    }
    return true;
}

bool CAudioPaths::BusOutputListsEqual(const std::vector<std::vector<BusOutput>>& lists) const
{
    // A list that was not given counts as empty.
    static const std::vector<BusOutput> kNone;
    for (int n = 0; n < kBusChannelCount; ++n) {
        const auto index = static_cast<std::size_t>(n);
        const std::vector<BusOutput>& given = index < lists.size() ? lists[index] : kNone;
        if (given != GetBusOutputList(n))
            return false;
    }
    return true;
}

void CAudioPaths::CollectRemovedDestinations(const std::vector<std::vector<BusOutput>>& lists,
                                             std::vector<BusOutput>& removed) const
{
    const std::size_t given = std::min<std::size_t>(kBusChannelCount, lists.size());
    const auto occurs = [&lists, given](const BusOutput& destination) {
        for (std::size_t n = 0; n < given; ++n) {
            if (std::find(lists[n].begin(), lists[n].end(), destination) != lists[n].end())
                return true;
        }
        return false;
    };
    for (int n = 0; n < kBusChannelCount; ++n) {
        for (const BusOutput& destination : GetBusOutputList(n)) {
            if (!occurs(destination))
                removed.push_back(destination);
        }
    }
}

const std::vector<CAudioPaths::BusOutput>& CAudioPaths::GetBusOutputList(int column) const
{
    static const std::vector<BusOutput> kNone;
    const auto index = static_cast<unsigned>(column);
    return index < m_busOutputs.size() ? m_busOutputs[index] : kNone;
}

} // namespace oem_ui_process::music_engine
