#include "mixer/CStrip.h"

#include "mixer/CGroup.h"
#include "mixer/CInput.h"
#include "mixer/CSends.h"

namespace oem_ui_process::music_engine {

CStrip::CStrip(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::int32_t type,
               std::shared_ptr<CInput> input)
    : CMixerElement(std::move(path), id, std::move(mixer)), m_type(type), m_ptrInput(std::move(input))
{
}

CStrip::~CStrip() = default;

void CStrip::Complete() {}

void CStrip::Detach() {}

void CStrip::ToJson(bool /*bStorage*/, JsonValue& /*object*/, MemoryPoolAllocator& /*allocator*/) const {}

void CStrip::UpdateByPath(bool /*bStorage*/, std::string_view /*path*/, const JsonValue& /*value*/,
                          const SharedJsonDocument& /*publishList*/, CChangeSet& /*changeSet*/)
{
}

void CStrip::CueFlagsToJson(JsonValue& /*object*/, MemoryPoolAllocator& /*allocator*/) const {}

void CStrip::SelfCueFlagsToJson(JsonValue& /*object*/, MemoryPoolAllocator& /*allocator*/) const {}

void CStrip::SetEnabled(bool bEnabled, bool /*bRebuild*/, bool /*bWriteMatrix*/)
{
    m_bEnabled = bEnabled;
}

void CStrip::SetDefaultName(const std::string& name)
{
    m_defaultName = name;
    m_name = name;
}

CColor CStrip::GetColor() const
{
    return m_color;
}

std::shared_ptr<CStrip> CStrip::GetLinkedStrip() const
{
    return {};
}

void CStrip::ResetProcessing() {}

} // namespace oem_ui_process::music_engine
