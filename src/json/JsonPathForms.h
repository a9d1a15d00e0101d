#pragma once

// The numbered path forms by which changes reach the elements of the engine's
// collections:
//
//   collection path + "[?(@.id==" id ")][0]"   an element by its id
//   "[" index "]", "actions_list[" index "]"   an element by its position
//
// A search finds the leftmost place where a prefix, one or more decimal
// digits and a suffix follow each other, anywhere in the path; callers cut
// the remainder by the matched length from the start of the path, so a path
// is only meant to begin with the form it uses. Nothing here throws: digits
// that do not fit a signed 32-bit integer give no number.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct SPathNumberMatch {
    bool found = false;
    std::size_t position = 0; // where the prefix begins
    std::size_t length = 0;   // of prefix, digits and suffix
    std::string_view digits;
};

SPathNumberMatch PathSearchNumber(std::string_view path, std::string_view prefix, std::string_view suffix);

// Decimal digits only, into a non-negative signed 32-bit value; false when
// the text is empty, holds anything but digits, or does not fit.
bool PathParseDecimal(std::string_view digits, std::int32_t& out);

// The id filter's opening and closing texts.
constexpr std::string_view kIdFilterOpen = "[?(@.id==";
constexpr std::string_view kIdFilterClose = ")][0]";

// base + "[?(@.id==" + id in decimal + ")][0]".
std::string PathWithIdFilter(std::string_view base, std::int32_t id);
