#pragma once

#include "mixer/CBus.h"

namespace oem_ui_process::music_engine {

// A monitor bus: the main mix (id 0) or its alternate (id 1). It can dim,
// fold down to mono and listen to one cue bus.
class CMonitorBus : public CBus {
public:
    // "MIXER" ("MIXER-ALT" for id 1), opaque black, -20 dB, no pan link.
    CMonitorBus(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::int32_t pathIndex,
                std::int32_t numberByType, std::int32_t matrixColumn, std::int32_t leftReturnInputId,
                std::int32_t rightReturnInputId);
    ~CMonitorBus() override;

    std::int32_t GetType() const override;
    void CueFlagsToJson(JsonValue& object, MemoryPoolAllocator& allocator) const override;

    bool HasCueToMonitoring() const override;
    bool IsCueToMonitoring(std::int32_t cueBusId) const override;
    std::int32_t GetCueToMonitoring() const override;
    // Any id is taken; -1 monitors none.
    void SetCueToMonitoring(std::int32_t cueBusId, bool bSend) override;
    // The mixer's reference level.
    void SetRefGain(bool bSend) override;
    bool GetDim() const override;
    void SetDim(bool bDim, bool bSend) override;
    bool GetDownmix() const override;
    void SetDownmix(bool bDownmix, bool bSend) override;

protected:
    void KindToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const override;

private:
    std::int32_t m_cueToMonitoring = -1;
    bool m_bDim = false;
    bool m_bDownmix = false;
};

} // namespace oem_ui_process::music_engine
