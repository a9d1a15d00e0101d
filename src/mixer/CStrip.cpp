#include "mixer/CStrip.h"

#include "mixer/CGroup.h"
#include "mixer/CInput.h"
#include "mixer/CSends.h"

namespace oem_ui_process::music_engine {

namespace {

// Opaque black, but the playback strips' colours: DAW, then AUX.
CColor DefaultColor(std::int32_t type, std::int32_t id)
{
    CColor color;
    if (type == EST_playback) {
        if (id >= 100 && id <= 101)
            color.FromString("#64f448");
        else if (id >= 102 && id <= 112)
            color.FromString("#a5f448");
    }
    return color;
}

} // namespace

CStrip::CStrip(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::int32_t type,
               std::shared_ptr<CInput> input)
    : CMixerElement(std::move(path), id, std::move(mixer)),
      m_type(type),
      m_color(DefaultColor(type, id)),
      m_ptrInput(std::move(input))
{
}

CStrip::~CStrip()
{
    Detach();
}

void CStrip::Complete()
{
    Detach();
    if (const std::shared_ptr<CMixer> mixer = GetMixer())
        m_ptrSends = std::make_shared<CSends>(GetPath() + ".sends", mixer);
}

void CStrip::Detach()
{
    m_ptrGroup.reset();
    m_selfCue = -1;
    if (m_ptrSends) {
        m_ptrSends->Clear();
        m_ptrSends.reset();
    }
}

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
