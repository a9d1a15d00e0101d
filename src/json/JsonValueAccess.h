#pragma once

// The one door to the JSON library's private value data, for the few places
// that must keep state the library's value has no word for (string capacity,
// hidden array elements). Only .cpp files of src/json include this header.
//
// It relies on the rule that access checking does not apply to the names in
// an explicit template instantiation: the instantiation below names the
// private member, and the friend defined inside hands its pointer out. The
// layout it relies on is pinned by the static_asserts; the flag values, which
// the library keeps private, are checked at run time by the tests.

#include "json/RapidJson.h"

#include <cstdint>

static_assert(RAPIDJSON_MAJOR_VERSION == 1 && RAPIDJSON_MINOR_VERSION == 1 && RAPIDJSON_PATCH_VERSION == 0,
              "the value layout used here is that of rapidjson 1.1.0");
static_assert(RAPIDJSON_48BITPOINTER_OPTIMIZATION == 1, "flags must share the pointer word");
static_assert(sizeof(JsonValue) == 16, "unexpected value size");

namespace json_value_access {

// All of it lives in an unnamed namespace, so every file that includes this
// header instantiates its own specialisation, and each explicit instantiation
// appears exactly once in the program.
namespace {

template <typename Tag, auto Member>
struct PrivateAccess {
    friend constexpr auto AccessMember(Tag) { return Member; }
};

struct ValueDataTag {
    friend constexpr auto AccessMember(ValueDataTag);
};

template struct PrivateAccess<ValueDataTag, &JsonValue::data_>;

// The value's data union: .f.flags, .s (length, hashcode, str), .ss (inline
// text), .a (size, capacity, elements), .o (members).
inline auto& Data(JsonValue& value)
{
    return value.*AccessMember(ValueDataTag{});
}

inline const auto& Data(const JsonValue& value)
{
    return value.*AccessMember(ValueDataTag{});
}

} // namespace

// The library's flag bits (private to it).
constexpr std::uint16_t kStringFlag = 0x0400;
constexpr std::uint16_t kCopyFlag = 0x0800;
constexpr std::uint16_t kInlineStrFlag = 0x1000;
constexpr std::uint16_t kCopyStringFlags = rapidjson::kStringType | kStringFlag | kCopyFlag;
constexpr std::uint16_t kShortStringFlags = kCopyStringFlags | kInlineStrFlag;
constexpr std::uint16_t kConstStringFlags = rapidjson::kStringType | kStringFlag;

// Bits the library leaves unused, taken by the program.
constexpr std::uint16_t kCapacityMark = 0x2000; // a heap string whose capacity word is valid
constexpr std::uint16_t kHiddenMark = 0x4000;   // reserved for hidden array elements

} // namespace json_value_access
