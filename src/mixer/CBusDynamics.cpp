#include "mixer/CBusDynamics.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

CBusDynamics::CBusDynamics(std::string path, std::int32_t id, bool bEnabled, bool bRemote,
                           const std::shared_ptr<CBus>& bus)
    : CBusDspSection(std::move(path), id, bEnabled, bRemote, bus)
{
}

CBusDynamics::~CBusDynamics() = default;

void CBusDynamics::KindMembersToJson(JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddIntMember(object, "dynamics_sidechain", m_sidechain, allocator);
}

bool CBusDynamics::UpdateKindMembers(const JsonValue& value)
{
    if (!UpdateNumber(value, "dynamics_sidechain", m_sidechain))
        return false;
    SendToDevice(-1);
    return true;
}

} // namespace oem_ui_process::music_engine
