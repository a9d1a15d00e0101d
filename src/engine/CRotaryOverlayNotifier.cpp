#include "engine/CRotaryOverlayNotifier.h"

namespace oem_ui_process::music_engine {

CRotaryOverlayNotifier::CRotaryOverlayNotifier(QObject* parent)
    : QObject(parent)
{
}

CRotaryOverlayNotifier::~CRotaryOverlayNotifier() = default;

void CRotaryOverlayNotifier::NotifyChanged(bool bStorage)
{
    emit signalRotaryChanged(bStorage);
}

} // namespace oem_ui_process::music_engine
