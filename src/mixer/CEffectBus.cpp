#include "mixer/CEffectBus.h"

namespace oem_ui_process::music_engine {

namespace {

CColor EffectColor(std::int32_t numberByType)
{
    CColor color;
    color.FromString(numberByType == 0 ? "#5a61f2" : "#ffc90e");
    return color;
}

} // namespace

CEffectBus::CEffectBus(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::int32_t pathIndex,
                       std::int32_t numberByType, std::int32_t matrixColumn, std::int32_t leftReturnInputId,
                       std::int32_t rightReturnInputId)
    : CBus(std::move(path), id, std::move(mixer), pathIndex, numberByType, matrixColumn, leftReturnInputId,
           rightReturnInputId, numberByType == 0 ? "REVERB" : "DYNAMICS", EffectColor(numberByType), 0.0f, 0)
{
}

CEffectBus::~CEffectBus() = default;

std::int32_t CEffectBus::GetType() const
{
    return EBT_effect;
}

} // namespace oem_ui_process::music_engine
