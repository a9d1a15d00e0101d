#pragma once

#include "mixer/DspUnits.h"

#include "json/RapidJson.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace oem_ui_process::music_engine {

class CMixer;

// What every processing section, an input's or a bus's, shares: a path below
// its owner's, the owner's id and the "enabled" flag.
class CProcessingSection {
public:
    virtual ~CProcessingSection();
    CProcessingSection(const CProcessingSection&) = delete;
    CProcessingSection& operator=(const CProcessingSection&) = delete;

    const std::string& GetPath() const { return m_path; }
    std::int32_t GetId() const { return m_id; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }

    // Empty once the mixer can no longer be reached.
    virtual std::shared_ptr<CMixer> GetMixer() const = 0;
    virtual void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const = 0;
    // The section's object (ToJson) as the member `key` of its owner's
    // object; the key must outlive the object (a literal).
    void ToJsonMember(const char* key, bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const;

    // What the steps that sections with DSP units (EQ, dynamics) share need
    // from the section's kind; a section without units or bands (preamp)
    // keeps these empty.
    //
    // Writes band `band` (0-3), or all four for -1, to the section's units;
    // nothing for a unit the section does not hold.
    virtual void SendToDevice(int band) const;
    // Hands every unit of the section back to the mixer; the section is then
    // without units.
    virtual void ReleaseDspUnits();

protected:
    CProcessingSection(std::string path, std::int32_t id, bool bEnabled);

    // The path of a change below the section: its own path, then "." and
    // the relative path when there is one.
    std::string ChangedPath(std::string_view relativePath) const;

    // What an update of a section with DSP units publishes, nothing without
    // a publish list: the change itself when it changed something; after a
    // switch on or off, the whole section and the mixer's counts of the
    // units of `kind`, since the switch handed units out or took them back.
    void PublishDspSectionUpdate(const SharedJsonDocument& publishList, std::string_view path,
                                 const JsonValue& value, bool bChanged, bool bEnabledChanged,
                                 EDspUnitKind kind) const;

    // The boolean member `key` of a change object into `flag`; true when it
    // was there and differed.
    static bool UpdateFlag(const JsonValue& value, const char* key, bool& flag);
    // The same for a 32-bit integer member.
    static bool UpdateNumber(const JsonValue& value, const char* key, std::int32_t& number);

    // Hands the unit back to the mixer, while it can be reached, and leaves
    // the unit without slots either way: once handed back they are no
    // longer the section's to write.
    void ReturnUnit(SEQUnit& unit) const;
    void ReturnUnit(SDynamicsUnit& unit) const;

    // After band `band` (all for -1) took a change: writes it. Sections that
    // carry their bands elsewhere as well do that here too.
    virtual void BandsUpdated(int band);

    // The band that `path` names ("key[i]") takes the value and goes on as
    // BandsUpdated says; false for a path that names no band. True when the
    // band changed.
    template <typename TBands>
    bool UpdateBand(TBands& bands, std::string_view path, const JsonValue& value)
    {
        bool bChanged = false;
        const int band = bands.UpdateOne(path, value, bChanged);
        if (band == -1)
            return false;
        BandsUpdated(band);
        return bChanged;
    }

    bool m_bEnabled;

private:
    const std::string m_path;
    const std::int32_t m_id;
};

} // namespace oem_ui_process::music_engine
