#include "mixer/CInsertBus.h"

namespace oem_ui_process::music_engine {

CInsertBus::CInsertBus(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::int32_t pathIndex,
                       std::int32_t numberByType, std::int32_t matrixColumn, std::int32_t leftReturnInputId,
                       std::int32_t rightReturnInputId)
    : CBus(std::move(path), id, std::move(mixer), pathIndex, numberByType, matrixColumn, leftReturnInputId,
           rightReturnInputId, NumberedName("SEND", numberByType), CColor(), 0.0f, 0)
{
}

CInsertBus::~CInsertBus() = default;

std::int32_t CInsertBus::GetType() const
{
    return EBT_insert;
}

} // namespace oem_ui_process::music_engine
