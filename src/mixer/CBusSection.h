#pragma once

#include "mixer/CProcessingSection.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace oem_ui_process::music_engine {

class CBus;
class CMixer;

// What the processing sections of a bus share beyond what every section
// has: the bus and mixer they belong to, and the channels' levels.
//
// The links are weak: the bus owns its sections, and a strong link back
// would keep both alive for ever. The section keeps its own link to the
// mixer so that it can still return its DSP units while the bus is being
// destroyed, when the bus can no longer be reached.
class CBusSection : public CProcessingSection {
public:
    ~CBusSection() override;

    // Empty once the bus is gone.
    std::shared_ptr<CBus> GetBus() const { return m_bus.lock(); }
    // Empty once the mixer is gone.
    std::shared_ptr<CMixer> GetMixer() const override { return m_mixer.lock(); }

    // Per channel (left, right), what the mixer's meter handling writes; the
    // section never reads them.
    std::array<SUnitMeters, 2>& Meters() { return m_meters; }
    const std::array<SUnitMeters, 2>& Meters() const { return m_meters; }

protected:
    CBusSection(std::string path, std::int32_t id, bool bEnabled, const std::shared_ptr<CBus>& bus);

    // After the section's units were handed back: has the mixer hand out
    // units of `kind` again and route the busses through them.
    void AllocateAndRoute(EDspUnitKind kind) const;

    // "enabled" from a change object for a section with DSP units of
    // `kind`; true when it differed and was stored. A live switch then
    // returns the units, has the mixer hand units out and route again, and
    // writes the bands to the units the section got.
    bool UpdateEnabled(bool bStorage, const JsonValue& value, EDspUnitKind kind);

private:
    const std::weak_ptr<CBus> m_bus;
    const std::weak_ptr<CMixer> m_mixer;
    std::array<SUnitMeters, 2> m_meters{};
};

} // namespace oem_ui_process::music_engine
