#pragma once

#include "mixer/CEQBands.h"
#include "mixer/CInputSection.h"
#include "mixer/DspUnits.h"

#include <array>
#include <string_view>

namespace oem_ui_process::music_engine {

class CChangeSet;

// An input's four-band equaliser. It runs on an EQ unit of the device (one
// slot per band) that the mixer hands out while the section is enabled, and
// writes its bands there.
class CInputEQ : public CInputSection {
public:
    // Bands 0-3 at 63, 250, 1000 and 4000 Hz, gain 0 dB, Q 10, type 2; no
    // unit.
    CInputEQ(std::string path, std::int32_t id, bool bEnabled, bool bRemote, std::weak_ptr<CInput> input);
    ~CInputEQ() override;

    // "id", "enabled", "remote", "linked" while the input is linked, and
    // "eq_bands": the four bands while enabled, else empty. Both forms alike.
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const override;

    // The empty path takes "enabled", "remote", "linked" and "eq_bands" from
    // an object; "eq_bands[i]" takes one band. A live switch on or off
    // returns the units (the partner's too when it follows) and has the
    // mixer hand units out again. Publishes whenever a publish list is given.
    void UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                      const SharedJsonDocument& publishList, CChangeSet& changeSet);

    // Writes band `band` (0-3), or all four for -1, to the unit; nothing
    // without a unit.
    void SendToDevice(int band) const override;
    // While this section is linked to the partner's: copies the band (all
    // for -1) into the partner's EQ and writes it there.
    void CopyToLinked(int band);
    // Hands the slots back to the mixer; the section is then without unit.
    void ReleaseDspUnits() override;

    // Gain, frequency, Q, type and bypass of all four bands agree.
    bool HasSameBands(const CInputEQ& other) const;

    // Band 0-3; band 0 for anything else.
    const CEQBand& GetBand(int band) const;
    const SEQUnit& GetDspUnit() const { return m_unit; }
    // What the mixer's allocation writes.
    SEQUnit& GetDspUnit() { return m_unit; }

private:
    // The partner input's EQ while the input is linked.
    std::shared_ptr<CInputEQ> GetPartnerEQ() const;

    std::shared_ptr<CInputSection> GetPartnerSection() const override;
    void CopyBandsTo(CInputSection& partner, int band) const override;

    SEQUnit m_unit;
    CEQBands m_bands;
};

} // namespace oem_ui_process::music_engine
