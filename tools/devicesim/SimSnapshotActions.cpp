#include "SimSnapshotActions.h"

#include <cstdio>
#include <fstream>

namespace {

using rapidjson::StringRef;

constexpr std::string_view kActions = "$.actions.";
constexpr int kSlots = 18;
constexpr const char* kSubsetsPath = "$._oem_ui_process_engine.subsets.";

bool ReadSlot(const JsonValue& value, int& slot)
{
    return JsonTryReadInt32(value, slot) && slot >= 0 && slot < kSlots;
}

bool IsCategory(std::string_view text)
{
    if (text.empty() || text.size() > 32)
        return false;
    for (const char c : text)
        if (!(c >= 'a' && c <= 'z') && c != '_')
            return false;
    return true;
}

SharedJsonDocument Request(const char* send, const std::string& name)
{
    SharedJsonDocument command = NewJsonDocument();
    MemoryPoolAllocator& allocator = command->GetAllocator();
    command->SetObject();
    command->AddMember(StringRef("send"), StringRef(send), allocator);
    JsonAddStringMember(*command, "name", name, allocator);
    return command;
}

std::string LumoFile(const std::string& storageDir, int slot)
{
    std::string folder = storageDir;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + "lumo_preset_" + std::to_string(slot) + ".cfg";
}

} // namespace

SimSnapshotActions::SimSnapshotActions(SimDeviceTree& tree) : m_tree(tree)
{
}

bool SimSnapshotActions::OnAction(std::string_view path, const JsonValue& value, const std::string& storageDir,
                                  std::vector<SharedJsonDocument>& sends, std::string& error) const
{
    if (path.substr(0, kActions.size()) != kActions)
        return false;
    const std::string_view action = path.substr(kActions.size());
    const bool bPreset = action == "save_to_preset" || action == "load_from_preset" || action == "delete_preset";
    const bool bSubset = action == "store_to_subset" || action == "recall_from_subset" ||
                         action == "update_subset" || action == "delete_subset";
    if (!bPreset && !bSubset)
        return false;

    int slot = -1;
    if (bPreset) {
        if (!ReadSlot(value, slot)) {
            error = std::string(action) + " needs a slot number from 0 to 17";
            return true;
        }
        const std::string name = "preset_" + std::to_string(slot);
        if (action == "save_to_preset") {
            if (SavePreset(slot, storageDir, error))
                sends.push_back(Request("save", name));
        } else if (action == "load_from_preset") {
            sends.push_back(Request("load", name));
        } else {
            std::remove(LumoFile(storageDir, slot).c_str());
            sends.push_back(Request("delete", name));
        }
        return true;
    }

    const std::string_view category = JsonReadString(JsonFindMember(value, "category"));
    if (!IsCategory(category) || !ReadSlot(JsonFindMember(value, "id"), slot)) {
        error = std::string(action) + " needs a \"category\" and an \"id\" from 0 to 17";
        return true;
    }
    const std::string name = std::string(category) + "_" + std::to_string(slot);
    if (action == "delete_subset") {
        sends.push_back(Request("delete", name));
    } else if (action == "update_subset") {
        SharedJsonDocument command = NewJsonDocument();
        MemoryPoolAllocator& allocator = command->GetAllocator();
        command->SetObject();
        command->AddMember(StringRef("send"), StringRef("configure"), allocator);
        JsonValue doc(rapidjson::kObjectType);
        JsonAddStringMember(doc, "path",
                            kSubsetsPath + std::string(category) + "[?(@.id==" + std::to_string(slot) + ")][0]",
                            allocator);
        JsonValue properties(rapidjson::kObjectType);
        for (const char* member : {"name", "comment", "color"})
            if (JsonHasMember(value, member))
                JsonAddStringMember(properties, member, JsonReadString(JsonFindMember(value, member)), allocator);
        doc.AddMember(StringRef("value"), properties, allocator);
        command->AddMember(StringRef("doc"), doc, allocator);
        sends.push_back(command);
    } else {
        const JsonValue& target = JsonFindMember(value, "path");
        if (JsonReadString(target).empty()) {
            error = std::string(action) + " needs a \"path\"";
            return true;
        }
        SharedJsonDocument command = Request(action == "store_to_subset" ? "store" : "recall", name);
        JsonAddStringMember(*command, "path", JsonReadString(target), command->GetAllocator());
        sends.push_back(command);
    }
    return true;
}

bool SimSnapshotActions::SavePreset(int slot, const std::string& storageDir, std::string& error) const
{
    if (storageDir.empty()) {
        error = "no storage folder yet";
        return false;
    }
    JsonDocument lumo;
    lumo.SetObject();
    JsonValue properties(rapidjson::kObjectType);
    if (const SharedJsonDocument current = m_tree.SnapshotAt("$._config_properties"); current && current->IsObject())
        JsonCopyFrom(properties, *current, lumo.GetAllocator());
    lumo.AddMember(StringRef("_config_properties"), properties, lumo.GetAllocator());
    const std::string file = LumoFile(storageDir, slot);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << JsonToString(lumo);
    out.close();
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}
