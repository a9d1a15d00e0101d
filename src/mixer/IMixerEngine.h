#pragma once

// What the mixer needs of the music engine that owns it. The engine
// implements this; the mixer model knows the engine only through it, so the
// model builds, runs and is tested without the engine.

#include "json/RapidJson.h"

#include <string>

namespace oem_ui_process::music_engine {

class IMixerEngine {
public:
    virtual ~IMixerEngine();

    // Hands one change, {"path": path, "value": a copy of value}, to the
    // device: the mixer writes the device's DSP modules and audio paths only
    // through this. Without a device the change goes nowhere.
    virtual void SetOnDevice(const std::string& path, const JsonValue& value) = 0;

    // Publishes an array of change documents on a channel of the device
    // link ("/ravenna/settings" for the screens); the mixer publishes this
    // way only what it learns from the device itself, outside any change
    // that the dispatcher publishes.
    virtual void Publish(const std::string& channel, const JsonValue& changes) = 0;

    // The root of the engine's tree, "$._oem_ui_process_engine".
    virtual const std::string& GetEngineRootPath() const = 0;

    // Whether OSC output is on; the mixer forms its messages only then.
    virtual bool IsOSCOutputEnabled() const = 0;
    // Hands one OSC message in text form (the address, then the arguments,
    // each after a blank) to the engine's OSC sender.
    virtual void SendOSCText(const std::string& text) = 0;

    // The bus that the monitor screen shows, which OSC messages without a
    // send number address.
    virtual int GetShownBusId() const = 0;

protected:
    IMixerEngine() = default;
    IMixerEngine(const IMixerEngine&) = default;
    IMixerEngine& operator=(const IMixerEngine&) = default;
};

} // namespace oem_ui_process::music_engine
