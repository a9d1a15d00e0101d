#pragma once

// JSON paths: the one addressing scheme of the program's documents.
//
//   $._oem_ui_process_engine.music.mixer.strips[?(@.id==7)][0].sends[?(@.id==2)][0].gain
//
// Member steps follow a ".", array indexes stand in brackets, and
// "[?(@.id==" value ")][0]" picks the first array element whose "id" member
// equals the value: an integer (decimal, 0x hexadecimal, leading-zero octal,
// optional sign) or a text in single or double quotes. The characters
// "@?()=.[]" only separate; a member whose name holds one of them cannot be
// addressed, and neither can a member named "id", because that token always
// opens a filter.
//
// A lookup never creates, changes or reorders anything, allocates nothing and
// throws nothing: whatever cannot be found, including a JSON null anywhere on
// the way, is absent (nullptr). Numbers that do not fit a signed 32-bit
// integer name no element.

#include "json/MemoryPoolAllocator.h"

#include <string_view>

// The value at `wanted`, walked from `value`, which stands at `prefix`.
//
// Plain lookup: prefix "$", the document's root, an absolute path.
// Change filtering: the change's "path" as prefix, its "value" as value and a
// watched path as wanted; the result is the part of the change at the watched
// path, or absent when the change does not cover it.
//
// `wanted` must begin with the bytes of `prefix`; there is no boundary test,
// so a prefix ending inside a member name continues with the rest of that
// name. A filter value that is not a whole number, a filter over anything but
// an array, or a filter that matches nothing gives absent. Array elements
// that a filter meets and that are not objects are passed over; a lookup
// that passed over any prints one line on standard output, "not an object
// [id]" for one element, with the number of elements appended for more.
const JsonValue* JsonPathFind(std::string_view prefix, const JsonValue* value, std::string_view wanted);
JsonValue* JsonPathFind(std::string_view prefix, JsonValue* value, std::string_view wanted);
// The same, with `levels` set to how many levels the walk went down from
// `value` (a member step, an index or a filter with its "[0]" each count
// one): the depth of what was found below `value`.
const JsonValue* JsonPathFind(std::string_view prefix, const JsonValue* value, std::string_view wanted,
                              unsigned& levels);
JsonValue* JsonPathFind(std::string_view prefix, JsonValue* value, std::string_view wanted, unsigned& levels);

// True when `path` begins with the bytes of `prefix`; `rest` is then the path
// after the prefix, without the "." that directly follows it. False leaves
// `rest` untouched.
bool PathStartsWith(std::string_view path, std::string_view prefix, std::string_view& rest);

// The path after as many bytes as the prefix has, without a "." that directly
// follows; it does not compare. A path shorter than the prefix gives the
// empty text.
std::string_view PathRemainder(std::string_view prefix, std::string_view path);

// A base-0 integer parse of the whole text into a signed 32-bit value:
// leading blanks, an optional sign, then decimal, 0x hexadecimal or
// leading-zero octal digits. False when no digit is read, when any character
// is left over, or when the value does not fit; `out` is then untouched.
bool PathParseInt32(std::string_view text, int& out);
