#include "mixer/CSend.h"

#include "mixer/CBus.h"
#include "mixer/CStrip.h"
#include "mixer/MixerLevels.h"

#include <cmath>

namespace oem_ui_process::music_engine {

float DbToLinear(float gainDb)
{
    if (!(gainDb > kOffGainDb))
        return 0.0f;
    return std::pow(10.0f, gainDb / 20.0f);
}

CSend::CSend(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, const std::shared_ptr<CStrip>& strip,
             const std::shared_ptr<CBus>& bus)
    : CMixerElement(std::move(path), id, std::move(mixer)), m_strip(strip), m_ptrBus(bus)
{
}

CSend::~CSend() = default;

void CSend::ToJson(bool /*bStorage*/, JsonValue& /*object*/, MemoryPoolAllocator& /*allocator*/) const {}
void CSend::GainToJson(JsonValue& /*object*/, MemoryPoolAllocator& /*allocator*/, std::optional<float> /*g*/) const {}
void CSend::MuteToJson(JsonValue& /*object*/, MemoryPoolAllocator& /*allocator*/, std::optional<bool> /*g*/) const {}
void CSend::SoloToJson(JsonValue& /*object*/, MemoryPoolAllocator& /*allocator*/, std::optional<bool> /*g*/) const {}
void CSend::UpdateByPath(bool /*bStorage*/, std::string_view /*path*/, const JsonValue& /*value*/,
                         const SharedJsonDocument& /*publishList*/, CChangeSet& /*changeSet*/)
{
}
float CSend::GetGroupGain() const
{
    return kOffGainDb;
}
bool CSend::GetGroupSolo() const
{
    return false;
}
bool CSend::GetGroupMute() const
{
    return false;
}
float CSend::GetLinkGain() const
{
    return kOffGainDb;
}
bool CSend::GetLinkSolo() const
{
    return false;
}
bool CSend::GetLinkMute() const
{
    return false;
}
void CSend::SetGain(float gainDb, bool /*bUpdateMatrix*/, bool /*bWrite*/)
{
    m_gain = gainDb;
}
void CSend::SetPan(float pan, bool /*bUpdateMatrix*/, bool /*bWrite*/)
{
    m_pan = pan;
}
void CSend::SetSoloSafe(bool bSoloSafe, bool /*bUpdateMatrix*/, bool /*bWrite*/)
{
    m_bSoloSafe = bSoloSafe;
}
void CSend::SetMute(bool bMute, bool /*bUpdateMatrix*/, bool /*bWrite*/)
{
    m_bMute = bMute;
}
void CSend::SetSolo(bool bSolo, bool /*bUpdateMatrix*/, bool /*bWrite*/)
{
    m_bSolo = bSolo;
}
void CSend::SetGroupGain(float /*gainDb*/, bool /*bUpdateMatrix*/, bool /*bWrite*/) {}
void CSend::SetGroupSolo(bool /*bSolo*/, bool /*bUpdateMatrix*/, bool /*bWrite*/) {}
void CSend::SetGroupMute(bool /*bMute*/, bool /*bUpdateMatrix*/, bool /*bWrite*/) {}
void CSend::SetLinkGain(float /*gainDb*/, bool /*bUpdateMatrix*/, bool /*bWrite*/) {}
void CSend::SetLinkSolo(bool /*bSolo*/, bool /*bUpdateMatrix*/, bool /*bWrite*/) {}
void CSend::SetLinkMute(bool /*bMute*/, bool /*bUpdateMatrix*/, bool /*bWrite*/) {}
void CSend::Reset() {}
void CSend::UpdateMatrix(bool /*bBusHasSolo*/, bool /*bWrite*/) {}

} // namespace oem_ui_process::music_engine
