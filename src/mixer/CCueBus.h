#pragma once

#include "mixer/CBus.h"

namespace oem_ui_process::music_engine {

// A cue bus: a headphone mix. The talkback can talk into it, and it can
// carry the monitor mix.
class CCueBus : public CBus {
public:
    // "CUE" and number by type + 1, opaque black, -20 dB, pan linked to bus 0.
    CCueBus(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::int32_t pathIndex,
            std::int32_t numberByType, std::int32_t matrixColumn, std::int32_t leftReturnInputId,
            std::int32_t rightReturnInputId);
    ~CCueBus() override;

    std::int32_t GetType() const override;
    void CueFlagsToJson(JsonValue& object, MemoryPoolAllocator& allocator) const override;

    bool GetTalkingToCue() const override;
    // With bTalk and bUncut, the talk microphone is also opened on the
    // device, whatever bSend says.
    void SetTalkingToCue(bool bTalk, bool bSend, bool bUncut) override;
    bool GetMonitoringToCue() const override;
    void SetMonitoringToCue(bool bOn, bool bSend) override;
    // -20 dB.
    void SetRefGain(bool bSend) override;

protected:
    void KindToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const override;

private:
    bool m_bTalkingToCue = false;
    bool m_bMonitoringToCue = false;
};

} // namespace oem_ui_process::music_engine
