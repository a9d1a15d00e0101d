#include "json/JsonPath.h"

#include "json/HexDigitValue.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr std::string_view kIdName = "id";

bool IsSeparator(char c)
{
    switch (c) {
    case '@':
    case '?':
    case '(':
    case ')':
    case '=':
    case '.':
    case '[':
    case ']':
        return true;
    default:
        return false;
    }
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Splits the text into the tokens between separators, one at a time.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text)
        : m_text(text)
    {
    }

    bool Next(std::string_view& token)
    {
        const std::size_t size = m_text.size();
        while (m_position < size && IsSeparator(m_text[m_position]))
            ++m_position;
        if (m_position == size)
            return false;
        const std::size_t start = m_position;
        while (m_position < size && !IsSeparator(m_text[m_position]))
            ++m_position;
        token = m_text.substr(start, m_position - start);
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_position = 0;
};

bool IsUsable(const JsonValue* value)
{
    return value != nullptr && !value->IsNull();
}

// Member names are short: a byte loop after the length test costs less than
// a call to memcmp, and lookups run for every change on every screen.
bool NameEquals(const JsonValue& name, std::string_view text)
{
    if (name.GetStringLength() != text.size())
        return false;
    const char* bytes = name.GetString();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (bytes[i] != text[i])
            return false;
    }
    return true;
}

const JsonValue* FindMemberValue(const JsonValue& object, std::string_view name)
{
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
        if (NameEquals(member->name, name))
            return &member->value;
    }
    return nullptr;
}

bool IsIdName(const JsonValue& name)
{
    if (name.GetStringLength() != 2)
        return false;
    const char* text = name.GetString();
    return text[0] == 'i' && text[1] == 'd';
}

// The first element whose "id" member satisfies `matches`. The engine's
// collections hold up to a few hundred elements that a filter scans on every
// lookup, so this loop is kept to the bare tests.
template <typename Matches>
const JsonValue* FindElementById(const JsonValue& array, Matches matches)
{
    const JsonValue* const end = array.End();
    for (const JsonValue* element = array.Begin(); element != end; ++element) {
        if (!element->IsObject()) {
            std::printf("not an object [%s]\n", "id");
            continue;
        }
        const auto membersEnd = element->MemberEnd();
        for (auto member = element->MemberBegin(); member != membersEnd; ++member) {
            if (IsIdName(member->name)) {
                if (matches(member->value))
                    return element;
                // Only the first "id" counts, as in every member lookup.
                break;
            }
        }
    }
    return nullptr;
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
    if (!PathParseInt32(token, number) || !current.IsArray())
        return nullptr;
    return FindElementById(current, [number](const JsonValue& id) { return id.IsInt() && id.GetInt() == number; });
}

const JsonValue* Step(const JsonValue& current, std::string_view token)
{
    if (current.IsObject()) {
        if (const JsonValue* value = FindMemberValue(current, token))
            return value;
    }
    if (current.IsArray()) {
        int index = 0;
        if (PathParseInt32(token, index) && index >= 0 && static_cast<unsigned>(index) < current.Size())
            return &current[static_cast<rapidjson::SizeType>(index)];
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
    Tokenizer tokens(wanted.substr(prefix.size()));
    std::string_view token;
    while (IsUsable(current) && tokens.Next(token)) {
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
