#include "json/JsonParse.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace {

// The text by its length. The reader takes a NUL byte for the end of its
// input, so a NUL inside the text would silently end the document there and
// whatever follows would be dropped unread. The reader is shown such a byte
// as another control character, which no place in JSON text admits, so the
// text is refused at the NUL's offset; a NUL inside a string is written
// "\u0000" and arrives intact.
class LengthBoundStream {
public:
    using Ch = char;

    explicit LengthBoundStream(std::string_view text)
        : m_begin(text.data()), m_current(m_begin), m_end(m_begin + text.size())
    {
        // The byte order mark is passed over as the library's own memory
        // stream does it, byte by byte, so what was accepted stays accepted.
        for (const unsigned char mark : {0xEFu, 0xBBu, 0xBFu}) {
            if (static_cast<unsigned char>(Peek()) == mark)
                Take();
        }
    }

    Ch Peek() const { return m_current == m_end ? '\0' : Visible(*m_current); }
    Ch Take() { return m_current == m_end ? '\0' : Visible(*m_current++); }
    std::size_t Tell() const { return static_cast<std::size_t>(m_current - m_begin); }

    // Input only; the reader never writes to a stream it does not parse in
    // place.
    Ch* PutBegin()
    {
        RAPIDJSON_ASSERT(false);
        return nullptr;
    }
    void Put(Ch) { RAPIDJSON_ASSERT(false); }
    void Flush() { RAPIDJSON_ASSERT(false); }
    std::size_t PutEnd(Ch*)
    {
        RAPIDJSON_ASSERT(false);
        return 0;
    }

private:
    static Ch Visible(Ch c) { return c == '\0' ? '\x01' : c; }

    const char* m_begin;
    const char* m_current;
    const char* m_end;
};

// The power of ten of the number's leading significant digit, for a number
// that is not zero. Saturates far beyond the range of a double, which is all
// its one caller needs to tell overflow from underflow.
long long DecimalMagnitude(std::string_view text)
{
    std::size_t i = text.empty() || text.front() != '-' ? 0 : 1;
    long long magnitude = -1;
    bool significant = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        significant = significant || text[i] != '0';
        if (significant)
            ++magnitude;
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            if (!significant && text[i] == '0')
                --magnitude;
            significant = significant || text[i] != '0';
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        constexpr long long kSaturation = 1'000'000'000'000LL;
        long long exponent = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            if (exponent < kSaturation)
                exponent = exponent * 10 + (text[i] - '0');
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

// Forwards the reader's events to the document, counts the nesting, and
// turns the number texts into values.
//
// The library's own conversion reads about one 17-digit double in five one
// unit in the last place off, so numbers that the writers store would change
// at every save and load. The reader therefore hands numbers over as text,
// and they are converted here, correctly rounded. Integers keep the
// library's classification: a literal that fits 32 or 64 bits becomes the
// same integer event the library would raise, one beyond 64 bits a double.
class DocumentBuilder {
public:
    DocumentBuilder(JsonDocument& document, JsonTextRule rule) : m_document(document), m_rule(rule) {}

    bool Null() { return m_document.Null(); }
    bool Bool(bool b) { return m_document.Bool(b); }
    bool Int(int i) { return m_document.Int(i); }
    bool Uint(unsigned u) { return m_document.Uint(u); }
    bool Int64(std::int64_t i) { return m_document.Int64(i); }
    bool Uint64(std::uint64_t u) { return m_document.Uint64(u); }
    bool Double(double d) { return m_document.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) { return Number(std::string_view(s, n)); }
    bool String(const char* s, rapidjson::SizeType n, bool copy)
    {
        return Allowed(s, n) && m_document.String(s, n, copy);
    }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return Allowed(s, n) && m_document.Key(s, n, copy); }
    bool StartObject() { return Enter() && m_document.StartObject(); }
    bool EndObject(rapidjson::SizeType n)
    {
        --m_depth;
        return m_document.EndObject(n);
    }
    bool StartArray() { return Enter() && m_document.StartArray(); }
    bool EndArray(rapidjson::SizeType n)
    {
        --m_depth;
        return m_document.EndArray(n);
    }

    bool TooDeep() const { return m_tooDeep; }
    bool NumberTooBig() const { return m_numberTooBig; }
    bool NotUtf8() const { return m_notUtf8; }

private:
    // The string as the reader decoded it, escapes included: the reader's
    // own check of raw bytes would let an escaped half surrogate through,
    // which it writes out as three bytes no UTF-8 reader takes.
    bool Allowed(const char* s, rapidjson::SizeType n)
    {
        if (m_rule == JsonTextRule::AnyBytes || IsUtf8(std::string_view(s, n)))
            return true;
        m_notUtf8 = true;
        return false;
    }

    static bool IsUtf8(std::string_view text)
    {
        // The library's strict validator (no overlong forms, no surrogates,
        // nothing beyond U+10FFFF), one character at a time.
        struct Bytes {
            using Ch = char;
            std::string_view text;
            std::size_t at = 0;
            Ch Peek() const { return at < text.size() ? text[at] : '\0'; }
            Ch Take() { return at < text.size() ? text[at++] : '\0'; }
            std::size_t Tell() const { return at; }
        } bytes{text, 0};
        struct Discard {
            using Ch = char;
            void Put(Ch) {}
        } discard;
        while (bytes.at < text.size()) {
            if (!rapidjson::UTF8<>::Validate(bytes, discard))
                return false;
        }
        return true;
    }

    bool Enter()
    {
        if (++m_depth > kJsonMaxDepth) {
            m_tooDeep = true;
            return false;
        }
        return true;
    }

    // The reader has checked the syntax: an optional '-', digits, then an
    // optional fraction and exponent.
    bool Number(std::string_view text)
    {
        const bool minus = text.front() == '-';
        const std::string_view digits = text.substr(minus ? 1 : 0);
        if (digits.find_first_of(".eE") == std::string_view::npos) {
            std::uint64_t magnitude = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
            if (error == std::errc()) {
                constexpr std::uint64_t kInt32Limit = std::uint64_t{1} << 31;
                constexpr std::uint64_t kInt64Limit = std::uint64_t{1} << 63;
                if (!minus) {
                    if (magnitude <= std::numeric_limits<unsigned>::max())
                        return m_document.Uint(static_cast<unsigned>(magnitude));
                    return m_document.Uint64(magnitude);
                }
                // "-0" is the integer 0, as the library reads it.
                if (magnitude <= kInt32Limit)
                    return m_document.Int(static_cast<int>(-static_cast<std::int64_t>(magnitude)));
                if (magnitude <= kInt64Limit)
                    return m_document.Int64(-static_cast<std::int64_t>(magnitude - 1) - 1);
            }
        }
        double value = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc::result_out_of_range) {
            if (DecimalMagnitude(text) > 0) {
                // The reader refuses most such numbers itself; the rest would
                // become infinity, which no writer can put back into text.
                m_numberTooBig = true;
                return false;
            }
            value = minus ? -0.0 : 0.0;
        }
        return m_document.Double(value);
    }

    JsonDocument& m_document;
    const JsonTextRule m_rule;
    unsigned m_depth = 0;
    bool m_tooDeep = false;
    bool m_numberTooBig = false;
    bool m_notUtf8 = false;
};

} // namespace

JsonParseResult JsonParse(JsonDocument& document, std::string_view text, JsonTextRule rule)
{
    JsonParseResult result;
    rapidjson::GenericReader<JsonEncoding, JsonEncoding> reader;
    DocumentBuilder builder(document, rule);
    auto generate = [&](JsonDocument&) {
        LengthBoundStream stream(text);
        constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
        return !reader.Parse<kFlags>(stream, builder).IsError();
    };
    document.Populate(generate);
    if (!reader.HasParseError()) {
        result.ok = true;
        return result;
    }
    result.offset = reader.GetErrorOffset();
    if (builder.TooDeep())
        result.message = "nesting deeper than " + std::to_string(kJsonMaxDepth) + " levels";
    else if (builder.NotUtf8())
        result.message = "string is not UTF-8";
    else if (builder.NumberTooBig())
        result.message = rapidjson::GetParseError_En(rapidjson::kParseErrorNumberTooBig);
    else
        result.message = rapidjson::GetParseError_En(reader.GetParseErrorCode());
    return result;
}
