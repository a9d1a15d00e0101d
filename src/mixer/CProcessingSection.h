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

    bool m_bEnabled;

private:
    const std::string m_path;
    const std::int32_t m_id;
};

} // namespace oem_ui_process::music_engine
