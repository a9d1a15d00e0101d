#pragma once

// One value that the rotary encoder drives: where it lives in the device or
// engine tree, its range and how one encoder step moves it. Screens and the
// engine build these to configure the encoder; the overlay keeps them.

#include "json/MemoryPoolAllocator.h"

#include <string>

namespace Navigator {

class CControlValueInfo {
public:
    CControlValueInfo() = default;
    // A path ending in "!" marks an object whose "!others" member stands for
    // every member it does not list.
    CControlValueInfo(std::string strPath, std::string strName, double min, double max, double step,
                      double defaultValue, double off, bool bDefaultDeadZone, double multiplier);
    CControlValueInfo(const CControlValueInfo&) = default;
    CControlValueInfo& operator=(const CControlValueInfo&) = default;
    virtual ~CControlValueInfo() = default;

    // Range, step, default, off, path and name emptied; the others flag, the
    // dead zone and the multiplier stay.
    virtual void Clear();

    // The others flag as the path's last character gives it.
    static bool PathMarksOthers(const std::string& strPath);

    // Appends the value document {"path", "name", "min", "max", "step",
    // "default", "off", "default_dead_zone", "multiplier"} to an array.
    void AppendJson(JsonValue& values, MemoryPoolAllocator& allocator) const;
    // Takes every member that the value document holds; absent members keep
    // their fields. True when a field changed.
    bool ReadJson(const JsonValue& document);

    std::string m_strPath;
    bool m_bOthers = false;
    std::string m_strName;
    double m_min = 0;
    double m_max = 0;
    double m_step = 1;
    double m_default = 0;
    double m_off = 0;
    bool m_bDefaultDeadZone = false;
    double m_multiplier = 1;
};

} // namespace Navigator
