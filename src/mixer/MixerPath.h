#pragma once

// The path forms by which changes reach the mixer's elements:
//
//   collection path + "[?(@.id==" id ")][0]"   an element by its id
//   "[" index "]"                               an element by its position
//   "collapsed_on_bus[" n "]"                   an entry of an array member
//
// A search finds the leftmost place where the prefix, one or more decimal
// digits and the suffix follow each other, anywhere in the path. Callers cut
// the remainder by the matched text's length from the start of the path
// (PathRemainder), so a path is only meant to begin with the form it uses.
// Nothing here throws: digits that do not fit a signed 32-bit integer give no
// number.

#include "json/JsonPathForms.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace oem_ui_process::music_engine {

using SMixerPathMatch = SPathNumberMatch;
using ::kIdFilterClose;
using ::kIdFilterOpen;

inline SMixerPathMatch MixerPathSearch(std::string_view path, std::string_view prefix, std::string_view suffix)
{
    return PathSearchNumber(path, prefix, suffix);
}

inline bool MixerPathParseNumber(std::string_view digits, std::int32_t& out)
{
    return PathParseDecimal(digits, out);
}

// collection path + "[?(@.id==" + id in decimal + ")][0]".
inline std::string MixerElementPath(std::string_view collectionPath, std::int32_t id)
{
    return PathWithIdFilter(collectionPath, id);
}

} // namespace oem_ui_process::music_engine
