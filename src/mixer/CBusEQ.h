#pragma once

#include "mixer/CBusDspSection.h"
#include "mixer/CEQBands.h"
#include "mixer/DspUnits.h"

namespace oem_ui_process::music_engine {

// A bus's stereo four-band equaliser: each channel on an EQ unit of the
// device, one slot per band.
class CBusEQ : public CBusDspSection<SEQUnit, CEQBands, EDspUnitKind::eq> {
public:
    // Bands 0-3 at 63, 250, 1000 and 4000 Hz, gain 0 dB, Q 10, type 2; no
    // units.
    CBusEQ(std::string path, std::int32_t id, bool bEnabled, bool bRemote, const std::shared_ptr<CBus>& bus);
    ~CBusEQ() override;
};

} // namespace oem_ui_process::music_engine
