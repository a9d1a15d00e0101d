#include "devicelink/remote/CCacheGrowthWatch.h"

#include "json/JsonMembers.h"
#include "json/JsonParse.h"
#include "json/JsonReads.h"
#include "json/JsonWriter.h"
#include "json/TraceLog.h"

#include <climits>
#include <string>

namespace {

std::uint64_t CapacityOf(JsonDocument& document)
{
    return document.GetAllocator().Capacity();
}

int TraceBytes(std::uint64_t bytes)
{
    return bytes > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(bytes);
}

// The device names itself in "identity"; the engine tree has no identity and
// is always traced under the engine's name.
std::string DocumentName(const JsonValue& root)
{
    if (const JsonMember* identity = JsonLocateMember(root, "identity")) {
        if (const JsonMember* name = JsonLocateMember(identity->value, "name")) {
            if (name->value.IsString())
                return JsonReadStdString(name->value);
        }
    }
    return "QVEN Engine";
}

} // namespace

CCacheGrowthWatch::CCacheGrowthWatch(SharedJsonDocument& slot)
    : m_slot(slot), m_threshold(slot ? 4 * CapacityOf(*slot) : 0)
{
}

void CCacheGrowthWatch::Check()
{
    if (!m_slot || CapacityOf(*m_slot) <= m_threshold)
        return;

    const std::string text = JsonToString(*m_slot);
    SharedJsonDocument rebuilt = NewJsonDocument();
    const std::uint64_t exceeded = m_threshold / 4;
    if (!rebuilt || !JsonParse(*rebuilt, text)) {
        // Keep the grown document rather than lose the state; waiting for the
        // next fourfold growth keeps this from repeating on every change.
        m_threshold = 4 * CapacityOf(*m_slot);
        TRACE(3, "%s: Cache document could not be reconstructed\n", DocumentName(*m_slot).c_str());
        return;
    }
    m_slot = rebuilt;
    m_threshold = 4 * CapacityOf(*m_slot);

    const std::string name = DocumentName(*m_slot);
    TRACE(4, "%s: Cache document has been reconstructed as it has exceeded 4 times its initial capacity of %d bytes\n",
          name.c_str(), TraceBytes(exceeded));
    TRACE(4, "New capacity = %d bytes\n", TraceBytes(CapacityOf(*m_slot)));
}
