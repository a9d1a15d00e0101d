#pragma once

#include "json/RapidJson.h"

#include <cstdint>
#include <memory>
#include <string>

namespace oem_ui_process::music_engine {

class CInput;
class CMixer;

// What the three processing sections of an input share: a path below the
// input's, the input's id, the "enabled", "remote" and "linked" flags, and
// the input they belong to.
//
// The link to the input is weak: the input owns its sections, and a strong
// link back would keep both alive for ever.
class CInputSection {
public:
    virtual ~CInputSection();
    CInputSection(const CInputSection&) = delete;
    CInputSection& operator=(const CInputSection&) = delete;

    const std::string& GetPath() const { return m_path; }
    std::int32_t GetId() const { return m_id; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    bool IsRemote() const { return m_bRemote; }
    // Whether changes of this section are carried to the same section of the
    // input's stereo partner.
    bool GetLinked() const { return m_bLinked; }
    void SetLinked(bool bLinked) { m_bLinked = bLinked; }

    // Empty once the input is gone.
    std::shared_ptr<CInput> GetInput() const { return m_input.lock(); }
    // Empty once the input or its mixer is gone.
    std::shared_ptr<CMixer> GetMixer() const;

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

    bool m_bEnabled;
    bool m_bRemote;
    bool m_bLinked = true;

private:
    const std::string m_path;
    const std::int32_t m_id;
    const std::weak_ptr<CInput> m_input;
};

} // namespace oem_ui_process::music_engine
