#pragma once

// What main reads before the window exists: the command line, made of pairs
// after the program's name ("-bonjour_device_name NAME" the only option),
// and the screen's resolution.

#include <QString>

class QuarnaCommandLine {
public:
    // False when the arguments after the program's name do not form pairs
    // (an even argc). Otherwise the device name of the last
    // "-bonjour_device_name" option, or empty (local mode). Any other
    // argument is skipped by itself; the last argument is never examined on
    // its own.
    static bool ReadDeviceName(int argc, const char* const* argv, QString& qsDeviceName);

    // On a desktop of exactly 192 logical dots per inch sets QT_SCALE_FACTOR
    // to "1.1"; true when it did.
    static bool ApplyScaleFactor(int iLogicalDpiX);
};
