#include "devicelink/local/CMergingSetQueue.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"

#include <iterator>

namespace oem_ui_process {

namespace {

// A step's name: the text up to its first filter or index.
bool NamesActionOrEvent(std::string_view step)
{
    step = step.substr(0, step.find('['));
    constexpr std::string_view kEventSuffix = "_event";
    return step == "actions" ||
           (step.size() >= kEventSuffix.size() &&
            step.compare(step.size() - kEventSuffix.size(), kEventSuffix.size(), kEventSuffix) == 0);
}

// Whether any step of the path, filters left aside, names an action or an
// event.
bool PathNamesActionOrEvent(std::string_view path)
{
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        const char c = i < path.size() ? path[i] : '.';
        if (c == '[')
            ++depth;
        else if (c == ']' && depth > 0)
            --depth;
        else if (c == '.' && depth == 0) {
            if (NamesActionOrEvent(path.substr(start, i - start)))
                return true;
            start = i + 1;
        }
    }
    return false;
}

std::string_view ChangePathOf(const JsonValue& change)
{
    return JsonReadString(JsonFindMember(change, "path"));
}

} // namespace

CMergingSetQueue::CMergingSetQueue(std::size_t capacity)
    : m_nCapacity(capacity)
{
    m_entries.reserve(capacity);
}

bool CMergingSetQueue::IsPlainSet(const JsonValue& change)
{
    if (!change.IsObject())
        return false;
    const JsonMember* path = JsonLocateMember(change, "path");
    if (!path || !path->value.IsString() || !JsonLocateMember(change, "value"))
        return false;
    return !PathNamesActionOrEvent(JsonReadString(path->value));
}

bool CMergingSetQueue::Covers(const JsonValue& later, const JsonValue& earlier)
{
    if (!earlier.IsObject())
        return !later.IsObject();
    if (!later.IsObject())
        return false;
    for (const JsonMember& member : earlier.GetObject()) {
        const JsonMember* again = JsonLocateMember(later, member.name);
        if (!again || !Covers(again->value, member.value))
            return false;
    }
    return true;
}

bool CMergingSetQueue::Offer(const SharedConstJsonDocument& ptrjsChange)
{
    if (!ptrjsChange || !IsPlainSet(*ptrjsChange))
        return false;
    const std::string_view path = ChangePathOf(*ptrjsChange);
    const JsonValue& value = JsonFindMember(*ptrjsChange, "value");
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->path != path)
            continue;
        if (!Covers(value, JsonFindMember(*it->change, "value")))
            break;
        // Moved to the end with the new value; the path text is reused.
        Entry survivor{std::move(it->path), ptrjsChange};
        m_entries.erase(std::next(it).base());
        m_entries.push_back(std::move(survivor));
        ++m_nMerged;
        return true;
    }
    if (m_entries.size() >= m_nCapacity)
        return false;
    m_entries.push_back({std::string(path), ptrjsChange});
    return true;
}

std::vector<SharedConstJsonDocument> CMergingSetQueue::TakeAll()
{
    std::vector<SharedConstJsonDocument> changes;
    changes.reserve(m_entries.size());
    for (Entry& entry : m_entries)
        changes.push_back(std::move(entry.change));
    m_entries.clear();
    return changes;
}

} // namespace oem_ui_process
