#pragma once

// One menu entry that a node of the action catalogue yields: a node with a
// "name" yields one, a node with a "name_path" one per element of an array
// of the engine tree.

#include <cstdint>
#include <string>
#include <vector>

namespace Navigator::SettingsRows {

struct CActionDescriptor {
    std::string name;
    // "[?(@.id==" id ")][0]" for an entry made from an array element that
    // has an "id"; it replaces the first "[]" of the node's paths.
    std::string idFilter;
    std::string assignPath;
    std::string comparePath;
    // The action option codes offered for this entry; empty: all of them.
    std::vector<std::uint8_t> options;
};

} // namespace Navigator::SettingsRows
