#include "mixer/CMixer.h"

#include "mixer/CChangeSet.h"
#include "mixer/CColor.h"
#include "mixer/CGrid.h"
#include "mixer/CGroups.h"
#include "mixer/COutputs.h"
#include "mixer/IMixerEngine.h"
#include "mixer/MixerIdPlan.h"
#include "mixer/MixerLevels.h"
#include "mixer/MixerPath.h"

#include "devicelink/ChangeDocument.h"
#include "devicelink/qt_oem_qven_device_ipc_interface.h"
#include "json/JsonMembers.h"
#include "json/TraceLog.h"

#include <algorithm>
#include <charconv>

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

std::string ModulePath(std::int32_t moduleId)
{
    return MixerElementPath("$._modules", moduleId);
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
    m_ptrOutputs = std::make_shared<COutputs>(m_path + ".outputs", self);
    m_ptrGroups = std::make_shared<CGroups>(m_path + ".groups", self);
    m_ptrGrid = std::make_shared<CGrid>(m_path + ".grid", 0, self);
    m_ptrGrid->Reset();

    if (!CreateOutputs()) {
        TRACE(7, "Failed to create Output -> failed to create Mixer");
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
    if (m_ptrOutputs)
        m_ptrOutputs->ToJson(bStorage, JsonGetOrAddMember(object, "outputs", allocator).SetArray(), allocator);
    if (m_ptrGroups)
        m_ptrGroups->ToJson(bStorage, JsonGetOrAddMember(object, "groups", allocator).SetArray(), allocator);
    SettingsToJson(bStorage, object, allocator);
    if (!bStorage) {
        JsonValue& resources = JsonGetOrAddMember(object, "dsp_ressources", allocator);
        resources.SetObject();
        JsonAddIntMember(resources, "max_eqs", GetMaxEQCount(), allocator);
        JsonAddIntMember(resources, "allocated_eqs", GetAllocatedEQCount(), allocator);
    }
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

std::int32_t CMixer::GetStripBlock(int index) const
{
    const auto i = static_cast<unsigned>(index);
    return i < m_stripBlocks.size() ? m_stripBlocks[i] : -1;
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
