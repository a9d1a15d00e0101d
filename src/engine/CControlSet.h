#pragma once

// One set of values that the rotary encoder drives together, with how the
// overlay shows them. The overlay keeps two: the main set and the alternate
// set.

#include "engine/CControlValue.h"

#include "json/MemoryPoolAllocator.h"

#include <QString>

#include <string>
#include <vector>

namespace Navigator {

class CControlSet {
public:
    // At least one value, and the first names a path and a member.
    bool IsValid() const;

    // Takes a set document {"value_settings", "values", "display"}: the
    // members present replace what differs; "values" ends at the first
    // element that is not an object with a non-empty "path". True when
    // anything changed. The current values are left alone.
    bool ReadJson(const JsonValue& document);
    // Makes the target the set document {"display", "value_settings",
    // "values"}, the values without filler.
    void ToJson(JsonValue& target, MemoryPoolAllocator& allocator) const;

    std::vector<CControlValue> m_values;
    // 0: the values are written as integers; anything else: as doubles.
    int m_type = 0;
    // Carried through the documents only.
    int m_algo = 0;
    bool m_bOverlay = false;
    QString m_qsTitle;
    // The overlay shows current / divider.
    int m_divider = 1;
    std::string m_strFormater = "%i";
};

} // namespace Navigator
