#pragma once

// The rotary configuration documents that screens and the engine send to the
// encoder overlay at "<engine root>.rotary_button":
//   {"mode": m, "control": {<set>: {"value_settings": {...}, "display": {...},
//                                    "values": [...]}}}
// The set is "main" for mode 1 and "alternate" for modes 2 to 6.

#include "engine/CControlValueInfo.h"

#include "json/RapidJson.h"

#include <string>
#include <vector>

namespace Navigator {

// The encoder's modes as the documents carry them.
enum RotaryMode : int {
    kRotaryNone = 0,
    kRotaryMain = 1,
    kRotaryAlternate = 2,
    kRotaryAlternateTimeout = 3,
    kRotaryKeyNavigation = 4,
    kRotaryAlternateSticky = 5,
    kRotaryRelease = 6,
};

class CRotaryConfig {
public:
    // Where the configuration lives in the engine tree.
    static constexpr const char* kRotaryPath = "$._oem_ui_process_engine.rotary_button";
    // The overlay holds eight values per set; the documents always carry
    // eight elements so that a shorter set empties the rest.
    static constexpr std::size_t kMaxValues = 8;
    // The overlay argument of MakeConfig: leave the overlay flag out, or
    // write it as true or false.
    static constexpr int kOverlayUnchanged = 0;
    static constexpr int kOverlayOn = 1;
    static constexpr int kOverlayOff = 2;

    // A configuration of one set with the values in order, filled up to
    // eight with {"path": ""}. More than eight values: traced at level 3,
    // no document. Empty also when no document could be made.
    static SharedJsonDocument MakeConfig(int iMode, int iValueType, const std::vector<CControlValueInfo>& values,
                                         int iOverlay, const std::string& strTitle, int iDivider,
                                         const std::string& strFormater);
    // {"mode": mode}.
    static SharedJsonDocument MakeModeConfig(int iMode);
    // {"control": {"main": {"display": {"overlay": bOverlay}}}}.
    static SharedJsonDocument MakeOverlayConfig(bool bOverlay);

    // The set a mode names: "main", "alternate", or "" for the others.
    static const char* SetNameOfMode(int iMode);

    // Whether a change notification {"path", "value"} carries the rotary
    // configuration; when it does (true), bControlled tells whether the set
    // of its mode holds a value at that path with that member name. Mode 0
    // controls nothing; a mode without a set, or a set without "values",
    // answers false.
    static bool IsControlled(const JsonValue& change, const std::string& strPath, const std::string& strName,
                             bool& bControlled);
};

} // namespace Navigator
