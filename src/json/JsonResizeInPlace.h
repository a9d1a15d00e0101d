#pragma once

// Changing an array's length without giving its elements up.
//
// Long-lived documents (the device state cache) are updated in place by a
// pool allocator that never frees. An array that a device shortens and later
// lengthens again would otherwise leave its old elements behind as garbage
// and copy new ones: here the elements beyond the new length stay in their
// slots, marked hidden (a flag bit the library does not use), and come back
// with their content when the array grows again, so that the merge which
// follows rewrites them in place.
//
// Hidden elements live only beyond Size(), where the library never looks, so
// its type tests and iterators are unaffected.
//
// Precondition for growth: every slot between Size() and the capacity holds a
// value that was once constructed (a hidden element, a former element, or a
// null put there by JsonReserveArray). The library's own Reserve and
// PushBack leave that slack as raw memory, in which a set flag bit would be
// read from garbage; arrays that are resized here must therefore only gain
// capacity through JsonReserveArray. Arrays made by the parser, by
// JsonCopyFrom and by the library's SetArray have no slack at all.
//
// Constructing the slots where capacity is made was chosen over zero-filled
// pool chunks: the pool serves every document of the program and would clear
// every chunk for the few arrays that are ever resized here, and a zeroed
// chunk would still not cover a block grown in place from memory that an
// earlier block had used.

#include "json/MemoryPoolAllocator.h"

// Shorter: elements from `newLength` on are hidden and kept. Longer: hidden
// elements directly after the current end are revived one by one, stopping at
// the first slot that is not marked, at `newLength` or at the capacity; the
// array then holds the revived elements and no more (it never grows beyond
// what it can revive). A value that is not an array is left alone.
void JsonResizeInPlace(JsonValue& array, rapidjson::SizeType newLength);

// Raises the array's capacity to at least `capacity`, constructing every new
// slot as null so that no slot can ever look like a hidden element. A value
// that is not an array is left alone.
void JsonReserveArray(JsonValue& array, rapidjson::SizeType capacity, MemoryPoolAllocator& allocator);

// Appends `value` (moved in, leaving it null), growing the capacity by
// doubling (16 when there is none) through JsonReserveArray. The slot taken
// may have held a hidden element, whose content is abandoned.
void JsonAppendElement(JsonValue& array, JsonValue& value, MemoryPoolAllocator& allocator);

// True when the slot at `index` (between Size() and the capacity) holds a
// hidden element. For tests.
bool JsonIsHiddenElement(const JsonValue& array, rapidjson::SizeType index);
