#include "mixer/CBusSection.h"

#include "mixer/CBus.h"

namespace oem_ui_process::music_engine {

namespace {

std::weak_ptr<CMixer> MixerOf(const std::shared_ptr<CBus>& bus)
{
    if (!bus)
        return {};
    return bus->GetMixer();
}

} // namespace

CBusSection::CBusSection(std::string path, std::int32_t id, bool bEnabled, const std::shared_ptr<CBus>& bus)
    : m_bEnabled(bEnabled), m_path(std::move(path)), m_id(id), m_bus(bus), m_mixer(MixerOf(bus))
{
}

CBusSection::~CBusSection() = default;

std::string CBusSection::ChangedPath(std::string_view relativePath) const
{
    std::string path = m_path;
    if (!relativePath.empty()) {
        path += '.';
        path += relativePath;
    }
    return path;
}

} // namespace oem_ui_process::music_engine
