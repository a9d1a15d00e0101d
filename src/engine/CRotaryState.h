#pragma once

// The rotary encoder's mode and its two control sets, as the overlay keeps
// them and as the configuration documents at "<engine root>.rotary_button"
// carry them (see CRotaryConfig for the writers screens use).

#include "engine/CControlSet.h"

#include "json/MemoryPoolAllocator.h"

namespace Navigator {

class CRotaryState {
public:
    // Takes a configuration document {"mode", "control": {"main",
    // "alternate"}}; every member is optional. A "mode" of 6 is never kept:
    // it becomes 1 when the main set is valid, else 0. True when the mode or
    // a set changed.
    bool ReadJson(const JsonValue& document);
    // Makes the target {"mode", "control": {"main", "alternate"}}.
    void ToJson(JsonValue& target, MemoryPoolAllocator& allocator) const;

    // The main set in mode 1, the alternate set in modes 2, 3 and 5; no set
    // (nullptr) in the others.
    CControlSet* SetInUse();
    const CControlSet* SetInUse() const;
    // The mode that a release (mode 6) or a revert leads to.
    int MainOrNone() const;

    int m_mode = 0;
    CControlSet m_main;
    CControlSet m_alternate;
};

} // namespace Navigator
