#include "json/JsonParse.h"

#include <cmath>

namespace {

// Forwards the reader's events to the document and counts the nesting.
class DepthLimitedHandler {
public:
    explicit DepthLimitedHandler(JsonDocument& document) : m_document(document) {}

    bool Null() { return m_document.Null(); }
    bool Bool(bool b) { return m_document.Bool(b); }
    bool Int(int i) { return m_document.Int(i); }
    bool Uint(unsigned u) { return m_document.Uint(u); }
    bool Int64(std::int64_t i) { return m_document.Int64(i); }
    bool Uint64(std::uint64_t u) { return m_document.Uint64(u); }
    bool Double(double d)
    {
        // The library's range check looks at the exponent alone, so many
        // digits before a large one ("-9221348623157e308") overflow to an
        // infinity, which has no JSON form.
        if (!std::isfinite(d)) {
            m_outOfRange = true;
            return false;
        }
        return m_document.Double(d);
    }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return m_document.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return m_document.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return m_document.Key(s, n, copy); }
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
    bool OutOfRange() const { return m_outOfRange; }

private:
    bool Enter()
    {
        if (++m_depth > kJsonMaxDepth) {
            m_tooDeep = true;
            return false;
        }
        return true;
    }

    JsonDocument& m_document;
    unsigned m_depth = 0;
    bool m_tooDeep = false;
    bool m_outOfRange = false;
};

} // namespace

JsonParseResult JsonParse(JsonDocument& document, std::string_view text)
{
    JsonParseResult result;
    rapidjson::GenericReader<JsonEncoding, JsonEncoding> reader;
    DepthLimitedHandler handler(document);
    auto generate = [&](JsonDocument&) {
        rapidjson::MemoryStream memory(text.data(), text.size());
        rapidjson::EncodedInputStream<JsonEncoding, rapidjson::MemoryStream> stream(memory);
        return !reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler).IsError();
    };
    document.Populate(generate);
    if (!reader.HasParseError()) {
        result.ok = true;
        return result;
    }
    result.offset = reader.GetErrorOffset();
    result.message = handler.TooDeep()      ? "nesting deeper than 512 levels"
                     : handler.OutOfRange() ? rapidjson::GetParseError_En(rapidjson::kParseErrorNumberTooBig)
                                            : rapidjson::GetParseError_En(reader.GetParseErrorCode());
    return result;
}
