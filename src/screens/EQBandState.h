#pragma once

// One band of the EQ screen as the engine tree holds it in "eq_bands", with
// the flag that asks for its curve to be drawn anew.

#include "json/RapidJson.h"

namespace Navigator {

enum EEQBandType : int {
    kEqLowCut = 0,
    kEqLowShelf = 1,
    kEqPeak = 2,
    kEqHighShelf = 3,
    kEqHighCut = 4,
};

struct EQBandState {
    float gain = 0.0f; // dB
    float freq = 1000.0f; // Hz
    float Q = 10.0f;
    int type = kEqLowCut;
    bool bypass = false;
    // The band belongs to the system and is not edited here.
    bool reserved = false;
    bool dirty = true;

    // Takes every member the object holds ("gain", "freq", "Q" as any number,
    // held to the float range with NaN read as 0; "type" int, "bypass" and
    // "reserved" bool); a value that differs sets the dirty flag. On a value
    // that is not an object each member's lookup reports it on the console
    // and the band stays as it was.
    void ReadJson(const JsonValue& band);

    // The label of a type on the screen; "???" outside 0..4.
    static const char* TypeLabel(int iType);
};

} // namespace Navigator
