#pragma once

#include "mixer/CDspBands.h"
#include "mixer/CEQBand.h"
#include "mixer/DspUnits.h"

namespace oem_ui_process::music_engine {

class CMixer;

// The four bands of an equaliser, input's or bus's, in the "eq_bands" member
// and as the device's EQ modules take them.
class CEQBands : public CDspBands<CEQBand, kEQBandCount> {
public:
    // Bands 0-3 at 63, 250, 1000 and 4000 Hz, gain 0 dB, Q 10, type 2.
    CEQBands();

    // Gain, frequency, Q, type and bypass of all four bands agree.
    bool HasSame(const CEQBands& other) const;

    // Writes band `band` (0-3), or all four for -1, to the unit: one
    // document per module that holds a written band, in band order; nothing
    // while the unit has no band 0. With bBandZeroModule, band 0's module is
    // written first whichever bands are.
    void SendToDevice(const CMixer& mixer, const SEQUnit& unit, int band, bool bBandZeroModule) const;

private:
    void WriteModule(const CMixer& mixer, const SEQUnit& unit, std::int32_t module, int band) const;
};

} // namespace oem_ui_process::music_engine
