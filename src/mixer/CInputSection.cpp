#include "mixer/CInputSection.h"

#include "mixer/CInput.h"
#include "mixer/CMixer.h"
#include "mixer/MixerJson.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

CInputSection::CInputSection(std::string path, std::int32_t id, bool bEnabled, bool bRemote,
                             std::weak_ptr<CInput> input)
    : CProcessingSection(std::move(path), id, bEnabled), m_bRemote(bRemote), m_input(std::move(input))
{
}

CInputSection::~CInputSection() = default;

std::shared_ptr<CMixer> CInputSection::GetMixer() const
{
    const std::shared_ptr<CInput> input = GetInput();
    return input ? input->GetMixer() : nullptr;
}

std::shared_ptr<CInput> CInputSection::GetPartnerInput() const
{
    const std::shared_ptr<CInput> input = GetInput();
    return input ? input->GetLinkedInput() : nullptr;
}

void CInputSection::FlagsToJson(JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddIntMember(object, "id", GetId(), allocator);
    JsonAddBoolMember(object, "enabled", m_bEnabled, allocator);
    JsonAddBoolMember(object, "remote", m_bRemote, allocator);
    if (GetPartnerInput())
        JsonAddBoolMember(object, "linked", m_bLinked, allocator);
}

bool CInputSection::UpdateRemote(const JsonValue& value)
{
    bool bRemote = false;
    if (!ReadBoolMember(value, "remote", bRemote) || bRemote == m_bRemote)
        return false;
    m_bRemote = bRemote;
    return true;
}

void CInputSection::AllocateAndRoute(EDspUnitKind kind) const
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!mixer)
        return;
    mixer->AllocateUnits(kind, false);
    mixer->CreateInputPaths();
    mixer->UpdateInputPaths();
}

bool CInputSection::ReadLinkedChange(const JsonValue& value, bool& bLinked) const
{
    if (!GetPartnerInput())
        return false;
    bool bRead = false;
    if (!ReadBoolMember(value, "linked", bRead) || bRead == m_bLinked)
        return false;
    bLinked = bRead;
    return true;
}

} // namespace oem_ui_process::music_engine
