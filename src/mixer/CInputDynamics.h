#pragma once

#include "mixer/CDynamicsBands.h"
#include "mixer/CInputSection.h"
#include "mixer/DspUnits.h"

#include <array>
#include <string_view>

namespace oem_ui_process::music_engine {

class CChangeSet;

// An input's dynamics: gate, expander, compressor and limiter (bands 0-3).
// It runs on one slot of the device's dynamics module, which the mixer hands
// out while the section is enabled, and writes its bands there.
class CInputDynamics : public CInputSection {
public:
    // The four bands at their defaults, no side chain, no unit.
    CInputDynamics(std::string path, std::int32_t id, bool bEnabled, bool bRemote, std::weak_ptr<CInput> input);
    ~CInputDynamics() override;

    // "id", "enabled", "remote", "linked" while the input is linked,
    // "dynamics_sidechain" and "dynamics_bands": the four bands while
    // enabled, else empty. Both forms alike.
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const override;

    // As the EQ's update, with "dynamics_sidechain" and "dynamics_bands";
    // "linked" only sets this section's flag.
    void UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                      const SharedJsonDocument& publishList, CChangeSet& changeSet);

    // Writes band `band` (0-3), or all four for -1, to the unit; nothing
    // without a unit.
    void SendToDevice(int band) const override;
    // While this section is linked to the partner's: copies the band (all
    // for -1) into the partner's dynamics and writes it there.
    void CopyToLinked(int band);
    // Hands the slot back to the mixer; the section is then without unit.
    void ReleaseDspUnits() override;

    std::int32_t GetSidechain() const { return m_sidechain; }
    // Band 0-3; band 0 for anything else.
    const CDynamicsBand& GetBand(int band) const;
    const SDynamicsUnit& GetDspUnit() const { return m_unit; }
    // What the mixer's allocation writes.
    SDynamicsUnit& GetDspUnit() { return m_unit; }

private:
    std::shared_ptr<CInputDynamics> GetPartnerDynamics() const;

    std::shared_ptr<CInputSection> GetPartnerSection() const override;
    void CopyBandsTo(CInputSection& partner, int band) const override;

    SDynamicsUnit m_unit;
    std::int32_t m_sidechain = -1;
    CDynamicsBands m_bands;
};

} // namespace oem_ui_process::music_engine
