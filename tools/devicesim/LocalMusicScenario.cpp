#include "LocalMusicScenario.h"

#include "devicelink/local/EOEMUIP_MessageId.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <utility>

namespace {

using namespace oem_ui_process;
using rapidjson::StringRef;

// What tells two connections apart: the group and channel of both ends.
std::string EndpointKey(const JsonValue& endpoint)
{
    return JsonToString(JsonFindMember(endpoint, "io_group_id")) + ' ' +
           JsonToString(JsonFindMember(endpoint, "channel_id"));
}

std::string ConnectionKey(const JsonValue& connection)
{
    return EndpointKey(JsonFindMember(connection, "in")) + '>' + EndpointKey(JsonFindMember(connection, "out"));
}

SharedJsonDocument Command(const char* name)
{
    SharedJsonDocument command = NewJsonDocument();
    command->SetObject();
    command->AddMember(StringRef("send"), StringRef(name), command->GetAllocator());
    return command;
}

SharedJsonDocument Publish(const std::string& path, const JsonValue& value)
{
    SharedJsonDocument command = NewJsonDocument();
    MemoryPoolAllocator& allocator = command->GetAllocator();
    command->SetObject();
    command->AddMember(StringRef("publish"), StringRef("/ravenna/settings"), allocator);
    JsonValue doc(rapidjson::kObjectType);
    JsonAddStringMember(doc, "path", path, allocator);
    JsonValue copy;
    JsonCopyFrom(copy, value, allocator);
    doc.AddMember(StringRef("value"), copy, allocator);
    command->AddMember(StringRef("doc"), doc, allocator);
    return command;
}

SharedJsonDocument Storage(const char* name, const char* storageName)
{
    SharedJsonDocument command = Command(name);
    command->AddMember(StringRef("name"), StringRef(storageName), command->GetAllocator());
    return command;
}

} // namespace

LocalMusicScenario::LocalMusicScenario(SimDeviceTree& tree, std::string factoryFile)
    : m_tree(tree)
    , m_strFactoryFile(std::move(factoryFile))
    , m_Snapshots(tree)
{
}

void LocalMusicScenario::SetStorageDir(const std::string& folder)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_strStorageDir = folder;
}

bool LocalMusicScenario::TreePublished() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_bTreePublished;
}

bool LocalMusicScenario::OnReceived(std::uint32_t msgId, const JsonValue& document, const std::string& command,
                                    std::vector<SharedJsonDocument>& sends, JsonValue& record,
                                    MemoryPoolAllocator& allocator)
{
    switch (msgId) {
    case EOEMUIP_OEM_ready:
        sends.push_back(Command("storage_dir"));
        sends.push_back(Storage("load", "main"));
        return false;
    case EOEMUIP_OEM_engine_loaded: {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_bTreePublished)
            return false;
        m_bTreePublished = true;
        if (const SharedJsonDocument tree = m_tree.DeviceState())
            sends.push_back(Publish("$", *tree));
        return false;
    }
    case EOEMUIP_OEM_send_command:
        if (command == "save") {
            sends.push_back(Storage("save", "main"));
        } else if (command == "load_from_factory") {
            {
                std::lock_guard<std::mutex> guard(m_lock);
                const bool bAgain = m_bFactoryLoaded;
                m_bFactoryLoaded = true;
                if (bAgain) {
                    JsonAddStringMember(record, "scenario", "factory already loaded", allocator);
                    return false;
                }
            }
            std::string error;
            if (!WriteFactoryFile(error)) {
                JsonAddStringMember(record, "error", error, allocator);
                return false;
            }
            JsonAddStringMember(record, "scenario", "factory file written", allocator);
            sends.push_back(Storage("load", "main"));
        }
        return false;
    case EOEMUIP_OEM_set_config:
        break;
    default:
        return false;
    }

    const std::string_view path = JsonReadString(JsonFindMember(document, "path"));
    const JsonValue& value = JsonFindMember(document, "value");
    {
        std::string folder;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            folder = m_strStorageDir;
        }
        std::string error;
        if (m_Snapshots.OnAction(path, value, folder, sends, error)) {
            JsonAddStringMember(record, error.empty() ? "scenario" : "error",
                                error.empty() ? std::string("snapshot action") : error, allocator);
            return true;
        }
    }
    const bool bCreateConnections = path == "$.actions.create_connections";
    if (bCreateConnections || path == "$.actions.delete_connections") {
        std::size_t leftOut = 0;
        if (!ChangeConnections(value, bCreateConnections, leftOut))
            JsonAddStringMember(record, "error", "connections not changed", allocator);
        if (leftOut > 0) {
            // Once for the whole action, however many it leaves out.
            const std::string cut = std::to_string(leftOut) + " connection elements left out: the device holds " +
                                    std::to_string(kMaxConnections) + " connections at most";
            std::fprintf(stderr, "quarna-devicesim: %s\n", cut.c_str());
            JsonAddStringMember(record, "cut", cut, allocator);
        }
        if (const SharedJsonDocument connections = m_tree.SnapshotAt("$._connections"))
            sends.push_back(Publish("$._connections", *connections));
        return true;
    }
    const bool bCreatePath = path == "$.actions.create_path";
    if (bCreatePath || path == "$.actions.delete_path") {
        if (!ChangePaths(value, bCreatePath))
            JsonAddStringMember(record, "error", "paths not changed", allocator);
        std::lock_guard<std::mutex> guard(m_lock);
        record.AddMember(StringRef("paths"), JsonValue(static_cast<std::uint64_t>(m_Paths.size())), allocator);
        return true;
    }
    // The engine's IO groups are only recorded.
    return path == "$.actions.set_engine_ios_info";
}

bool LocalMusicScenario::ChangeConnections(const JsonValue& elements, bool bCreate, std::size_t& leftOut)
{
    leftOut = 0;
    if (!elements.IsArray())
        return false;
    SharedJsonDocument connections = m_tree.SnapshotAt("$._connections");
    if (!connections)
        return false;
    if (!connections->IsArray())
        connections->SetArray();
    MemoryPoolAllocator& allocator = connections->GetAllocator();
    // An action never looks at more elements than the list may hold.
    const rapidjson::SizeType looked = std::min<rapidjson::SizeType>(elements.Size(), kMaxConnections);
    leftOut = elements.Size() - looked;
    if (bCreate) {
        std::lock_guard<std::mutex> guard(m_lock);
        for (rapidjson::SizeType i = 0; i < looked; ++i) {
            const JsonValue& element = elements[i];
            if (!element.IsObject())
                continue;
            if (connections->Size() >= kMaxConnections) {
                ++leftOut;
                continue;
            }
            JsonValue added;
            JsonCopyFrom(added, element, allocator);
            JsonGetOrAddMember(added, "id", allocator).SetInt(m_nNextConnectionId++);
            connections->PushBack(added, allocator);
        }
    } else {
        // Each element removes the first connection it names, as one pass
        // over the list: how many times each connection is named.
        std::unordered_map<std::string, std::size_t> removals;
        for (rapidjson::SizeType i = 0; i < looked; ++i) {
            if (elements[i].IsObject())
                ++removals[ConnectionKey(elements[i])];
        }
        JsonValue kept(rapidjson::kArrayType);
        kept.Reserve(connections->Size(), allocator);
        for (JsonValue& connection : connections->GetArray()) {
            const auto named = removals.find(ConnectionKey(connection));
            if (named != removals.end() && named->second > 0) {
                --named->second;
                continue;
            }
            kept.PushBack(connection, allocator);
        }
        static_cast<JsonValue&>(*connections).Swap(kept);
    }
    JsonDocument change;
    change.SetObject();
    change.AddMember(StringRef("path"), StringRef("$._connections"), change.GetAllocator());
    JsonValue copy;
    JsonCopyFrom(copy, *connections, change.GetAllocator());
    change.AddMember(StringRef("value"), copy, change.GetAllocator());
    return m_tree.Apply(change);
}

bool LocalMusicScenario::ChangePaths(const JsonValue& value, bool bCreate)
{
    if (!value.IsObject())
        return false;
    // A removal may name its destinations alone.
    const JsonMember* insMember = JsonLocateMember(value, "ins");
    const JsonMember* outsMember = JsonLocateMember(value, "outs");
    const JsonValue& ins = insMember ? insMember->value : JsonSharedNull();
    const JsonValue& outs = outsMember ? outsMember->value : JsonSharedNull();
    std::lock_guard<std::mutex> guard(m_lock);
    if (ins.IsArray()) {
        for (rapidjson::SizeType i = 0; i < ins.Size(); ++i) {
            const std::string key = JsonToString(ins[i]);
            if (!bCreate)
                m_Paths.erase(key);
            else
                m_Paths[key] = outs.IsArray() && i < outs.Size() ? JsonToString(outs[i]) : std::string("[]");
        }
        return true;
    }
    if (bCreate || !outs.IsArray())
        return false;
    // Removed destinations alone: every source loses them.
    for (const JsonValue& group : outs.GetArray()) {
        const std::string removed = JsonToString(group);
        for (auto it = m_Paths.begin(); it != m_Paths.end();)
            it = it->second == removed ? m_Paths.erase(it) : std::next(it);
    }
    return true;
}

bool LocalMusicScenario::WriteFactoryFile(std::string& error)
{
    std::ifstream in(m_strFactoryFile, std::ios::binary);
    if (!in) {
        error = "cannot read the factory engine file " + m_strFactoryFile;
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string folder;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        folder = m_strStorageDir;
    }
    if (folder.empty()) {
        error = "no storage folder yet";
        return false;
    }
    if (folder.back() != '/')
        folder += '/';
    std::ofstream out(folder + kEngineFileName, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        error = "cannot write " + folder + kEngineFileName;
        return false;
    }
    return true;
}
