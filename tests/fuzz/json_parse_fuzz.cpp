// JSON text from outside (the device, the engine process, stored files)
// enters through JsonParse; a fixed-layout document is then refreshed from
// what was read with UpdateFrom_Parser.

#include "FuzzJsonSame.h"

#include "json/JsonAssert.h"
#include "json/JsonParse.h"
#include "json/JsonStrings.h"
#include "json/JsonWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// A long-lived document of the kind that UpdateFrom_Parser refreshes: short
// fixed strings, nested objects and a short array.
constexpr std::string_view kLayout =
    R"({"name":"abc","level":-3.5,"on":true,"id":7,"io":{"in":[1,2,{"gain":0}],"out":"x"},"none":null})";

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A raw accessor used on a value of the wrong type is a fault here.
    JsonSetAssertFatal(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    JsonDocument document;
    document.SetObject();
    const JsonParseResult parsed = JsonParse(document, text);
    if (!parsed) {
        FuzzCheck(document.IsObject() && document.MemberCount() == 0, "a failed parse left the document changed");
        FuzzCheck(parsed.offset <= size && !parsed.message.empty(), "a failed parse without offset or message");
        return 0;
    }

    // What was read writes back to text that reads as the same document.
    const std::string written = JsonToString(document);
    JsonDocument again;
    FuzzCheck(static_cast<bool>(JsonParse(again, written)), "the written text does not parse");
    FuzzCheck(FuzzJsonSame(document, again), "the written text reads as another document");

    JsonDocument layout;
    FuzzCheck(static_cast<bool>(JsonParse(layout, kLayout)), "the layout does not parse");
    UpdateFrom_Parser(document, layout);
    // A copy has every member and element the source has, so the update
    // walks the whole document.
    JsonDocument copy;
    JsonCopyFrom(copy, document, copy.GetAllocator());
    UpdateFrom_Parser(document, copy);
    return 0;
}
