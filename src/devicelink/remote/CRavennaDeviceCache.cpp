#include "devicelink/remote/CRavennaDeviceCache.h"

#include "devicelink/remote/MergeFrom_Parser.h"
#include "json/JsonDepth.h"
#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"
#include "json/JsonResizeInPlace.h"
#include "json/JsonStrings.h"
#include "json/TraceLog.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::string_view kSettingsChannel = "/ravenna/settings";
constexpr std::string_view kEngineRoot = "$._oem_ui_process_engine";
constexpr std::string_view kSessionsPrefix = "$.sessions";
constexpr std::string_view kConnectionsPath = "$._connections";

// Where the trees stand below "$": the device tree is its root, the engine
// tree is the root's "_oem_ui_process_engine", a session is an element of
// "$.sessions.<kind>".
constexpr unsigned kDeviceTreeLevel = 0;
constexpr unsigned kEngineTreeLevel = 1;
constexpr unsigned kSessionLevel = 3;
// A refused path is quoted only this far.
constexpr std::size_t kQuotedPathBytes = 160;

enum class SessionMatch { None, Matched, IdTooLarge };

bool Consume(std::string_view& text, std::string_view expected)
{
    if (text.substr(0, expected.size()) != expected)
        return false;
    text.remove_prefix(expected.size());
    return true;
}

// The whole path must read "$.sessions.<kind>[?(@.id==<digits>)][0]",
// optionally followed by ".streams[0]"; deeper paths name no session.
SessionMatch MatchSessionPath(std::string_view path, std::string_view kind, std::uint32_t& id)
{
    std::string_view rest = path;
    if (!Consume(rest, "$.sessions.") || !Consume(rest, kind) || !Consume(rest, "[?(@.id=="))
        return SessionMatch::None;
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
        ++digits;
    if (digits == 0)
        return SessionMatch::None;
    const std::string_view number = rest.substr(0, digits);
    rest.remove_prefix(digits);
    if (!Consume(rest, ")][0]"))
        return SessionMatch::None;
    if (!rest.empty() && rest != ".streams[0]")
        return SessionMatch::None;

    std::uint64_t value = 0;
    for (char c : number) {
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > UINT32_MAX)
            return SessionMatch::IdTooLarge;
    }
    id = static_cast<std::uint32_t>(value);
    return SessionMatch::Matched;
}

// Whether a value placed `level` levels below "$" keeps the tree within the
// parser's depth limit: the tree then nests `level` plus the value's own
// depth deep, so a plain value (0 deep) may land at the limit itself, where
// the parser still reads it back. Each change stays within the limit on its
// own, but merges stack them: without this, changes that each deepen the
// tree by a few hundred levels would make it too deep to copy or write out
// (the recursive walks would exhaust the stack) and too deep to read back.
// Counted from "$" for the engine tree too, so that the whole configuration,
// engine tree included, stays within the limit. A refused change is traced
// once and leaves the tree as it was.
bool FitsDepthLimit(std::string_view path, unsigned level, const JsonValue& value)
{
    if (level <= kJsonMaxDepth && JsonNestingDepth(value, kJsonMaxDepth - level) <= kJsonMaxDepth - level)
        return true;
    const std::size_t quoted = std::min(path.size(), kQuotedPathBytes);
    TRACE(3, "change of %.*s%s refused: the tree would nest deeper than %u levels\n", static_cast<int>(quoted),
          path.data(), quoted < path.size() ? "..." : "", kJsonMaxDepth);
    return false;
}

} // namespace

CRavennaDeviceCache::CRavennaDeviceCache() = default;

CRavennaDeviceCache::~CRavennaDeviceCache() = default;

void CRavennaDeviceCache::Update(std::string_view channel, const SharedConstJsonDocument& document)
{
    if (!document || channel != kSettingsChannel || !document->IsObject())
        return;
    const JsonMember* pathMember = JsonLocateMember(*document, "path");
    if (!pathMember || !pathMember->value.IsString())
        return;
    const std::string_view path = JsonReadString(pathMember->value);
    const JsonMember* valueMember = JsonLocateMember(*document, "value");
    const JsonValue& value = valueMember ? valueMember->value : JsonSharedNull();

    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_deviceWatch)
        m_deviceWatch->Check();
    if (m_engineWatch)
        m_engineWatch->Check();

    if (path.substr(0, kSessionsPrefix.size()) == kSessionsPrefix) {
        UpdateSession(path, value);
        return;
    }
    if (path == "$" && value.IsObject() && JsonLocateMember(value, "identity") && JsonLocateMember(value, "sessions")) {
        if (FitsDepthLimit(path, kDeviceTreeLevel, value))
            ReplaceTree(m_deviceTree, m_deviceWatch, value);
        return;
    }
    if (path == kEngineRoot) {
        if (FitsDepthLimit(path, kEngineTreeLevel, value))
            ReplaceTree(m_engineTree, m_engineWatch, value);
        return;
    }
    if (path == kConnectionsPath || value.IsNull())
        return;

    SharedJsonDocument target = m_deviceTree;
    std::string lookup(path);
    unsigned treeLevel = kDeviceTreeLevel;
    if (path.substr(0, kEngineRoot.size()) == kEngineRoot) {
        target = m_engineTree;
        treeLevel = kEngineTreeLevel;
        // Only the leading root goes: the same text deeper in the path is a
        // member name of the engine's own tree.
        lookup = "$" + std::string(path.substr(kEngineRoot.size()));
    }
    if (!target)
        return;
    unsigned levels = 0;
    JsonValue* node = JsonPathFind("$", static_cast<JsonValue*>(target.get()), lookup, levels);
    if (!node || !FitsDepthLimit(path, treeLevel + levels, value))
        return;
    MergeFrom_Parser(value, *node, target->GetAllocator());
}

void CRavennaDeviceCache::ReplaceTree(SharedJsonDocument& tree, std::unique_ptr<CCacheGrowthWatch>& watch,
                                      const JsonValue& value)
{
    SharedJsonDocument fresh = NewJsonDocument();
    if (!fresh)
        return;
    fresh->GetAllocator().SetTag(kDocumentTag);
    MergeFrom_Parser(value, *fresh, fresh->GetAllocator());
    watch.reset();
    tree = fresh;
    watch = std::make_unique<CCacheGrowthWatch>(tree);
}

void CRavennaDeviceCache::UpdateSession(std::string_view path, const JsonValue& value)
{
    if (!m_deviceTree)
        return;
    for (std::string_view kind : {std::string_view("sources"), std::string_view("sinks")}) {
        std::uint32_t id = 0;
        const SessionMatch match = MatchSessionPath(path, kind, id);
        if (match == SessionMatch::None)
            continue;
        if (match == SessionMatch::IdTooLarge) {
            TRACE(3, "session id too large in %.*s: change dropped\n", static_cast<int>(path.size()), path.data());
            return;
        }
        if (!value.IsNull() && !FitsDepthLimit(path, kSessionLevel, value))
            return;
        JsonMember* sessions = JsonLocateMember(*m_deviceTree, "sessions");
        JsonMember* list = sessions ? JsonLocateMember(sessions->value, kind) : nullptr;
        if (!list || !list->value.IsArray())
            return;
        MemoryPoolAllocator& allocator = m_deviceTree->GetAllocator();
        JsonValue* session = FindSession(kind, id);
        if (session) {
            if (value.IsNull())
                list->value.Erase(session);
            else
                MergeFrom_Parser(value, *session, allocator);
        } else if (!value.IsNull()) {
            JsonValue copy;
            JsonCopyFrom(copy, value, allocator, 0);
            JsonAppendElement(list->value, copy, allocator);
        }
        return;
    }
}

JsonValue* CRavennaDeviceCache::FindSession(std::string_view kind, std::uint32_t id)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!m_deviceTree)
        return nullptr;
    const JsonValue& sessions = JsonFindMember(*m_deviceTree, "sessions");
    const JsonValue& list = JsonFindMember(sessions, kind);
    if (!list.IsArray())
        return nullptr;
    const JsonValue wanted(id);
    // Elements that cannot be the session are counted and reported in one
    // line, not one line each: a device's list may hold millions.
    std::size_t withoutId = 0;
    JsonValue* found = nullptr;
    for (auto element = list.Begin(); element != list.End() && !found; ++element) {
        if (element->IsNull())
            continue;
        const JsonMember* member = element->IsObject() ? JsonLocateMember(*element, "id") : nullptr;
        if (!member)
            ++withoutId;
        else if (member->value == wanted)
            found = const_cast<JsonValue*>(&*element);
    }
    if (withoutId != 0)
        TRACE(4, "sessions %.*s: %zu elements without an \"id\" passed over\n", static_cast<int>(kind.size()),
              kind.data(), withoutId);
    return found;
}

SharedJsonDocument CRavennaDeviceCache::CopyTree(const SharedJsonDocument& tree)
{
    if (!tree)
        return {};
    SharedJsonDocument copy = NewJsonDocument();
    if (copy)
        JsonCopyFrom(*copy, *tree, copy->GetAllocator());
    return copy;
}

SharedJsonDocument CRavennaDeviceCache::CopyDeviceTree()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return CopyTree(m_deviceTree);
}

SharedJsonDocument CRavennaDeviceCache::CopyEngineTree()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return CopyTree(m_engineTree);
}

bool CRavennaDeviceCache::HasDeviceTree()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return static_cast<bool>(m_deviceTree);
}

bool CRavennaDeviceCache::HasEngineTree()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return static_cast<bool>(m_engineTree);
}
