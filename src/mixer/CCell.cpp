#include "mixer/CCell.h"

namespace oem_ui_process::music_engine {

CCell::CCell()
    : m_gain(0.0f)
{
}

CCell::~CCell() = default;

} // namespace oem_ui_process::music_engine
