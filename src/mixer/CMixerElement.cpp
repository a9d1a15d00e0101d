#include "mixer/CMixerElement.h"

namespace oem_ui_process::music_engine {

CMixerElement::CMixerElement(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer)
    : m_path(std::move(path)), m_id(id), m_mixer(std::move(mixer))
{
}

CMixerElement::~CMixerElement() = default;

void CMixerElement::Complete()
{
}

void CMixerElement::Detach()
{
}

} // namespace oem_ui_process::music_engine
