#include "SimDeviceTree.h"

#include "json/CJsonMemberIndex.h"

#include <fstream>
#include <iterator>

namespace {

constexpr const char* kEngineMember = "_oem_ui_process_engine";

void Merge(JsonValue& target, const JsonValue& source, MemoryPoolAllocator& allocator)
{
    if (!source.IsObject() || !target.IsObject()) {
        JsonCopyFrom(target, source, allocator);
        return;
    }
    CJsonMemberIndex members(target, source.MemberCount());
    for (auto m = source.MemberBegin(); m != source.MemberEnd(); ++m) {
        const std::string_view name = JsonReadString(m->name);
        if (JsonMember* existing = members.Locate(name)) {
            Merge(existing->value, m->value, allocator);
            continue;
        }
        JsonCopyFrom(members.Append(name, allocator), m->value, allocator);
    }
}

// Splits "<parent>[?(@.id==<id>)][0]" or "<parent>.<member>".
struct LastStep {
    std::string_view parent;
    std::string_view member;
    std::string_view filter; // the id text, quotes included
    bool ok = false;
};

LastStep SplitLastStep(std::string_view path)
{
    LastStep step;
    constexpr std::string_view kFilterEnd = ")][0]";
    if (path.size() > kFilterEnd.size() && path.substr(path.size() - kFilterEnd.size()) == kFilterEnd) {
        const std::size_t open = path.rfind("[?(@.id==");
        if (open == std::string_view::npos)
            return step;
        step.parent = path.substr(0, open);
        step.filter = path.substr(open + 9, path.size() - kFilterEnd.size() - open - 9);
        step.ok = !step.filter.empty();
        return step;
    }
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot + 1 >= path.size())
        return step;
    step.parent = path.substr(0, dot);
    step.member = path.substr(dot + 1);
    step.ok = step.member.find_first_of("[]()@?=") == std::string_view::npos;
    return step;
}

SharedJsonDocument CopyOf(const JsonValue& value)
{
    SharedJsonDocument copy = NewJsonDocument();
    if (copy)
        JsonCopyFrom(*copy, value, copy->GetAllocator());
    return copy;
}

} // namespace

SimDeviceTree::SimDeviceTree()
{
    m_tree.SetObject();
}

bool SimDeviceTree::Load(const std::string& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file;
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadText(text, error);
}

bool SimDeviceTree::LoadText(std::string_view text, std::string& error)
{
    JsonDocument parsed;
    const JsonParseResult result = JsonParse(parsed, text);
    if (!result) {
        error = "parse error at offset " + std::to_string(result.offset) + ": " + result.message;
        return false;
    }
    if (!parsed.IsObject()) {
        error = "the device tree is not an object";
        return false;
    }
    JsonValue& engine = JsonGetOrAddMember(parsed, kEngineMember, parsed.GetAllocator());
    if (!engine.IsObject())
        engine.SetObject();
    // The new tree comes with its own pool: the old tree's pool, which
    // never gives anything back while it lives, goes with it (after the
    // lock, as `parsed`).
    std::lock_guard<std::mutex> guard(m_lock);
    m_tree.Swap(parsed);
    m_nCompactBytes = m_tree.GetAllocator().Size();
    return true;
}

void SimDeviceTree::CompactIfWasteful()
{
    // Every change allocates from the pool and nothing replaced is given
    // back: once the pool has grown well beyond the tree as it was last
    // laid out, the tree moves to a fresh pool. A copy of the tree each
    // time the pool has grown several times over keeps the cost of a change
    // constant on average.
    if (m_tree.GetAllocator().Size() < kCompactFactor * m_nCompactBytes + kCompactSlack)
        return;
    JsonDocument fresh;
    JsonCopyFrom(fresh, m_tree, fresh.GetAllocator());
    m_tree.Swap(fresh);
    m_nCompactBytes = m_tree.GetAllocator().Size();
}

bool SimDeviceTree::Apply(const JsonValue& change)
{
    if (!change.IsObject())
        return false;
    const JsonMember* pathMember = JsonLocateMember(change, "path");
    if (!pathMember || !pathMember->value.IsString())
        return false;
    const std::string_view path = JsonReadString(pathMember->value);
    const JsonMember* valueMember = JsonLocateMember(change, "value");
    const JsonValue& value = valueMember ? valueMember->value : JsonSharedNull();

    std::lock_guard<std::mutex> guard(m_lock);
    const bool placed = ApplyLocked(path, value);
    if (placed)
        CompactIfWasteful();
    return placed;
}

bool SimDeviceTree::ApplyLocked(std::string_view path, const JsonValue& value)
{
    MemoryPoolAllocator& allocator = m_tree.GetAllocator();
    const LastStep step = SplitLastStep(path);
    if (JsonValue* node = JsonPathFind("$", static_cast<JsonValue*>(&m_tree), path)) {
        if (value.IsNull() && step.ok && !step.filter.empty()) {
            JsonValue* parent = JsonPathFind("$", static_cast<JsonValue*>(&m_tree), step.parent);
            if (parent && parent->IsArray()) {
                parent->Erase(node);
                return true;
            }
        }
        if (node == &m_tree && !value.IsObject())
            return false;
        Merge(*node, value, allocator);
        return true;
    }
    if (!step.ok || value.IsNull())
        return false;
    JsonValue* parent = step.parent == "$" ? static_cast<JsonValue*>(&m_tree)
                                          : JsonPathFind("$", static_cast<JsonValue*>(&m_tree), step.parent);
    if (!parent)
        return false;
    if (!step.filter.empty()) {
        if (!parent->IsArray())
            return false;
        JsonValue copy;
        JsonCopyFrom(copy, value, allocator);
        parent->PushBack(copy, allocator);
        return true;
    }
    if (!parent->IsObject())
        return false;
    JsonValue& added = JsonGetOrAddMemberCopy(*parent, step.member, allocator);
    JsonCopyFrom(added, value, allocator);
    return true;
}

SharedJsonDocument SimDeviceTree::Snapshot() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return CopyOf(m_tree);
}

SharedJsonDocument SimDeviceTree::DeviceState() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    SharedJsonDocument copy = NewJsonDocument();
    if (!copy)
        return copy;
    copy->SetObject();
    for (auto m = m_tree.MemberBegin(); m != m_tree.MemberEnd(); ++m) {
        if (JsonReadString(m->name) == kEngineMember)
            continue;
        JsonValue& added = JsonGetOrAddMemberCopy(*copy, JsonReadString(m->name), copy->GetAllocator());
        JsonCopyFrom(added, m->value, copy->GetAllocator());
    }
    return copy;
}

SharedJsonDocument SimDeviceTree::EngineState() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (const JsonMember* engine = JsonLocateMember(m_tree, kEngineMember))
        return CopyOf(engine->value);
    SharedJsonDocument empty = NewJsonDocument();
    if (empty)
        empty->SetObject();
    return empty;
}

SharedJsonDocument SimDeviceTree::SnapshotAt(std::string_view path) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const JsonValue* node = JsonPathFind("$", static_cast<const JsonValue*>(&m_tree), path);
    return node ? CopyOf(*node) : SharedJsonDocument();
}
