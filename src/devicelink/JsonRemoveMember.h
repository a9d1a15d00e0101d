#pragma once

// Removing a member from an object that the caller knows to be one.

#include "json/MemoryPoolAllocator.h"

#include <string_view>

// Removes the first member of that name; the object's last member moves into
// its place, so member order is not kept. Answers whether a member was
// removed. A value that is not an object is left alone (false).
bool JsonRemoveMember(JsonValue& object, std::string_view name);
