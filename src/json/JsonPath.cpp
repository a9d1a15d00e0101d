#include "json/JsonPath.h"

#include "json/HexDigitValue.h"
#include "json/JsonValueAccess.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

// Lookups run for every watched path on every change on every screen, so the
// walk reads the values' data directly instead of through the library's
// accessors, each of which would test its assertion again.

namespace {

namespace access = json_value_access;

constexpr std::string_view kIdName = "id";

constexpr std::array<bool, 256> kSeparators = [] {
    std::array<bool, 256> table{};
    for (const char c : std::string_view("@?()=.[]"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

bool IsSeparator(char c)
{
    return kSeparators[static_cast<unsigned char>(c)];
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The first separator from `position` on, or `end`. Four characters per
// bounds test: every lookup splits its whole path anew.
const char* TokenEnd(const char* position, const char* end)
{
    for (; end - position >= 4; position += 4) {
        if (IsSeparator(position[0]))
            return position;
        if (IsSeparator(position[1]))
            return position + 1;
        if (IsSeparator(position[2]))
            return position + 2;
        if (IsSeparator(position[3]))
            return position + 3;
    }
    while (position != end && !IsSeparator(*position))
        ++position;
    return position;
}

// The next token between separators from `cursor` on; false at the end.
bool NextToken(const char*& cursor, const char* end, std::string_view& token)
{
    const char* start = cursor;
    while (start != end && IsSeparator(*start))
        ++start;
    cursor = TokenEnd(start, end);
    token = std::string_view(start, static_cast<std::size_t>(cursor - start));
    return cursor != start;
}

bool IsUsable(const JsonValue* value)
{
    return value != nullptr && !value->IsNull();
}

// The text of a string value.
std::string_view StringBytes(const JsonValue& string)
{
    const auto& data = access::Data(string);
    if (data.f.flags & access::kInlineStrFlag)
        return std::string_view(data.ss.str, data.ss.GetLength());
    return std::string_view(RAPIDJSON_GETPOINTER(const char, data.s.str), data.s.length);
}

// Member names are short: word compares and a byte loop cost less than a
// call to memcmp.
bool SameBytes(const char* a, const char* b, std::size_t size)
{
    for (; size >= 8; size -= 8, a += 8, b += 8) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a, sizeof x);
        std::memcpy(&y, b, sizeof y);
        if (x != y)
            return false;
    }
    for (; size > 0; --size, ++a, ++b) {
        if (*a != *b)
            return false;
    }
    return true;
}

bool NameEquals(const JsonValue& name, std::string_view text)
{
    const std::string_view bytes = StringBytes(name);
    return bytes.size() == text.size() && SameBytes(bytes.data(), text.data(), text.size());
}

const JsonMember* MembersBegin(const JsonValue& object)
{
    return RAPIDJSON_GETPOINTER(const JsonMember, access::Data(object).o.members);
}

const JsonMember* MembersEnd(const JsonValue& object)
{
    return MembersBegin(object) + access::Data(object).o.size;
}

const JsonValue* FindMemberValue(const JsonValue& object, std::string_view name)
{
    const JsonMember* const end = MembersEnd(object);
    for (const JsonMember* member = MembersBegin(object); member != end; ++member) {
        if (NameEquals(member->name, name))
            return &member->value;
    }
    return nullptr;
}

// True for a name "id" stored in place, the way the parser stores it: the
// characters in one compare, the length byte and the flags in another.
bool IsInlineIdName(const JsonValue& name)
{
    // The in-place text keeps its length as "MaxSize - length" in byte
    // LenPos, directly before the two flag bytes at the value's end.
    using ShortString = std::remove_cv_t<std::remove_reference_t<decltype(access::Data(name).ss)>>;
    static_assert(ShortString::LenPos == 13, "unexpected in-place string layout");
    constexpr std::uint64_t kTailMask = 0xFFFFFF0000000000u;
    constexpr std::uint64_t kIdTail = std::uint64_t{access::kShortStringFlags} << 48
                                    | std::uint64_t{ShortString::MaxSize - kIdName.size()} << 40;
    const char* const bytes = reinterpret_cast<const char*>(&access::Data(name));
    std::uint16_t head = 0;
    std::uint16_t id = 0;
    std::memcpy(&head, bytes, sizeof head);
    std::memcpy(&id, kIdName.data(), sizeof id);
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + 8, sizeof tail);
    return head == id && (tail & kTailMask) == kIdTail;
}

bool IsIdName(const JsonValue& name)
{
    return StringBytes(name) == kIdName;
}

// The value of the first "id" member among the members: only the first
// counts, as in every member lookup.
[[gnu::noinline]] const JsonValue* FindIdValue(const JsonMember* member, const JsonMember* end)
{
    for (; member != end; ++member) {
        if (IsIdName(member->name))
            return &member->value;
    }
    return nullptr;
}

[[gnu::cold, gnu::noinline]] void ReportNotAnObject()
{
    std::printf("not an object [%s]\n", "id");
}

// The first element whose "id" member satisfies `matches`. The engine's
// collections hold up to a few hundred elements that a filter scans on every
// lookup, so the loop is laid out for the engine's case: objects that begin
// with their "id".
template <typename Matches>
const JsonValue* FindElementById(const JsonValue& array, Matches matches)
{
    const auto& data = access::Data(array);
    const JsonValue* element = RAPIDJSON_GETPOINTER(const JsonValue, data.a.elements);
    const JsonValue* const end = element + data.a.size;
    for (; element != end; ++element) {
        if (__builtin_expect(!element->IsObject(), 0)) {
            ReportNotAnObject();
            continue;
        }
        const auto& object = access::Data(*element);
        const JsonMember* const first = RAPIDJSON_GETPOINTER(const JsonMember, object.o.members);
        const JsonValue* id = nullptr;
        if (__builtin_expect(object.o.size != 0 && IsInlineIdName(first->name), 1))
            id = &first->value;
        else
            id = FindIdValue(first, first + object.o.size);
        if (id != nullptr && matches(*id))
            return element;
    }
    return nullptr;
}

// FindElementById for a whole-number id, the filter of nearly every path.
// Kept out of line so that the scan has the registers to itself.
[[gnu::noinline]] const JsonValue* FindElementByIntId(const JsonValue& array, int wanted)
{
    return FindElementById(array,
                           [wanted](const JsonValue& id) { return id.IsInt() && access::Data(id).n.i.i == wanted; });
}

// Nearly every number in a path is a short decimal without a leading zero
// (which would make it octal); everything else takes the general parse.
bool ParsePathNumber(std::string_view token, int& out)
{
    // Nine digits always fit a signed 32-bit value.
    if (token.size() <= 9 && token.front() >= '0' && token.front() <= '9' && (token.front() != '0' || token.size() == 1)) {
        int value = 0;
        for (const char c : token) {
            const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
            if (digit > 9)
                return PathParseInt32(token, out);
            value = value * 10 + static_cast<int>(digit);
        }
        out = value;
        return true;
    }
    return PathParseInt32(token, out);
}

// The first element of the array whose "id" matches the filter token.
const JsonValue* ApplyFilter(const JsonValue& current, std::string_view token)
{
    if (token.front() == '"' || token.front() == '\'') {
        // The last character is dropped without looking at it: paths are
        // built by concatenation and always close their quote.
        const std::string_view text = token.size() > 2 ? token.substr(1, token.size() - 2) : std::string_view();
        if (!current.IsArray())
            return nullptr;
        return FindElementById(current, [text](const JsonValue& id) { return id.IsString() && NameEquals(id, text); });
    }
    int number = 0;
    if (!ParsePathNumber(token, number) || !current.IsArray())
        return nullptr;
    return FindElementByIntId(current, number);
}

const JsonValue* Step(const JsonValue& current, std::string_view token)
{
    if (current.IsObject()) {
        if (const JsonValue* value = FindMemberValue(current, token))
            return value;
    }
    if (current.IsArray()) {
        int index = 0;
        const auto& data = access::Data(current);
        if (ParsePathNumber(token, index) && index >= 0 && static_cast<unsigned>(index) < data.a.size)
            return RAPIDJSON_GETPOINTER(const JsonValue, data.a.elements) + index;
    }
    return nullptr;
}

} // namespace

bool PathParseInt32(std::string_view text, int& out)
{
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned base = 10;
    if (i + 2 < size && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')
        && HexDigitValue(text[i + 2]) >= 0) {
        base = 16;
        i += 2;
    } else if (i < size && text[i] == '0') {
        base = 8;
    }
    // Accumulating stops at the first step past the limit, so the digits of
    // any length are read without overflowing.
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 31;
    std::uint64_t magnitude = 0;
    bool tooLarge = false;
    const std::size_t firstDigit = i;
    for (; i < size; ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0 || digit >= static_cast<int>(base))
            break;
        if (!tooLarge) {
            magnitude = magnitude * base + static_cast<unsigned>(digit);
            tooLarge = magnitude > kLimit;
        }
    }
    if (i == firstDigit || i != size || tooLarge)
        return false;
    if (negative) {
        out = static_cast<int>(-static_cast<std::int64_t>(magnitude));
        return true;
    }
    if (magnitude == kLimit)
        return false;
    out = static_cast<int>(magnitude);
    return true;
}

const JsonValue* JsonPathFind(std::string_view prefix, const JsonValue* value, std::string_view wanted)
{
    if (wanted.size() < prefix.size() || wanted.compare(0, prefix.size(), prefix) != 0)
        return nullptr;
    const JsonValue* current = value;
    bool filterPending = false;
    bool skipNext = false;
    const char* cursor = wanted.data() + prefix.size();
    const char* const end = wanted.data() + wanted.size();
    std::string_view token;
    while (IsUsable(current) && NextToken(cursor, end, token)) {
        if (filterPending) {
            filterPending = false;
            skipNext = true;
            current = ApplyFilter(*current, token);
        } else if (skipNext) {
            // The "[0]" after a filter: its number is never read.
            skipNext = false;
        } else if (token == kIdName) {
            filterPending = true;
        } else {
            current = Step(*current, token);
        }
    }
    return IsUsable(current) ? current : nullptr;
}

JsonValue* JsonPathFind(std::string_view prefix, JsonValue* value, std::string_view wanted)
{
    return const_cast<JsonValue*>(JsonPathFind(prefix, static_cast<const JsonValue*>(value), wanted));
}

bool PathStartsWith(std::string_view path, std::string_view prefix, std::string_view& rest)
{
    if (path.size() < prefix.size() || path.compare(0, prefix.size(), prefix) != 0)
        return false;
    rest = PathRemainder(prefix, path);
    return true;
}

std::string_view PathRemainder(std::string_view prefix, std::string_view path)
{
    if (path.size() < prefix.size())
        return {};
    std::string_view rest = path.substr(prefix.size());
    if (!rest.empty() && rest.front() == '.')
        rest.remove_prefix(1);
    return rest;
}
