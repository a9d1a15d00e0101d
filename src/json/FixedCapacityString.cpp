#include "json/FixedCapacityString.h"

#include "json/JsonValueAccess.h"
#include "json/MemoryPoolAllocator.h"

#include <cstring>

namespace {

using namespace json_value_access;

char* StringPointer(const JsonValue& value)
{
    return const_cast<char*>(RAPIDJSON_GETPOINTER(const char, Data(value).s.str));
}

} // namespace

namespace fixed_capacity_string {

bool IsFixedCapacity(const JsonValue& value)
{
    const std::uint16_t flags = Data(value).f.flags;
    return flags == kCopyStringFlags || flags == (kCopyStringFlags | kCapacityMark) || flags == kShortStringFlags;
}

SizeType Capacity(const JsonValue& value)
{
    const auto& data = Data(value);
    switch (data.f.flags) {
    case kShortStringFlags:
        return kInlineCapacity;
    case kCopyStringFlags:
        return data.s.length + 1;
    case kCopyStringFlags | kCapacityMark:
        return data.s.hashcode;
    default:
        return 0;
    }
}

char* HeapBuffer(JsonValue& value)
{
    const std::uint16_t flags = Data(value).f.flags;
    if (flags == kCopyStringFlags || flags == (kCopyStringFlags | kCapacityMark))
        return StringPointer(value);
    return nullptr;
}

void WriteInPlace(JsonValue& value, const char* text, SizeType length)
{
    auto& data = Data(value);
    if (data.f.flags == kShortStringFlags) {
        std::memmove(data.ss.str, text, length);
        data.ss.str[length] = '\0';
        data.ss.SetLength(length);
        return;
    }
    if (data.f.flags == kCopyStringFlags) {
        // First rewrite of a library-made copy: record the capacity it has.
        data.s.hashcode = data.s.length + 1;
        data.f.flags = kCopyStringFlags | kCapacityMark;
    }
    char* buffer = StringPointer(value);
    std::memmove(buffer, text, length);
    buffer[length] = '\0';
    data.s.length = length;
}

void Adopt(JsonValue& value, char* buffer, SizeType capacity, const char* text, SizeType length)
{
    std::memmove(buffer, text, length);
    buffer[length] = '\0';
    auto& data = Data(value);
    data.s.length = length;
    data.s.hashcode = capacity;
    RAPIDJSON_SETPOINTER(const char, data.s.str, buffer);
    data.f.flags = kCopyStringFlags | kCapacityMark;
}

bool FixedCapacityLayoutIsSound()
{
    MemoryPoolAllocator allocator;
    JsonValue shortCopy("short", allocator);
    JsonValue longCopy("a text longer than fourteen bytes", allocator);
    JsonValue constant(rapidjson::StringRef("constant text"));
    if (Data(shortCopy).f.flags != kShortStringFlags || Data(longCopy).f.flags != kCopyStringFlags ||
        Data(constant).f.flags != kConstStringFlags)
        return false;
    if (shortCopy.GetStringLength() != 5 || longCopy.GetStringLength() != 33)
        return false;

    // A marked string must still read as an ordinary string to the library.
    char* buffer = static_cast<char*>(allocator.Malloc(40));
    Adopt(longCopy, buffer, 40, "marked", 6);
    return longCopy.IsString() && longCopy.GetStringLength() == 6 &&
           std::strcmp(longCopy.GetString(), "marked") == 0 && Capacity(longCopy) == 40 &&
           longCopy == JsonValue(rapidjson::StringRef("marked"));
}

} // namespace fixed_capacity_string
