#include "mixer/CMonitorBus.h"

#include "mixer/CMixer.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

namespace {

constexpr float kMonitorMasterGainDb = -20.0f;

} // namespace

CMonitorBus::CMonitorBus(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::int32_t pathIndex,
                         std::int32_t numberByType, std::int32_t matrixColumn, std::int32_t leftReturnInputId,
                         std::int32_t rightReturnInputId)
    : CBus(std::move(path), id, std::move(mixer), pathIndex, numberByType, matrixColumn, leftReturnInputId,
           rightReturnInputId, id == 1 ? "MIXER-ALT" : "MIXER", CColor(), kMonitorMasterGainDb, -1)
{
}

CMonitorBus::~CMonitorBus() = default;

std::int32_t CMonitorBus::GetType() const
{
    return EBT_monitor;
}

void CMonitorBus::KindToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    if (!bStorage) {
        const std::shared_ptr<CMixer> mixer = GetMixer();
        JsonAddBoolMember(object, "ref", mixer && GetMasterGain() == mixer->GetSettings().refLevel, allocator);
    }
    JsonAddBoolMember(object, "dim", m_bDim, allocator);
    JsonAddBoolMember(object, "downmix", m_bDownmix, allocator);
    // A live state: a stored file must not bring back a monitored cue.
    if (!bStorage)
        JsonAddIntMember(object, "cue_to_monitoring", m_cueToMonitoring, allocator);
    JsonAddBoolMember(object, "muted_daws_shown", GetMutedDawsShown(), allocator);
    JsonAddBoolMember(object, "cues_shown", GetCuesShown(), allocator);
    JsonAddBoolMember(object, "talks_shown", GetTalksShown(), allocator);
}

void CMonitorBus::CueFlagsToJson(JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddIntMember(object, "cue_to_monitoring", m_cueToMonitoring, allocator);
}

bool CMonitorBus::HasCueToMonitoring() const
{
    return m_cueToMonitoring != -1;
}

bool CMonitorBus::IsCueToMonitoring(std::int32_t cueBusId) const
{
    return cueBusId == m_cueToMonitoring;
}

std::int32_t CMonitorBus::GetCueToMonitoring() const
{
    return m_cueToMonitoring;
}

void CMonitorBus::SetCueToMonitoring(std::int32_t cueBusId, bool bSend)
{
    m_cueToMonitoring = cueBusId;
    UpdateMatrix(bSend);
}

void CMonitorBus::SetRefGain(bool bSend)
{
    if (const std::shared_ptr<CMixer> mixer = GetMixer())
        SetMasterGain(mixer->GetSettings().refLevel, bSend);
}

bool CMonitorBus::GetDim() const
{
    return m_bDim;
}

void CMonitorBus::SetDim(bool bDim, bool bSend)
{
    m_bDim = bDim;
    UpdateMatrix(bSend);
}

bool CMonitorBus::GetDownmix() const
{
    return m_bDownmix;
}

void CMonitorBus::SetDownmix(bool bDownmix, bool bSend)
{
    m_bDownmix = bDownmix;
    UpdateMatrix(bSend);
}

} // namespace oem_ui_process::music_engine
