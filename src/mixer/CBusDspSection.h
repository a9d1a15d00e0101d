#pragma once

#include "mixer/CBusSection.h"
#include "mixer/DspUnits.h"

#include "json/MemoryPoolAllocator.h"

#include <array>
#include <string_view>

namespace oem_ui_process::music_engine {

class CChangeSet;

// A bus's stereo section on DSP units of one kind (EQ, dynamics): each
// channel runs on a unit that the mixer hands out while the section is
// enabled, and both channels carry the same bands. A kind supplies only its
// members beyond "id", "enabled", "remote" and the bands, through the hooks.
//
// Defined for the two kinds in its source file.
template <typename TUnit, typename TBands, EDspUnitKind Kind>
class CBusDspSection : public CBusSection {
public:
    static constexpr int kChannelCount = 2;
    using Band = typename TBands::Band;

    ~CBusDspSection() override;

    // "id", "enabled", "remote", the kind's members, then the bands' array:
    // the four bands while enabled, else empty. Both forms alike.
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const final;

    // The empty path takes "enabled", "remote", the kind's members and the
    // bands' array from an object; "<bands>[i]" takes one band. A live
    // switch on or off returns the units and has the mixer hand units out
    // and route the busses again. Publishes whenever a publish list is
    // given.
    void UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                      const SharedJsonDocument& publishList, CChangeSet& changeSet);

    // Each channel's unit in turn, left first; nothing for a channel without
    // one.
    void SendToDevice(int band) const final;
    // Both channels are without units afterwards.
    void ReleaseDspUnits() final;

    bool IsRemote() const { return m_bRemote; }
    // Band 0-3; band 0 for anything else.
    const Band& GetBand(int band) const;
    // Channel 0 (left) or 1 (right); the left one for anything else. The
    // mixer's allocation writes them.
    const TUnit& GetDspUnit(int channel) const;
    TUnit& GetDspUnit(int channel);

protected:
    CBusDspSection(std::string path, std::int32_t id, bool bEnabled, bool bRemote, const std::shared_ptr<CBus>& bus);

    // The kind's members, written after "remote".
    virtual void KindMembersToJson(JsonValue& object, MemoryPoolAllocator& allocator) const;
    // The kind's members of a change object, taken after "remote" and
    // before the bands; true when one changed.
    virtual bool UpdateKindMembers(const JsonValue& value);

private:
    bool m_bRemote;
    std::array<TUnit, kChannelCount> m_units;
    TBands m_bands;
};

} // namespace oem_ui_process::music_engine
