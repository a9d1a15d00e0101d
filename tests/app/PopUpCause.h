#pragma once

// The ways a screen goes while something it opened is up: the home key, the
// settings look (the home key held), a new engine state that builds the
// screens again, and the device lost.

#include <ostream>

namespace quarna_test {

enum class Cause { HomeKey, SettingsLook, EngineStateReplaced, DeviceLost };

inline const char* CauseName(Cause cause)
{
    switch (cause) {
    case Cause::HomeKey:
        return "HomeKey";
    case Cause::SettingsLook:
        return "SettingsLook";
    case Cause::EngineStateReplaced:
        return "EngineStateReplaced";
    case Cause::DeviceLost:
        return "DeviceLost";
    }
    return "";
}

inline void PrintTo(Cause cause, std::ostream* pOut)
{
    *pOut << CauseName(cause);
}

} // namespace quarna_test
