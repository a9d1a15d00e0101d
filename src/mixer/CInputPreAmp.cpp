#include "mixer/CInputPreAmp.h"

#include "mixer/MixerJson.h"

namespace oem_ui_process::music_engine {

CInputPreAmp::CInputPreAmp(std::string path, std::int32_t id, bool bEnabled, bool bRemote,
                           std::weak_ptr<CInput> input)
    : CInputSection(std::move(path), id, bEnabled, bRemote, std::move(input))
{
}

CInputPreAmp::~CInputPreAmp() = default;

void CInputPreAmp::ToJson(bool /*bStorage*/, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    FlagsToJson(object, allocator);
}

void CInputPreAmp::UpdateByPath(bool /*bStorage*/, std::string_view path, const JsonValue& value,
                                const SharedJsonDocument& publishList, CChangeSet& /*changeSet*/)
{
    if (!path.empty())
        return;
    bool bChanged = false;

    bool bEnabled = false;
    if (ReadBoolMember(value, "enabled", bEnabled) && bEnabled != m_bEnabled) {
        m_bEnabled = bEnabled;
        bChanged = true;
    }
    bChanged |= UpdateRemote(value);
    bool bLinked = false;
    if (ReadLinkedChange(value, bLinked)) {
        m_bLinked = bLinked;
        bChanged = true;
    }

    if (bChanged)
        AppendChange(publishList, GetPath(), value);
}

} // namespace oem_ui_process::music_engine
