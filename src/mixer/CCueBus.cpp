#include "mixer/CCueBus.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

namespace {

// A cue bus's master gain at creation and its reference.
constexpr float kCueBusRefGainDb = -20.0f;

} // namespace

CCueBus::CCueBus(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::int32_t pathIndex,
                 std::int32_t numberByType, std::int32_t matrixColumn, std::int32_t leftReturnInputId,
                 std::int32_t rightReturnInputId)
    : CBus(std::move(path), id, std::move(mixer), pathIndex, numberByType, matrixColumn, leftReturnInputId,
           rightReturnInputId, NumberedName("CUE", numberByType), CColor(), kCueBusRefGainDb, 0)
{
}

CCueBus::~CCueBus() = default;

std::int32_t CCueBus::GetType() const
{
    return EBT_cue;
}

void CCueBus::KindToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    // Talking and monitoring to cue are live states that a stored file must
    // not bring back.
    if (!bStorage) {
        JsonAddBoolMember(object, "ref", GetMasterGain() == kCueBusRefGainDb, allocator);
        JsonAddBoolMember(object, "talking_to_cue", m_bTalkingToCue, allocator);
        JsonAddBoolMember(object, "monitoring_to_cue", m_bMonitoringToCue, allocator);
    }
    JsonAddBoolMember(object, "muted_daws_shown", GetMutedDawsShown(), allocator);
    JsonAddBoolMember(object, "pan_linked", GetPanLink() != -1, allocator);
}

void CCueBus::CueFlagsToJson(JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddBoolMember(object, "talking_to_cue", m_bTalkingToCue, allocator);
    JsonAddBoolMember(object, "monitoring_to_cue", m_bMonitoringToCue, allocator);
}

bool CCueBus::GetTalkingToCue() const
{
    return m_bTalkingToCue;
}

void CCueBus::SetTalkingToCue(bool bTalk, bool bSend, bool bUncut)
{
    m_bTalkingToCue = bTalk;
    UpdateMatrix(bSend);
    if (m_bTalkingToCue && bUncut)
        SendTalkbackUncut();
}

bool CCueBus::GetMonitoringToCue() const
{
    return m_bMonitoringToCue;
}

void CCueBus::SetMonitoringToCue(bool bOn, bool bSend)
{
    m_bMonitoringToCue = bOn;
    UpdateMatrix(bSend);
}

void CCueBus::SetRefGain(bool bSend)
{
    SetMasterGain(kCueBusRefGainDb, bSend);
}

} // namespace oem_ui_process::music_engine
