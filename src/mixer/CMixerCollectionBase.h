#pragma once

#include "mixer/MixerPath.h"

#include "json/RapidJson.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace oem_ui_process::music_engine {

class CMixer;

// What every collection of the mixer model shares whatever its elements: its
// path, its mixer, the kinds it records and the texts it traces.
class CMixerCollectionBase {
public:
    // The kinds and texts of one collection: added, removed and changed
    // kinds; the trace when an element cannot be created ("Unable to create
    // output\n"); the element's name in "Output(id=%i) doesn't exist\n".
    struct SDescription {
        unsigned addedKind;
        unsigned removedKind;
        unsigned changedKind;
        const char* creationFailure;
        const char* elementName;
    };

    const std::string& GetPath() const { return m_path; }
    // Empty once the mixer is gone.
    std::shared_ptr<CMixer> GetMixer() const { return m_mixer.lock(); }

protected:
    CMixerCollectionBase(std::string path, const std::shared_ptr<CMixer>& mixer, const SDescription& description);
    virtual ~CMixerCollectionBase();
    CMixerCollectionBase(const CMixerCollectionBase&) = delete;
    CMixerCollectionBase& operator=(const CMixerCollectionBase&) = delete;

    // How a relative path names one element.
    struct SElementAddress {
        enum EForm { None, ById, ByIndex };
        EForm form = None;
        // False when the digits do not fit a 32-bit integer: the path then
        // names no element.
        bool bValid = false;
        std::int32_t number = 0;
        // What the element gets: the path without as many leading bytes as
        // the matched text has, and without one "." after them.
        std::string_view remainder;
    };
    // The id filter wins wherever it stands in the path; only a path without
    // one is searched for an index.
    static SElementAddress LocateElement(std::string_view path);

    // The "id" of an entry of the array form: a missing member reads as 0.
    // Quietly, nothing is traced for an entry that is not an object or that
    // lacks the member.
    static std::int32_t ReadEntryId(const JsonValue& entry, bool bQuiet);

    std::string ElementPath(std::int32_t id) const;
    const std::weak_ptr<CMixer>& GetMixerLink() const { return m_mixer; }
    const SDescription& GetDescription() const { return m_description; }

    void TraceInvalidId() const;
    void TraceIdPresent() const;
    void TraceCreationFailure() const;
    void TraceNotAnArray() const;
    void TraceMissing(std::int32_t id) const;

private:
    const std::string m_path;
    const std::weak_ptr<CMixer> m_mixer;
    const SDescription m_description;
};

} // namespace oem_ui_process::music_engine
