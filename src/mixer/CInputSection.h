#pragma once

#include "mixer/CProcessingSection.h"

#include "json/RapidJson.h"

#include <cstdint>
#include <memory>
#include <string>

namespace oem_ui_process::music_engine {

class CInput;
class CMixer;

// What the three processing sections of an input share beyond what every
// section has: the "remote" and "linked" flags, and the input they belong
// to.
//
// The link to the input is weak: the input owns its sections, and a strong
// link back would keep both alive for ever.
class CInputSection : public CProcessingSection {
public:
    ~CInputSection() override;

    bool IsRemote() const { return m_bRemote; }
    // Whether changes of this section are carried to the same section of the
    // input's stereo partner.
    bool GetLinked() const { return m_bLinked; }
    void SetLinked(bool bLinked) { m_bLinked = bLinked; }

    // Empty once the input is gone.
    std::shared_ptr<CInput> GetInput() const { return m_input.lock(); }
    // Empty once the input or its mixer is gone.
    std::shared_ptr<CMixer> GetMixer() const override;

    // What the mixer's meter handling writes for a section on a DSP unit;
    // the section never reads them.
    SUnitMeters& Meters() { return m_meters; }
    const SUnitMeters& Meters() const { return m_meters; }

protected:
    CInputSection(std::string path, std::int32_t id, bool bEnabled, bool bRemote, std::weak_ptr<CInput> input);

    // The input's partner while the input is linked; empty otherwise.
    std::shared_ptr<CInput> GetPartnerInput() const;

    // "id", "enabled", "remote", and "linked" only while the input is linked.
    void FlagsToJson(JsonValue& object, MemoryPoolAllocator& allocator) const;

    // "remote" from a change object; true when it changed.
    bool UpdateRemote(const JsonValue& value);
    // "linked" from a change object, read only while the input is linked:
    // true, with the new value, when it differs from the flag. Stores
    // nothing.
    bool ReadLinkedChange(const JsonValue& value, bool& bLinked) const;

    // After this section's units, and those of the partner's section when it
    // follows, were handed back: has the mixer hand out units of `kind`
    // again and route the inputs through them.
    void AllocateAndRoute(EDspUnitKind kind) const;

    // The steps that the input sections with DSP units of `kind` (EQ,
    // dynamics) share; what differs between the kinds they reach through
    // the hooks.
    //
    // "enabled" from a change object; true when it differed and was stored.
    // The partner's section then follows while this one is linked (the
    // partner is returned then, else left empty), and a live switch
    // reallocates the units of both.
    bool UpdateEnabled(bool bStorage, const JsonValue& value, EDspUnitKind kind,
                       std::shared_ptr<CInputSection>& partner);
    // Returns this section's units and the partner's (when given), lets the
    // mixer allocate and route again and writes both sections' bands: the
    // partner may have got units other than the ones it had, which hold
    // nothing of its bands yet.
    void ReallocateUnits(const std::shared_ptr<CInputSection>& partner, EDspUnitKind kind);
    // While this section is linked to the partner's: copies band `band`
    // (all for -1) into the partner's section and writes it there.
    void CopyBandsToLinked(int band);
    // The partner's section that followed this one's "enabled" (UpdateEnabled),
    // published with that flag alone; nothing without a partner.
    void PublishEnabledPartner(const SharedJsonDocument& publishList,
                               const std::shared_ptr<CInputSection>& partner) const;

    // A band change is carried to the partner's section while linked.
    void BandsUpdated(int band) override;

    // The partner input's section of this section's kind while the input is
    // linked. Only the steps above ask; the preamp keeps the empty default.
    virtual std::shared_ptr<CInputSection> GetPartnerSection() const;
    // Band `band` (all for -1) into `partner`, which GetPartnerSection
    // returned and so is of this section's kind.
    virtual void CopyBandsTo(CInputSection& partner, int band) const;

    bool m_bRemote;
    bool m_bLinked = true;

private:
    const std::weak_ptr<CInput> m_input;
    SUnitMeters m_meters;
};

} // namespace oem_ui_process::music_engine
