#include "mixer/CBus.h"

#include "mixer/CBusDynamics.h"
#include "mixer/CBusEQ.h"
#include "mixer/CBusReverb.h"
#include "mixer/CBusses.h"
#include "mixer/CMixer.h"
#include "mixer/COutput.h"
#include "mixer/MixerLevels.h"
#include "mixer/MixerPath.h"

#include "json/JsonMembers.h"

#include <charconv>

namespace oem_ui_process::music_engine {

namespace {

// The talk microphone's input group on the device.
constexpr std::int32_t kTalkMicrophoneModule = 158;

// The monitor busses, which may monitor a cue bus.
constexpr std::int32_t kMonitorBusIds[] = {0, 1};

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
    // Solo lives on the strips' sends; a mixer without strips has none.
    return false;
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
    // The cells of a bus are its sends' cells, which the strips' sends
    // compute; a mixer without strips has none to recompute here.
    if (GetType() == EBT_cue) {
        if (const std::shared_ptr<CBusses> busses = mixer->GetBusses()) {
            for (std::int32_t monitorId : kMonitorBusIds) {
                const std::shared_ptr<CBus> monitor = busses->Find(monitorId);
                if (monitor && monitor->IsCueToMonitoring(GetId()))
                    monitor->UpdateMatrix(bSend);
            }
        }
    }
    if (bSend)
        mixer->WriteMatrixNodes(SharedFromThisAs<CBus>());
}

void CBus::UpdateByPath(bool /*bStorage*/, std::string_view /*path*/, const JsonValue& /*value*/,
                        const SharedJsonDocument& /*publishList*/, CChangeSet& /*changeSet*/)
{
}

void CBus::ClearSolo(bool /*bSend*/) {}

void CBus::Reset(bool /*bSend*/) {}

void CBus::UpdateSendVisibility() {}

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
