#pragma once

// A value that the rotary encoder drives, with its value as last known.

#include "engine/CControlValueInfo.h"

namespace Navigator {

class CControlValue : public CControlValueInfo {
public:
    CControlValue() = default;
    explicit CControlValue(const CControlValueInfo& info)
        : CControlValueInfo(info)
    {
    }

    // The descriptor's clear, and the current value back to 0.
    void Clear() override;

    // Not part of any document: read from the device or engine tree.
    double m_current = 0;
};

} // namespace Navigator
