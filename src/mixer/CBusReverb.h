#pragma once

#include "mixer/CBusSection.h"
#include "mixer/CReverbParams.h"

#include "json/MemoryPoolAllocator.h"

#include <string_view>

namespace oem_ui_process::music_engine {

class CChangeSet;

// The reverb of the reverb bus: the parameters of the device's effect
// engine (module 11), which runs on a fixed channel and needs no unit.
class CBusReverb : public CBusSection {
public:
    // Decay 50, diffusion 80, size 50, pre-delay 20, low cut 200, high cut
    // 6000.
    CBusReverb(std::string path, std::int32_t id, bool bEnabled, const std::shared_ptr<CBus>& bus);
    ~CBusReverb() override;

    // "id", "enabled" (always true: the effect engine cannot be switched
    // off) and "reverb_params". Both forms alike.
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const override;

    // The empty path takes "enabled" (which, whatever its value, switches
    // the reverb on) and "reverb_params" from an object; the path
    // "reverb_params" takes the parameters. Changed parameters are written
    // to the effect engine, and always during a storage load so that the
    // device holds what was loaded. Publishes a change when a publish list
    // is given.
    void UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                      const SharedJsonDocument& publishList, CChangeSet& changeSet);

    // Writes the parameters to the effect engine's channel; the reverb has
    // no bands, so every band number writes them all.
    void SendToDevice(int band) const override;

    const CReverbParams& GetParams() const { return m_params; }

private:
    CReverbParams m_params;
};

} // namespace oem_ui_process::music_engine
