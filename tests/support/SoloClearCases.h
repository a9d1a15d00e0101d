#pragma once

// The cases of SOLO CLEAR that the monitor screen and the master volume
// strip share: bus 0 shows the cue sent to the monitors first, then the
// case's bus is shown, and the button must say what a press does there.

namespace quarna_test {

struct SoloClearCase {
    int bus;
    int cue;  // bus 0's "cue_to_monitoring"; -1 for none
    bool c2m; // the press clears the cue ("C>M\nCLEAR"), else the solo
};

inline constexpr SoloClearCase kSoloClearCases[] = {{0, -1, false}, {0, 2, true}, {1, 2, true}, {2, 2, false},
                                                    {2, -1, false}, {7, 2, false}, {9, 2, false}};

} // namespace quarna_test
