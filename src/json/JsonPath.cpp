#include "json/JsonPath.h"

#include "json/HexDigitValue.h"
#include "json/JsonValueAccess.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <utility>


// Lookups run for every watched path on every change on every screen, and a
// filter scans collections of a few hundred elements each time. So the walk
// splits the path in one pass, reads the values' data directly instead of
// through the library's accessors (each of which would test its assertion
// again), and decides the common layouts with whole-word compares against
// patterns prepared once per path token. Anything the patterns do not cover
// takes the general route, so they change the speed only, never a result.

namespace {

namespace access = json_value_access;

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the word patterns are laid out little-endian");

using Word = std::uint64_t;

using ValueData = std::remove_cv_t<std::remove_reference_t<decltype(access::Data(std::declval<const JsonValue&>()))>>;
using ShortString = decltype(ValueData::ss);
static_assert(offsetof(ValueData, f.flags) == 14 && offsetof(ValueData, o.members) == 8
                  && offsetof(ValueData, a.elements) == 8 && offsetof(ValueData, s.length) == 0
                  && offsetof(ValueData, o.size) == 0 && offsetof(ValueData, a.size) == 0,
              "unexpected value layout");
static_assert(ShortString::LenPos == 13 && ShortString::MaxSize == 13, "unexpected in-place string layout");
static_assert(sizeof(JsonMember) == 32 && offsetof(JsonMember, value) == 16, "unexpected member layout");

// The second word of a value holds a 48-bit pointer (or in-place text) under
// the 16 flag bits.
constexpr int kFlagsShift = 48;
constexpr Word kPointerMask = (Word{1} << kFlagsShift) - 1;
constexpr std::size_t kInPlaceMax = ShortString::MaxSize;
// An in-place text keeps its length as "MaxSize - length" in the byte just
// below the flags.
constexpr int kLengthShift = 40;
constexpr Word kTailMask = ~Word{0} << kLengthShift;

constexpr Word InPlaceTail(std::size_t length)
{
    return Word{access::kShortStringFlags} << kFlagsShift | Word{kInPlaceMax - length} << kLengthShift;
}

Word LoadWord(const void* bytes)
{
    Word word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint32_t LoadHalfWord(const void* bytes)
{
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The bytes of a text of up to eight characters as a little-endian word.
constexpr Word WordOf(std::string_view text)
{
    Word word = 0;
    for (std::size_t i = text.size(); i-- > 0;)
        word = word << 8 | static_cast<unsigned char>(text[i]);
    return word;
}

const char* Bytes(const JsonValue& value)
{
    return reinterpret_cast<const char*>(&access::Data(value));
}

Word HighWord(const JsonValue& value)
{
    return LoadWord(Bytes(value) + 8);
}

std::uint16_t Flags(const JsonValue& value)
{
    return access::Data(value).f.flags;
}

template <typename T>
const T* PointerIn(Word high)
{
    return reinterpret_cast<const T*>(static_cast<std::uintptr_t>(high & kPointerMask));
}

// The low `size` bytes of a word (size at most 8).
constexpr Word LowBytesMask(std::size_t size)
{
    return size >= 8 ? ~Word{0} : (Word{1} << (8 * size)) - 1;
}

constexpr Word kIdChars = Word{'i'} | Word{'d'} << 8;

constexpr std::string_view kSeparatorChars = "@?()=.[]";

constexpr std::array<bool, 256> kSeparators = [] {
    std::array<bool, 256> table{};
    for (const char c : kSeparatorChars)
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A piece of the path between separators.
struct Token {
    const char* text = nullptr;
    std::size_t size = 0;

    std::string_view View() const { return std::string_view(text, size); }
    bool IsId() const { return size == 2 && text[0] == 'i' && text[1] == 'd'; }
};

// Member names are short: word compares and a byte loop cost less than a
// call to memcmp.
bool SameBytes(const char* a, const char* b, std::size_t size)
{
    for (; size >= 8; size -= 8, a += 8, b += 8) {
        if (LoadWord(a) != LoadWord(b))
            return false;
    }
    for (; size > 0; --size, ++a, ++b) {
        if (*a != *b)
            return false;
    }
    return true;
}

bool IsSeparator(char c)
{
    return kSeparators[static_cast<unsigned char>(c)];
}

// Splits a path into tokens, looking at each byte once.
class PathSplitter {
public:
    PathSplitter(const char* cursor, const char* end) : m_end(end), m_cursor(cursor) {}

    // The next token; false at the end.
    bool Next(Token& token)
    {
        const char* position = m_cursor;
        while (position != m_end && IsSeparator(*position))
            ++position;
        if (position == m_end)
            return false;
        token.text = position;
        // Four characters per bounds test.
        ++position;
        for (; m_end - position >= 4; position += 4) {
            if (IsSeparator(position[0]))
                return Cut(token, position);
            if (IsSeparator(position[1]))
                return Cut(token, position + 1);
            if (IsSeparator(position[2]))
                return Cut(token, position + 2);
            if (IsSeparator(position[3]))
                return Cut(token, position + 3);
        }
        while (position != m_end && !IsSeparator(*position))
            ++position;
        return Cut(token, position);
    }

    // Pass over the usual filter syntax when the path goes on with it: the
    // opening "[?(@.id==" and the closing ")][0]". Splitting gives the same
    // tokens either way ("id", and the "0" that is never read); this only
    // spares looking at them byte by byte.
    bool SkipFilterOpening()
    {
        constexpr std::string_view kOpening = "[?(@.id==";
        if (m_end - m_cursor < 9 || LoadWord(m_cursor) != WordOf(kOpening.substr(0, 8)) || m_cursor[8] != kOpening[8])
            return false;
        m_cursor += kOpening.size();
        return true;
    }

    bool SkipFilterClosing()
    {
        constexpr std::string_view kClosing = ")][0]";
        if (m_end - m_cursor < 5 || LoadHalfWord(m_cursor) != WordOf(kClosing.substr(0, 4)) || m_cursor[4] != kClosing[4])
            return false;
        m_cursor += kClosing.size();
        return true;
    }

private:
    bool Cut(Token& token, const char* tokenEnd)
    {
        token.size = static_cast<std::size_t>(tokenEnd - token.text);
        m_cursor = tokenEnd;
        return true;
    }

    const char* m_end;
    const char* m_cursor;
};

// The `size` (1 to 8) bytes at `at` in the low end of a word, the rest zero,
// reading only within [begin, end): the path is a view and may end anywhere.
Word LoadPathBytes(const char* at, std::size_t size, const char* begin, const char* end)
{
    if (end - at >= 8)
        return LoadWord(at) & LowBytesMask(size);
    if (static_cast<std::size_t>(at - begin) + size >= 8)
        return LoadWord(at + size - 8) >> (8 * (8 - size));
    Word word = 0;
    for (std::size_t i = size; i-- > 0;)
        word = word << 8 | static_cast<unsigned char>(at[i]);
    return word;
}

// A token prepared for comparing with the members' names. A name of up to
// 13 characters, as the parser stores it, is decided by two masked compares:
// the first eight characters, and the rest with the length and the flags.
struct NameKey {
    std::string_view text;
    Word low = 0;
    Word lowMask = 0;
    Word high = 0;
    Word highMask = 0;

    NameKey(const Token& token, const char* begin, const char* end) : text(token.View())
    {
        if (token.size > kInPlaceMax) {
            // No name in place is that long: bits outside the mask never
            // compare equal.
            high = 1;
            highMask = kTailMask;
            return;
        }
        const std::size_t lowSize = std::min<std::size_t>(token.size, 8);
        const std::size_t highSize = token.size - lowSize;
        lowMask = LowBytesMask(lowSize);
        low = LoadPathBytes(token.text, lowSize, begin, end);
        highMask = LowBytesMask(highSize) | kTailMask;
        high = InPlaceTail(token.size);
        if (highSize != 0)
            high |= LoadPathBytes(token.text + 8, highSize, begin, end);
    }
};

// The text of a string value.
std::string_view StringBytes(const JsonValue& string)
{
    const auto& data = access::Data(string);
    if (data.f.flags & access::kInlineStrFlag)
        return std::string_view(data.ss.str, data.ss.GetLength());
    return std::string_view(RAPIDJSON_GETPOINTER(const char, data.s.str), data.s.length);
}

bool PathNameEquals(const JsonValue& name, std::string_view text)
{
    const std::string_view bytes = StringBytes(name);
    return bytes.size() == text.size() && SameBytes(bytes.data(), text.data(), text.size());
}

// The value of the first member named like the key, or nullptr.
const JsonValue* FindMemberValue(const JsonValue& object, const NameKey& key)
{
    const Word high = HighWord(object);
    const JsonMember* member = PointerIn<JsonMember>(high);
    const JsonMember* const end = member + access::Data(object).o.size;
    for (; member != end; ++member) {
        const char* const name = Bytes(member->name);
        const Word nameHigh = LoadWord(name + 8);
        if ((nameHigh & key.highMask) == key.high) {
            // In place and as long as the key: the first characters decide.
            if ((LoadWord(name) & key.lowMask) == key.low)
                return &member->value;
            continue;
        }
        // Another name in place: other length or other text.
        if (nameHigh >> kFlagsShift == access::kShortStringFlags)
            continue;
        if (PathNameEquals(member->name, key.text))
            return &member->value;
    }
    return nullptr;
}

bool IsIdName(const JsonValue& name)
{
    return StringBytes(name) == "id";
}

// The value of the first "id" member among the members: only the first
// counts, as in every member lookup.
const JsonValue* FindIdValue(const JsonValue& object)
{
    const JsonMember* member = PointerIn<JsonMember>(HighWord(object));
    const JsonMember* const end = member + access::Data(object).o.size;
    for (; member != end; ++member) {
        if (IsIdName(member->name))
            return &member->value;
    }
    return nullptr;
}

// One line for a whole lookup however many elements it passed over: an
// array of millions of numbers under a filter would otherwise print a line
// per element on every lookup.
[[gnu::cold, gnu::noinline]] void ReportNotObjects(std::size_t count)
{
    if (count == 1)
        std::printf("not an object [%s]\n", "id");
    else
        std::printf("not an object [%s]: %zu elements passed over\n", "id", count);
}

// Whether one array element passes the filter, decided the general way: a
// non-object is counted and passed over.
template <typename Matches>
bool ElementMatches(const JsonValue& element, const Matches& matches, std::size_t& notObjects)
{
    if (!element.IsObject()) {
        ++notObjects;
        return false;
    }
    const JsonValue* id = FindIdValue(element);
    return id != nullptr && matches(*id);
}

template <typename Matches>
const JsonValue* FindElementById(const JsonValue& array, const Matches& matches, std::size_t& notObjects)
{
    const JsonValue* element = PointerIn<JsonValue>(HighWord(array));
    const JsonValue* const end = element + access::Data(array).a.size;
    for (; element != end; ++element) {
        if (ElementMatches(*element, matches, notObjects))
            return element;
    }
    return nullptr;
}

bool IsIntEqual(const JsonValue& id, int wanted)
{
    return id.IsInt() && access::Data(id).n.i.i == wanted;
}

[[gnu::noinline]] bool ElementMatchesInt(const JsonValue& element, int wanted, std::size_t& notObjects)
{
    return ElementMatches(element, [wanted](const JsonValue& id) { return IsIntEqual(id, wanted); }, notObjects);
}

// The first element whose "id" is the whole number `wanted`: the filter of
// nearly every path, over collections of up to a few hundred elements. The
// loop is laid out for the engine's elements, objects that begin with their
// "id" stored in place and a whole-number value: for those, the flags, the
// members pointer and three word compares pass an element over, four
// elements per loop test. A library integer always holds its value
// sign-extended in the first word, so that word alone tells a miss; a hit is
// confirmed, and every other layout goes through the general test.
[[gnu::noinline]] const JsonValue* FindElementByIntId(const JsonValue& array, int wanted, std::size_t& notObjects)
{
    const Word target = static_cast<Word>(static_cast<std::int64_t>(wanted));
    // The element's first member slot when it holds an "id" stored in
    // place, or nullptr. The size goes untested: an empty object's members
    // pointer is null or points to the pool storage of members since
    // removed, which stays allocated and readable, and passing over an
    // empty object is right whatever that slot holds.
    const auto inPlaceId = [](const JsonValue& element) -> const JsonMember* {
        constexpr Word kIdHigh = InPlaceTail(2);
        if (Flags(element) != rapidjson::kObjectType)
            return nullptr;
        const JsonMember* const first = PointerIn<JsonMember>(HighWord(element));
        if (first == nullptr)
            return nullptr;
        const char* const name = Bytes(first->name);
        return LoadWord(name) == kIdChars && LoadWord(name + 8) == kIdHigh ? first : nullptr;
    };
    const auto passOver = [&inPlaceId, target](const JsonValue& element) {
        const JsonMember* const first = inPlaceId(element);
        return first != nullptr && LoadWord(Bytes(first->value)) != target;
    };
    const auto isHit = [&inPlaceId, target](const JsonValue& element) {
        const JsonMember* const first = inPlaceId(element);
        return first != nullptr && access::Data(element).o.size != 0 && LoadWord(Bytes(first->value)) == target
            && first->value.IsInt();
    };
    const JsonValue* element = PointerIn<JsonValue>(HighWord(array));
    const JsonValue* const end = element + access::Data(array).a.size;
    for (;;) {
        while (end - element >= 4 && passOver(element[0]) && passOver(element[1]) && passOver(element[2])
               && passOver(element[3]))
            element += 4;
        // At most three of these were passed over already.
        while (element != end && passOver(*element))
            ++element;
        if (element == end)
            return nullptr;
        if (isHit(*element) || ElementMatchesInt(*element, wanted, notObjects))
            return element;
        ++element;
    }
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
const JsonValue* ApplyFilter(const JsonValue& current, std::string_view token, std::size_t& notObjects)
{
    if (token.front() == '"' || token.front() == '\'') {
        // The last character is dropped without looking at it: paths are
        // built by concatenation and always close their quote.
        const std::string_view text = token.size() > 2 ? token.substr(1, token.size() - 2) : std::string_view();
        if (!current.IsArray())
            return nullptr;
        return FindElementById(
            current, [text](const JsonValue& id) { return id.IsString() && PathNameEquals(id, text); }, notObjects);
    }
    int number = 0;
    if (!ParsePathNumber(token, number) || !current.IsArray())
        return nullptr;
    return FindElementByIntId(current, number, notObjects);
}

const JsonValue* Step(const JsonValue& current, const Token& token, const char* begin, const char* end)
{
    const std::uint16_t flags = Flags(current);
    if (flags == rapidjson::kObjectType)
        return FindMemberValue(current, NameKey(token, begin, end));
    if (flags == rapidjson::kArrayType) {
        int index = 0;
        if (ParsePathNumber(token.View(), index) && index >= 0
            && static_cast<unsigned>(index) < access::Data(current).a.size)
            return PointerIn<JsonValue>(HighWord(current)) + index;
    }
    return nullptr;
}

bool IsUsable(const JsonValue* value)
{
    return value != nullptr && Flags(*value) != rapidjson::kNullType;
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

namespace {

// The lookup itself; each step and each filter taken is one level down.
const JsonValue* WalkPath(std::string_view prefix, const JsonValue* value, std::string_view wanted, unsigned& levels,
                      std::size_t& notObjects)
{
    levels = 0;
    if (wanted.size() < prefix.size() || !SameBytes(wanted.data(), prefix.data(), prefix.size()))
        return nullptr;
    const char* const begin = wanted.data();
    const char* const end = begin + wanted.size();
    PathSplitter splitter(begin + prefix.size(), end);
    const JsonValue* current = value;
    Token token;
    while (IsUsable(current)) {
        // The filter's opening holds the token "id" between separators.
        if (!splitter.SkipFilterOpening()) {
            if (!splitter.Next(token))
                return current;
            if (!token.IsId()) {
                current = Step(*current, token, begin, end);
                ++levels;
                continue;
            }
        }
        // "id" opens a filter; the token after its value, the "[0]", is
        // never read.
        if (!splitter.Next(token))
            return current;
        current = ApplyFilter(*current, token.View(), notObjects);
        ++levels;
        if (IsUsable(current) && !splitter.SkipFilterClosing() && !splitter.Next(token))
            return current;
    }
    return nullptr;
}

} // namespace

const JsonValue* JsonPathFind(std::string_view prefix, const JsonValue* value, std::string_view wanted,
                              unsigned& levels)
{
    std::size_t notObjects = 0;
    const JsonValue* found = WalkPath(prefix, value, wanted, levels, notObjects);
    if (notObjects != 0)
        ReportNotObjects(notObjects);
    return found;
}

const JsonValue* JsonPathFind(std::string_view prefix, const JsonValue* value, std::string_view wanted)
{
    unsigned levels = 0;
    return JsonPathFind(prefix, value, wanted, levels);
}

JsonValue* JsonPathFind(std::string_view prefix, JsonValue* value, std::string_view wanted, unsigned& levels)
{
    return const_cast<JsonValue*>(JsonPathFind(prefix, static_cast<const JsonValue*>(value), wanted, levels));
}

JsonValue* JsonPathFind(std::string_view prefix, JsonValue* value, std::string_view wanted)
{
    unsigned levels = 0;
    return JsonPathFind(prefix, value, wanted, levels);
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
