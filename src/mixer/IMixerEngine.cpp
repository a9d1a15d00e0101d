#include "mixer/IMixerEngine.h"

namespace oem_ui_process::music_engine {

IMixerEngine::~IMixerEngine() = default;

} // namespace oem_ui_process::music_engine
