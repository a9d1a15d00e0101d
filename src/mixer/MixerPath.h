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

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace oem_ui_process::music_engine {

struct SMixerPathMatch {
    bool found = false;
    std::size_t position = 0;  // where the prefix begins
    std::size_t length = 0;    // of prefix, digits and suffix
    std::string_view digits;
};

SMixerPathMatch MixerPathSearch(std::string_view path, std::string_view prefix, std::string_view suffix);

// Decimal digits only, into a non-negative signed 32-bit value; false when
// the text is empty, holds anything but digits, or does not fit.
bool MixerPathParseNumber(std::string_view digits, std::int32_t& out);

// The id filter's opening and closing texts.
constexpr std::string_view kIdFilterOpen = "[?(@.id==";
constexpr std::string_view kIdFilterClose = ")][0]";

// collection path + "[?(@.id==" + id in decimal + ")][0]".
std::string MixerElementPath(std::string_view collectionPath, std::int32_t id);

} // namespace oem_ui_process::music_engine
