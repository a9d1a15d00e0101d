// The device state cache of remote mode: everything it keeps is what a
// networked device sent, merged change by change into long-lived trees. A
// sequence of changes must leave trees that a screen can copy, that stay
// within the parser's depth limit (so that every recursive walk of them is
// bounded) and that write out as text which reads back as the same tree.
//
// Input: one message a line, each a JSON document offered to the cache as
// if it had arrived on "/ravenna/settings"; lines that do not parse are
// passed over. After the last line, the device tree and the engine tree are
// copied as the screens' configuration read does, and the copies checked.

#include "FuzzJsonSame.h"

#include "devicelink/remote/CRavennaDeviceCache.h"
#include "json/JsonAssert.h"
#include "json/JsonDepth.h"
#include "json/JsonMembers.h"
#include "json/JsonParse.h"
#include "json/JsonWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// `level`: where the tree's root stands below "$".
void CheckCopy(const SharedJsonDocument& copy, unsigned level)
{
    if (!copy)
        return;
    FuzzCheck(level + JsonNestingDepth(*copy) <= kJsonMaxDepth, "a kept tree nests deeper than the parser's limit");
    const std::string text = JsonToString(*copy);
    JsonDocument again;
    FuzzCheck(static_cast<bool>(JsonParse(again, text)), "a kept tree does not read back");
    FuzzCheck(FuzzJsonSame(*copy, again), "a kept tree reads back as another document");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    JsonSetAssertFatal(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CRavennaDeviceCache cache;
    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        SharedJsonDocument message = NewJsonDocument();
        if (!message || !JsonParse(*message, line))
            continue;
        cache.Update("/ravenna/settings", message);
    }
    CheckCopy(cache.CopyDeviceTree(), 0);
    // The engine tree stands at "$._oem_ui_process_engine".
    CheckCopy(cache.CopyEngineTree(), 1);
    cache.FindSession("sources", 1);
    cache.FindSession("sinks", 7);
    return 0;
}
