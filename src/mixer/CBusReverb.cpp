#include "mixer/CBusReverb.h"

#include "mixer/CMixer.h"
#include "mixer/MixerJson.h"
#include "mixer/MixerPath.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

namespace {

constexpr std::int32_t kEffectEngineModule = 11;
// The effect engine's channel that the reverb runs on; the member name of
// the device document is its decimal text.
constexpr const char* kReverbChannel = "0";

void AddNumber(JsonValue& object, const char* key, float number, MemoryPoolAllocator& allocator)
{
    object.AddMember(rapidjson::StringRef(key), JsonValue(static_cast<double>(number)), allocator);
}

} // namespace

CBusReverb::CBusReverb(std::string path, std::int32_t id, bool bEnabled, const std::shared_ptr<CBus>& bus)
    : CBusSection(std::move(path), id, bEnabled, bus)
{
    m_params.decay = 50.0f;
    m_params.diffusion = 80.0f;
    m_params.size = 50.0f;
    m_params.pre_delay = 20.0f;
    m_params.low_cut = 200.0f;
    m_params.high_cut = 6000.0f;
}

CBusReverb::~CBusReverb() = default;

void CBusReverb::ToJson(bool /*bStorage*/, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddIntMember(object, "id", GetId(), allocator);
    JsonAddBoolMember(object, "enabled", true, allocator);
    JsonValue params(rapidjson::kObjectType);
    m_params.ToJson(params, allocator);
    object.AddMember(rapidjson::StringRef("reverb_params"), params, allocator);
}

void CBusReverb::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                              const SharedJsonDocument& publishList, CChangeSet& /*changeSet*/)
{
    bool bChanged = false;
    bool bParamsApplied = false;
    if (!path.empty()) {
        if (path != "reverb_params")
            return;
        bChanged = m_params.FromJson(value);
        bParamsApplied = true;
    } else {
        if (JsonHasMember(value, "enabled")) {
            m_bEnabled = true;
            bChanged = true;
        }
        if (JsonHasMember(value, "reverb_params")) {
            bChanged = m_params.FromJson(JsonFindMember(value, "reverb_params"));
            bParamsApplied = true;
        }
    }
    if (bParamsApplied && (bChanged || bStorage))
        SendToDevice(-1);
    if (bChanged)
        AppendChange(publishList, ChangedPath(path), value);
}

void CBusReverb::SendToDevice(int /*band*/) const
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!mixer)
        return;
    JsonDocument scratch;
    MemoryPoolAllocator& allocator = scratch.GetAllocator();
    JsonValue channel(rapidjson::kObjectType);
    AddNumber(channel, "Decay", m_params.decay, allocator);
    AddNumber(channel, "Diffusion", m_params.diffusion, allocator);
    AddNumber(channel, "Size", m_params.size, allocator);
    AddNumber(channel, "Predelay", m_params.pre_delay, allocator);
    AddNumber(channel, "Low Cut", m_params.low_cut, allocator);
    AddNumber(channel, "High Cut", m_params.high_cut, allocator);
    JsonValue value(rapidjson::kObjectType);
    value.AddMember(rapidjson::StringRef(kReverbChannel), channel, allocator);
    mixer->SetOnDevice(MixerElementPath("$._modules", kEffectEngineModule) + ".state.fx_engine.channels[0]", value);
}

} // namespace oem_ui_process::music_engine
