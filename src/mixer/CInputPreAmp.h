#pragma once

#include "mixer/CInputSection.h"

#include <string_view>

namespace oem_ui_process::music_engine {

class CChangeSet;

// An input's preamp section: flags only; the device's preamp settings are
// not the mixer's.
class CInputPreAmp : public CInputSection {
public:
    CInputPreAmp(std::string path, std::int32_t id, bool bEnabled, bool bRemote, std::weak_ptr<CInput> input);
    ~CInputPreAmp() override;

    // "id", "enabled", "remote", and "linked" while the input is linked; the
    // same in both forms.
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const override;

    // Takes "enabled", "remote" and "linked" from an object at the empty
    // path; a change is echoed whenever a publish list is given.
    void UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                      const SharedJsonDocument& publishList, CChangeSet& changeSet);
};

} // namespace oem_ui_process::music_engine
