#pragma once

// The rotary-encoder overlay as the engine sees it. The overlay lives in the
// widget library, above the engine; it takes the configurations that reach
// "<engine root>.rotary_button", writes its state back in the same form, and
// reports every change through its notifier, on the main thread.

#include "json/MemoryPoolAllocator.h"

#include <string>

namespace oem_ui_process::music_engine {

class CRotaryOverlayNotifier;

class IRotaryOverlay {
public:
    virtual ~IRotaryOverlay() = default;

    // Applies a configuration; strSubPath is the path below "rotary_button"
    // (only the whole node, an empty sub-path, is read). True when something
    // changed; the notifier has then signalled.
    virtual bool Configure(bool bStorage, const std::string& strSubPath, const JsonValue& value) = 0;
    // Makes the value an object {"mode", "control"}.
    virtual void ToJson(bool bStorage, JsonValue& value, MemoryPoolAllocator& allocator) = 0;
    // Lives as long as the overlay.
    virtual CRotaryOverlayNotifier& GetRotaryNotifier() = 0;
};

} // namespace oem_ui_process::music_engine
