#include "mixer/CBusEQ.h"

namespace oem_ui_process::music_engine {

CBusEQ::CBusEQ(std::string path, std::int32_t id, bool bEnabled, bool bRemote, const std::shared_ptr<CBus>& bus)
    : CBusDspSection(std::move(path), id, bEnabled, bRemote, bus)
{
}

CBusEQ::~CBusEQ() = default;

} // namespace oem_ui_process::music_engine
