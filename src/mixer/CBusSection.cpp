#include "mixer/CBusSection.h"

#include "mixer/CBus.h"
#include "mixer/CMixer.h"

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
    : CProcessingSection(std::move(path), id, bEnabled), m_bus(bus), m_mixer(MixerOf(bus))
{
}

CBusSection::~CBusSection() = default;

void CBusSection::AllocateAndRoute(EDspUnitKind kind) const
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!mixer)
        return;
    mixer->AllocateUnits(kind, false);
    mixer->GetAudioPaths().CreateBusPaths(false);
}

bool CBusSection::UpdateEnabled(bool bStorage, const JsonValue& value, EDspUnitKind kind)
{
    if (!UpdateFlag(value, "enabled", m_bEnabled))
        return false;
    if (!bStorage) {
        ReleaseDspUnits();
        AllocateAndRoute(kind);
        SendToDevice(-1);
    }
    return true;
}

} // namespace oem_ui_process::music_engine
