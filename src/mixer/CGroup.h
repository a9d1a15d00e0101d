#pragma once

#include "mixer/CColor.h"
#include "mixer/CMixerElement.h"
#include "mixer/MixerIdPlan.h"

#include "json/RapidJson.h"

#include <array>
#include <string>
#include <string_view>

namespace oem_ui_process::music_engine {

class CChangeSet;

// A group of strips as the screens show it: a name, a colour and, for each
// bus, whether the group is shown collapsed while that bus is shown.
// Membership belongs to the strips ("group_id"), and what a group does to
// the mix is done by its members' sends.
class CGroup : public CMixerElement {
public:
    static constexpr int kBusCount = mixer_ids::kBusCount;

    CGroup(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::string name, const CColor& color);
    ~CGroup() override;

    // "id", "name", "color" and "collapsed_on_bus", the same in both forms.
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const;

    // The empty path takes "enabled", "name", "color" (live changes only)
    // and "collapsed_on_bus" from an object; a path "collapsed_on_bus[i]"
    // sets one flag. A live change that changed something is published with
    // the received value.
    void UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                      const SharedJsonDocument& publishList, CChangeSet& changeSet);

    bool IsEnabled() const { return m_bEnabled; }
    const std::string& GetName() const { return m_name; }
    const CColor& GetColor() const { return m_color; }
    // False for a bus outside 0-11.
    bool IsCollapsedOnBus(int busId) const;

private:
    bool UpdateMembers(bool bStorage, const JsonValue& value, CChangeSet& changeSet);
    bool UpdateCollapsedFlag(std::string_view path, const JsonValue& value, CChangeSet& changeSet);

    bool m_bEnabled = true;
    std::string m_name;
    CColor m_color;
    std::array<bool, kBusCount> m_collapsedOnBus{};
};

} // namespace oem_ui_process::music_engine
