#include "SimScreenServices.h"

#include <cstdint>
#include <string_view>

namespace {

using rapidjson::StringRef;

constexpr std::string_view kMeterActions = "$._modules[?(@.id==3)][0].actions";
constexpr const char* kMeterState = "$._modules[?(@.id==3)][0].state";
constexpr std::string_view kDeviceActions = "$.actions.";
constexpr int kPeerModuleType = 252;

std::string ModulePath(std::int64_t id)
{
    return "$._modules[?(@.id==" + std::to_string(id) + ")][0]";
}

SharedJsonDocument Change(const std::string& path, const JsonValue& value)
{
    SharedJsonDocument change = NewJsonDocument();
    MemoryPoolAllocator& allocator = change->GetAllocator();
    change->SetObject();
    JsonAddStringMember(*change, "path", path, allocator);
    JsonValue copy;
    JsonCopyFrom(copy, value, allocator);
    change->AddMember(StringRef("value"), copy, allocator);
    return change;
}

bool ReadInt(const JsonValue& object, const char* name, std::int64_t& out)
{
    const JsonValue& value = JsonFindMember(object, name);
    if (!value.IsInt64())
        return false;
    out = value.GetInt64();
    return true;
}

// Clears the holds of one direction of one module's meters: every channel,
// or only `channel` when it is not negative.
void ClearHolds(JsonValue& meters, const char* direction, std::int64_t channel)
{
    JsonMember* side = JsonLocateMember(meters, direction);
    if (!side || !side->value.IsObject())
        return;
    for (const char* key : {"levels_hold", "ov_clips_hold"}) {
        JsonMember* holds = JsonLocateMember(side->value, key);
        if (!holds || !holds->value.IsArray())
            continue;
        for (rapidjson::SizeType i = 0; i < holds->value.Size(); ++i) {
            if (channel < 0 || static_cast<std::int64_t>(i) == channel)
                holds->value[i].SetInt(0);
        }
    }
}

// The cleared assignment, as the peering tables write it.
JsonValue ClearedPeering(MemoryPoolAllocator& allocator)
{
    JsonValue remote(rapidjson::kObjectType);
    JsonAddStringMember(remote, "device_bonjour_name", "", allocator);
    JsonAddStringMember(remote, "device_hostname", "", allocator);
    JsonAddStringMember(remote, "device_io_group", "", allocator);
    JsonAddIntMember(remote, "device_io_group_type", 0, allocator);
    JsonAddIntMember(remote, "device_io_group_sub_type", 0, allocator);
    JsonAddIntMember(remote, "device_io_group_channel_offset", 0, allocator);
    JsonValue peering(rapidjson::kObjectType);
    JsonAddBoolMember(peering, "peer_input", true, allocator);
    JsonAddBoolMember(peering, "peer_analog", false, allocator);
    JsonAddStringMember(peering, "io_name", "", allocator);
    JsonAddIntMember(peering, "io_nb_channels", 0, allocator);
    JsonAddBoolMember(peering, "io_show_input", false, allocator);
    JsonAddBoolMember(peering, "io_show_output", false, allocator);
    peering.AddMember(StringRef("remote"), remote, allocator);
    return peering;
}

} // namespace

SimScreenServices::SimScreenServices(SimDeviceTree& tree) : m_tree(tree)
{
}

bool SimScreenServices::SetDevices(const JsonValue& devices)
{
    if (!devices.IsArray())
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    JsonCopyFrom(m_devices, devices, m_devices.GetAllocator());
    return true;
}

SharedJsonDocument SimScreenServices::Answer(const std::string& query) const
{
    if (query != "devices")
        return nullptr;
    SharedJsonDocument answer = NewJsonDocument();
    MemoryPoolAllocator& allocator = answer->GetAllocator();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_devices.IsArray()) {
            JsonCopyFrom(*answer, m_devices, allocator);
            return answer;
        }
    }
    // Until the driver says otherwise the device has found only itself.
    const SharedJsonDocument name = m_tree.SnapshotAt("$.identity.name");
    const SharedJsonDocument host = m_tree.SnapshotAt("$.network.hostname");
    JsonValue self(rapidjson::kObjectType);
    JsonAddStringMember(self, "name", name && name->IsString() ? JsonReadString(*name) : "", allocator);
    JsonAddStringMember(self, "hostname", host && host->IsString() ? JsonReadString(*host) : "", allocator);
    JsonAddStringMember(self, "address", "127.0.0.1", allocator);
    JsonAddIntMember(self, "port", 80, allocator);
    JsonValue txt(rapidjson::kArrayType);
    txt.PushBack(JsonValue("QVEN_family:true", allocator), allocator);
    self.AddMember(StringRef("txt_records"), txt, allocator);
    JsonAddBoolMember(self, "ghost", false, allocator);
    JsonAddBoolMember(self, "ourself", true, allocator);
    answer->SetArray();
    answer->PushBack(self, allocator);
    return answer;
}

bool SimScreenServices::OnChange(const JsonValue& change, std::vector<SharedJsonDocument>& reports,
                                 std::string& action, std::string& error)
{
    const JsonMember* path = change.IsObject() ? JsonLocateMember(change, "path") : nullptr;
    const JsonMember* value = change.IsObject() ? JsonLocateMember(change, "value") : nullptr;
    if (!path || !path->value.IsString() || !value) {
        error = "malformed change document: it needs a text \"path\" and a \"value\"";
        return false;
    }
    const std::string where = JsonReadStdString(path->value);
    if (where.compare(0, kMeterActions.size(), kMeterActions) == 0) {
        const std::string_view rest = std::string_view(where).substr(kMeterActions.size());
        if (rest.empty() && value->value.IsObject()) {
            for (auto m = value->value.MemberBegin(); m != value->value.MemberEnd(); ++m) {
                action = JsonReadStdString(m->name);
                if (!ResetHolds(action, m->value, error))
                    return false;
            }
            return true;
        }
        if (rest.size() > 1 && rest[0] == '.') {
            action = std::string(rest.substr(1));
            return ResetHolds(action, value->value, error);
        }
    }
    if (where.compare(0, kDeviceActions.size(), kDeviceActions) == 0) {
        action = where.substr(kDeviceActions.size());
        if (action == "clear_all_peers")
            return ClearPeers(value->value, reports, error);
        error = "the device action " + action + " is not simulated";
        return false;
    }
    if (!m_tree.Apply(change)) {
        error = "change not placed at " + where;
        return false;
    }
    Report(where, reports);
    return true;
}

bool SimScreenServices::ResetHolds(const std::string& name, const JsonValue& value, std::string& error)
{
    std::int64_t module = -1;
    std::int64_t channel = -1;
    const char* direction = nullptr;
    const JsonValue* channels = nullptr;
    if (name == "meter_reset_all_holds") {
    } else if (name == "meter_reset_modules_holds") {
        const JsonValue& ins = JsonFindMember(value, "ins");
        const JsonValue& outs = JsonFindMember(value, "outs");
        channels = ins.IsArray() ? &ins : outs.IsArray() ? &outs : nullptr;
        direction = ins.IsArray() ? "ins" : "outs";
        if (!ReadInt(value, "module_id", module) || !channels) {
            error = "meter_reset_modules_holds needs a \"module_id\" and a list of \"ins\" or \"outs\"";
            return false;
        }
    } else if (name == "meter_reset_module_channel_holds") {
        if (!ReadInt(value, "module_id", module) || !ReadInt(value, "channel_idx", channel) || channel < 0) {
            error = "meter_reset_module_channel_holds needs a \"module_id\" and a \"channel_idx\"";
            return false;
        }
        direction = JsonToBool(JsonFindMember(value, "inputs")) ? "ins" : "outs";
    } else {
        error = "unknown meter action " + name;
        return false;
    }

    const SharedJsonDocument state = m_tree.SnapshotAt(kMeterState);
    JsonValue* modules = state ? &JsonGetOrAddMember(*state, "_modules", state->GetAllocator()) : nullptr;
    if (!modules || !modules->IsArray()) {
        error = "module 3 has no meter state";
        return false;
    }
    for (JsonValue& entry : modules->GetArray()) {
        std::int64_t id = -1;
        JsonMember* meters = entry.IsObject() ? JsonLocateMember(entry, "meters") : nullptr;
        if (!meters || !ReadInt(entry, "id", id) || (module >= 0 && id != module))
            continue;
        if (!direction) {
            ClearHolds(meters->value, "ins", -1);
            ClearHolds(meters->value, "outs", -1);
        } else if (channels) {
            for (const JsonValue& index : channels->GetArray()) {
                if (index.IsInt64() && index.GetInt64() >= 0)
                    ClearHolds(meters->value, direction, index.GetInt64());
            }
        } else {
            ClearHolds(meters->value, direction, channel);
        }
    }
    JsonDocument change;
    change.SetObject();
    change.AddMember(StringRef("path"), StringRef(kMeterState), change.GetAllocator());
    JsonValue copy;
    JsonCopyFrom(copy, *state, change.GetAllocator());
    change.AddMember(StringRef("value"), copy, change.GetAllocator());
    if (!m_tree.Apply(change)) {
        error = "module 3's meter state not written";
        return false;
    }
    return true;
}

bool SimScreenServices::ClearPeers(const JsonValue& value, std::vector<SharedJsonDocument>& reports,
                                   std::string& error)
{
    const JsonValue& host = JsonFindMember(value, "device_hostname");
    if (!host.IsString() || host.GetStringLength() == 0) {
        error = "clear_all_peers needs a \"device_hostname\"";
        return false;
    }
    const SharedJsonDocument modules = m_tree.SnapshotAt("$._modules");
    if (!modules || !modules->IsArray()) {
        error = "the device has no modules";
        return false;
    }
    for (const JsonValue& module : modules->GetArray()) {
        std::int64_t id = -1;
        std::int64_t type = -1;
        if (!ReadInt(module, "id", id) || !ReadInt(module, "type", type) || type != kPeerModuleType)
            continue;
        const JsonValue& remote = JsonFindMember(JsonFindMember(module, "peering"), "remote");
        if (JsonFindMember(remote, "device_hostname") != host)
            continue;
        JsonDocument change;
        MemoryPoolAllocator& allocator = change.GetAllocator();
        change.SetObject();
        JsonAddStringMember(change, "path", ModulePath(id), allocator);
        JsonValue cleared(rapidjson::kObjectType);
        cleared.AddMember(StringRef("peering"), ClearedPeering(allocator), allocator);
        change.AddMember(StringRef("value"), cleared, allocator);
        if (m_tree.Apply(change))
            Report(ModulePath(id), reports);
    }
    return true;
}

void SimScreenServices::Report(const std::string& path, std::vector<SharedJsonDocument>& reports) const
{
    if (const SharedJsonDocument node = m_tree.SnapshotAt(path))
        reports.push_back(Change(path, *node));
}
