#pragma once

// Parsing text into a document: the one road from text to values. Text from
// outside may nest without bound; the parser here walks iteratively and
// refuses more than kMaxDepth levels, so neither parsing nor any later
// recursive walk of the document (writers, copies, updates) can exhaust the
// stack. The text is read by its length: anything after the root value but
// blanks, a NUL byte included, is an error at its offset. Numbers are read
// correctly rounded, so every double the writers print reads back bit for
// bit.

#include "json/MemoryPoolAllocator.h"

#include <cstddef>
#include <string>
#include <string_view>

struct JsonParseResult {
    bool ok = false;
    std::size_t offset = 0;   // where the error was found
    std::string message;      // empty when ok
    explicit operator bool() const { return ok; }
};

constexpr unsigned kJsonMaxDepth = 512;

// What the strings of a text may hold. Text that is kept or passed on to
// others (a client's writes to a device) is read with Utf8: a string or
// member name that is not well-formed UTF-8 is an error, whether its bytes
// came raw or from a \u escape of half a surrogate pair. AnyBytes takes
// the bytes as they come.
enum class JsonTextRule { AnyBytes, Utf8 };

// On success the document's root is the parsed value; on failure the document
// is left as it was.
JsonParseResult JsonParse(JsonDocument& document, std::string_view text,
                          JsonTextRule rule = JsonTextRule::AnyBytes);
