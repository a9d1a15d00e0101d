#pragma once

#include "mixer/CDspBands.h"
#include "mixer/CDynamicsBand.h"
#include "mixer/DspUnits.h"

namespace oem_ui_process::music_engine {

class CMixer;

// The gate, expander, compressor and limiter (bands 0-3) of a dynamics
// section, input's or bus's, in the "dynamics_bands" member and as the
// device's dynamics module takes them.
class CDynamicsBands : public CDspBands<CDynamicsBand, kDynamicsBandCount> {
public:
    // Gate -144 dB ratio 32, expander -60 dB ratio 1, compressor -20 dB
    // ratio 1, limiter 0 dB ratio 0, each attack 2 and release 200.
    CDynamicsBands();

    // Writes band `band` (0-3), or all four for -1, to the unit's slot;
    // nothing while the unit is not set.
    void SendToDevice(const CMixer& mixer, const SDynamicsUnit& unit, int band) const;
};

} // namespace oem_ui_process::music_engine
