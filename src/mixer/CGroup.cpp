#include "mixer/CGroup.h"

#include "mixer/CChangeSet.h"
#include "mixer/MixerJson.h"
#include "mixer/MixerPath.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

CGroup::CGroup(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::string name,
               const CColor& color)
    : CMixerElement(std::move(path), id, std::move(mixer)), m_name(std::move(name)), m_color(color)
{
}

CGroup::~CGroup() = default;

bool CGroup::IsCollapsedOnBus(int busId) const
{
    const auto index = static_cast<unsigned>(busId);
    return index < m_collapsedOnBus.size() && m_collapsedOnBus[index];
}

void CGroup::ToJson(bool /*bStorage*/, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddIntMember(object, "id", GetId(), allocator);
    JsonAddStringMember(object, "name", m_name, allocator);
    JsonAddStringMember(object, "color", m_color.ToString(false), allocator);
    JsonValue collapsed(rapidjson::kArrayType);
    for (bool bCollapsed : m_collapsedOnBus)
        collapsed.PushBack(JsonValue(bCollapsed), allocator);
    object.AddMember(rapidjson::StringRef("collapsed_on_bus"), collapsed, allocator);
}

void CGroup::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                          const SharedJsonDocument& publishList, CChangeSet& changeSet)
{
    const bool bChanged =
        path.empty() ? UpdateMembers(bStorage, value, changeSet) : UpdateCollapsedFlag(path, value, changeSet);
    if (!bChanged || bStorage || !publishList)
        return;
    if (path.empty()) {
        AppendChange(publishList, GetPath(), value);
        return;
    }
    std::string changedPath = GetPath();
    changedPath += '.';
    changedPath += path;
    AppendChange(publishList, changedPath, value);
}

bool CGroup::UpdateCollapsedFlag(std::string_view path, const JsonValue& value, CChangeSet& changeSet)
{
    const SMixerPathMatch match = MixerPathSearch(path, "collapsed_on_bus[", "]");
    std::int32_t bus = 0;
    if (!match.found || !MixerPathParseNumber(match.digits, bus) || bus >= kBusCount)
        return false;
    const bool bCollapsed = JsonToBool(value);
    bool& flag = m_collapsedOnBus[static_cast<std::size_t>(bus)];
    if (flag == bCollapsed)
        return false;
    flag = bCollapsed;
    changeSet.Add(EMCK_group_collapsed, GetId());
    return true;
}

bool CGroup::UpdateMembers(bool bStorage, const JsonValue& value, CChangeSet& changeSet)
{
    bool bChanged = false;

    bool bEnabled = false;
    if (ReadBoolMember(value, "enabled", bEnabled) && bEnabled != m_bEnabled) {
        m_bEnabled = bEnabled;
        changeSet.Add(EMCK_group_enabled, GetId());
        bChanged = true;
    }

    std::string_view name;
    if (ReadStringMember(value, "name", name) && name != m_name) {
        m_name.assign(name);
        changeSet.Add(EMCK_group_name, GetId());
        bChanged = true;
    }

    // Stored files keep no colour of their own for a group: a load leaves
    // the colours that the mixer's build gave. A live colour counts as a
    // change without comparing, even when its text is refused.
    if (!bStorage && JsonHasMember(value, "color")) {
        std::string_view text;
        ReadStringMember(value, "color", text);
        m_color.FromString(text);
        changeSet.Add(EMCK_group_color, GetId());
        bChanged = true;
    }

    if (JsonHasMember(value, "collapsed_on_bus")) {
        const JsonValue& flags = JsonFindMember(value, "collapsed_on_bus");
        if (flags.IsArray()) {
            bool bCollapsedChanged = false;
            const rapidjson::SizeType count = flags.Size();
            for (rapidjson::SizeType i = 0; i < count && i < static_cast<rapidjson::SizeType>(kBusCount); ++i) {
                const bool bCollapsed = JsonToBool(flags[i]);
                if (bCollapsed != m_collapsedOnBus[i]) {
                    m_collapsedOnBus[i] = bCollapsed;
                    bCollapsedChanged = true;
                }
            }
            if (bCollapsedChanged) {
                changeSet.Add(EMCK_group_collapsed, GetId());
                bChanged = true;
            }
        }
    }
    return bChanged;
}

} // namespace oem_ui_process::music_engine
