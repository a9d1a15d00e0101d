// quarna-mixer: the mixer model without an engine or a device.
//
//   quarna-mixer dump --storage   prints the default mixer as the engine
//                                 stores it
//   quarna-mixer dump --full      prints it as the engine publishes it
//   quarna-mixer replay FILE      applies the change documents of FILE, one
//                                 {"path": ..., "value": ...} per line, to a
//                                 default mixer as live changes; a document
//                                 at "$.ios" or "$._connections" is applied
//                                 as the device reports it
//
// dump writes indented JSON. replay writes one JSON line per change: its
// line number and path, what the mixer publishes, the change set (kind
// name: ids), the documents it sends the device and its OSC feedback, and
// the peered strips with their names and matrix rows; or the line number
// and an "error". Blank lines are skipped. Standard output carries nothing
// but these results: the mixer's trace and the JSON layer's complaints go to
// standard error. Exit codes: 0
// done, 1 failed (for replay: a file that cannot be read or a change that
// could not be applied; the others are still applied), 2 usage.

#include "mixer/CChangeSet.h"
#include "mixer/CInput.h"
#include "mixer/CMixer.h"
#include "mixer/CStrip.h"
#include "mixer/CStrips.h"
#include "mixer/IMixerEngine.h"
#include "mixer/MixerJson.h"

#include "json/ChangeDocument.h"
#include "json/Json.h"
#include "json/JsonReads.h"

#include "ResultsOutput.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The results' stream: standard output's descriptor, kept apart from the
// trace and the JSON layer's complaints.
std::FILE* g_results = stdout;

using namespace oem_ui_process::music_engine;
using oem_ui_process::music_engine::CChangeSet;
using oem_ui_process::music_engine::CMixer;
using oem_ui_process::music_engine::IMixerEngine;

const std::string kEngineRoot = "$._oem_ui_process_engine";

// An engine without a device: what the mixer would send goes nowhere.
class CDetachedEngine : public IMixerEngine {
public:
    void SetOnDevice(const std::string&, const JsonValue&) override {}
    void Publish(const std::string&, const JsonValue&) override {}
    const std::string& GetEngineRootPath() const override { return kEngineRoot; }
    bool IsOSCOutputEnabled() const override { return false; }
    void SendOSCText(const std::string&) override {}
    int GetShownBusId() const override { return 0; }
};

// An engine that keeps what the mixer sends the device, as the compact text
// of each change document, and whose OSC output is on, so that a replay
// shows everything a change leads to.
class CReplayEngine : public IMixerEngine {
public:
    void SetOnDevice(const std::string& path, const JsonValue& value) override
    {
        if (const SharedJsonDocument change = NewChangeDocument(path, value))
            m_sets.push_back(JsonToString(*change));
    }
    // Only the screens' channel reaches the mixer's publications.
    void Publish(const std::string&, const JsonValue& changes) override
    {
        if (!changes.IsArray())
            return;
        for (const JsonValue& change : changes.GetArray())
            m_published.push_back(JsonToString(change));
    }
    const std::string& GetEngineRootPath() const override { return kEngineRoot; }
    bool IsOSCOutputEnabled() const override { return true; }
    void SendOSCText(const std::string& text) override { m_oscTexts.push_back(text); }
    int GetShownBusId() const override { return 0; }

    std::vector<std::string> TakeSets() { return std::exchange(m_sets, {}); }
    std::vector<std::string> TakeOSCTexts() { return std::exchange(m_oscTexts, {}); }
    std::vector<std::string> TakePublished() { return std::exchange(m_published, {}); }

private:
    std::vector<std::string> m_sets;
    std::vector<std::string> m_published;
    std::vector<std::string> m_oscTexts;
};

// The change kinds by name, as the change sets are printed.
const std::pair<unsigned, const char*> kChangeKindNames[] = {
    {EMCK_input_added, "input_added"},
    {EMCK_input_removed, "input_removed"},
    {EMCK_inputs_changed, "inputs_changed"},
    {EMCK_connection_state, "connection_state"},
    {EMCK_input_link, "input_link"},
    {EMCK_input_collapsed_link, "input_collapsed_link"},
    {EMCK_output_added, "output_added"},
    {EMCK_output_removed, "output_removed"},
    {EMCK_outputs_changed, "outputs_changed"},
    {EMCK_bus_added, "bus_added"},
    {EMCK_bus_removed, "bus_removed"},
    {EMCK_busses_changed, "busses_changed"},
    {EMCK_bus_enabled, "bus_enabled"},
    {EMCK_bus_name, "bus_name"},
    {EMCK_bus_color, "bus_color"},
    {EMCK_bus_returns, "bus_returns"},
    {EMCK_bus_master_gain, "bus_master_gain"},
    {EMCK_bus_solo, "bus_solo"},
    {EMCK_bus_state, "bus_state"},
    {EMCK_bus_outputs, "bus_outputs"},
    {EMCK_strip_added, "strip_added"},
    {EMCK_strip_removed, "strip_removed"},
    {EMCK_strips_changed, "strips_changed"},
    {EMCK_strip_enabled, "strip_enabled"},
    {EMCK_strip_name, "strip_name"},
    {EMCK_strip_color, "strip_color"},
    {EMCK_strip_group, "strip_group"},
    {EMCK_strip_self_cue, "strip_self_cue"},
    {EMCK_strip_daw_to_all, "strip_daw_to_all"},
    {EMCK_strip_daw_isolate, "strip_daw_isolate"},
    {EMCK_strip_state, "strip_state"},
    {EMCK_send_added, "send_added"},
    {EMCK_send_removed, "send_removed"},
    {EMCK_sends_changed, "sends_changed"},
    {EMCK_send_gain, "send_gain"},
    {EMCK_send_pan, "send_pan"},
    {EMCK_send_solo, "send_solo"},
    {EMCK_send_mute, "send_mute"},
    {EMCK_send_visibility, "send_visibility"},
    {EMCK_group_added, "group_added"},
    {EMCK_group_removed, "group_removed"},
    {EMCK_groups_changed, "groups_changed"},
    {EMCK_group_enabled, "group_enabled"},
    {EMCK_group_name, "group_name"},
    {EMCK_group_color, "group_color"},
    {EMCK_group_collapsed, "group_collapsed"},
};

int Usage()
{
    std::fprintf(stderr, "usage: quarna-mixer dump --storage|--full\n"
                         "       quarna-mixer replay FILE\n");
    return 2;
}

void PrintLine(const JsonValue& object)
{
    const std::string text = JsonToString(object);
    std::fwrite(text.data(), 1, text.size(), g_results);
    std::fputc('\n', g_results);
}

// Appends a member holding the JSON texts as values; texts that do not parse
// (none should) are kept as strings.
void AddParsedTexts(JsonValue& object, const char* key, const std::vector<std::string>& texts,
                    MemoryPoolAllocator& allocator)
{
    JsonValue array(rapidjson::kArrayType);
    for (const std::string& text : texts) {
        JsonDocument parsed;
        JsonValue entry;
        if (JsonParse(parsed, text))
            entry.CopyFrom(parsed, allocator);
        else
            entry.SetString(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator);
        array.PushBack(entry, allocator);
    }
    object.AddMember(JsonValue(key, allocator), array, allocator);
}

void AddChangeSet(JsonValue& object, const CChangeSet& changeSet, MemoryPoolAllocator& allocator)
{
    JsonValue kinds(rapidjson::kObjectType);
    for (const auto& [kind, name] : kChangeKindNames) {
        const CChangeSet::IdList& ids = changeSet.GetChanged(kind);
        if (ids.empty())
            continue;
        JsonValue list(rapidjson::kArrayType);
        for (const std::uint32_t id : ids)
            list.PushBack(static_cast<std::int32_t>(id), allocator);
        kinds.AddMember(JsonValue(name, allocator), list, allocator);
    }
    object.AddMember("change_set", kinds, allocator);
}

// The path below the mixer, as the engine's dispatcher hands it on; false
// when the path does not lie at or below the mixer.
bool MixerRelativePath(std::string_view path, const std::string& mixerPath, std::string_view& relative)
{
    if (path.substr(0, mixerPath.size()) != mixerPath)
        return false;
    relative = path.substr(mixerPath.size());
    if (relative.empty())
        return true;
    if (relative.front() == '.') {
        relative.remove_prefix(1);
        return true;
    }
    // "[..." right after the mixer names nothing in it; any other character
    // belongs to another member's name.
    return false;
}

// A member's value; null when the value is no object or lacks it. Quiet: a
// replay's output lines are its result.
const JsonValue& QuietMember(const JsonValue& object, const char* name)
{
    if (object.IsObject()) {
        const auto member = object.FindMember(name);
        if (member != object.MemberEnd())
            return member->value;
    }
    return JsonSharedNull();
}

// An IO group id as the device writes it, decimal text; -1 otherwise.
std::int32_t GroupId(const JsonValue& value)
{
    const std::string_view text = JsonReadString(value);
    std::int32_t id = -1;
    if (std::from_chars(text.data(), text.data() + text.size(), id).ec != std::errc())
        return -1;
    return id;
}

// The device's connection table reduced to the source of each DAW/AUX
// playback channel (groups 1012-1017) and of each AES67 channel (group
// 1018), as the engine hands them to the mixer.
void ApplyConnections(CMixer& mixer, const JsonValue& connections)
{
    constexpr std::int32_t kFirstPlaybackGroup = 1012;
    constexpr std::int32_t kLastPlaybackGroup = 1017;
    constexpr std::int32_t kAes67Group = 1018;
    std::size_t aes67Count = 0;
    if (const std::shared_ptr<CStrips> strips = mixer.GetStrips()) {
        for (const std::shared_ptr<CStrip>& strip : strips->GetElements()) {
            const std::shared_ptr<CInput> input = strip->GetInput();
            if (input && input->GetType() == EIT_aes67)
                ++aes67Count;
        }
    }
    std::vector<CMixer::ConnectionEntry> daw(12, {-1, -1});
    std::vector<CMixer::ConnectionEntry> aes67(aes67Count, {-1, -1});
    if (connections.IsArray()) {
        for (const JsonValue& connection : connections.GetArray()) {
            const JsonValue& in = QuietMember(connection, "in");
            const JsonValue& out = QuietMember(connection, "out");
            std::int32_t channel = -1;
            std::int32_t sourceChannel = -1;
            if (!JsonTryReadInt32(QuietMember(out, "channel_id"), channel)
                || !JsonTryReadInt32(QuietMember(in, "channel_id"), sourceChannel))
                continue;
            const CMixer::ConnectionEntry source{sourceChannel, GroupId(QuietMember(in, "io_group_id"))};
            const std::int32_t group = GroupId(QuietMember(out, "io_group_id"));
            if (group >= kFirstPlaybackGroup && group <= kLastPlaybackGroup && (channel == 0 || channel == 1))
                daw[static_cast<std::size_t>(2 * (group - kFirstPlaybackGroup) + channel)] = source;
            else if (group == kAes67Group && channel >= 0 && static_cast<std::size_t>(channel) < aes67Count)
                aes67[static_cast<std::size_t>(channel)] = source;
        }
    }
    mixer.SetDawConnections(daw);
    mixer.SetAes67Connections(aes67);
}

// The peered strips that hold a peer channel: id, name and matrix row.
void AddPeeredStrips(JsonValue& object, const CMixer& mixer, MemoryPoolAllocator& allocator)
{
    JsonValue list(rapidjson::kArrayType);
    if (const std::shared_ptr<CStrips> strips = mixer.GetStrips()) {
        for (const std::shared_ptr<CStrip>& strip : strips->GetElements()) {
            const std::shared_ptr<CInput> input = strip->GetInput();
            if (!input || input->GetType() != EIT_peered || !input->GetIdentity().IsSet())
                continue;
            JsonValue entry(rapidjson::kObjectType);
            entry.AddMember("id", strip->GetId(), allocator);
            entry.AddMember("name", JsonValue(strip->GetName().c_str(), allocator), allocator);
            entry.AddMember("row", input->GetMatrixRow(), allocator);
            list.PushBack(entry, allocator);
        }
    }
    object.AddMember("peered_strips", list, allocator);
}

int ReplayError(std::size_t lineNumber, const std::string& message)
{
    JsonDocument line;
    line.SetObject();
    MemoryPoolAllocator& allocator = line.GetAllocator();
    line.AddMember("line", static_cast<std::uint64_t>(lineNumber), allocator);
    line.AddMember("error", JsonValue(message.c_str(), allocator), allocator);
    PrintLine(line);
    return 1;
}

int Replay(const char* fileName)
{
    std::ifstream file(fileName);
    if (!file) {
        std::fprintf(stderr, "quarna-mixer: cannot read %s\n", fileName);
        return 1;
    }
    const auto engine = std::make_shared<CReplayEngine>();
    const std::string mixerPath = kEngineRoot + ".music.mixer";
    const auto mixer = std::make_shared<CMixer>(mixerPath, 0, engine);
    if (!mixer->Init()) {
        std::fprintf(stderr, "the mixer could not be built\n");
        return 1;
    }
    // What building the mixer sent is not part of any change.
    engine->TakeSets();
    int result = 0;
    std::string text;
    std::size_t lineNumber = 0;
    while (std::getline(file, text)) {
        ++lineNumber;
        if (text.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        JsonDocument change;
        const JsonParseResult parsed = JsonParse(change, text);
        if (!parsed) {
            result = ReplayError(lineNumber, "not JSON: " + parsed.message);
            continue;
        }
        const JsonValue* path = change.IsObject() ? &JsonFindMember(change, "path") : nullptr;
        const JsonValue* value = change.IsObject() ? &JsonFindMember(change, "value") : nullptr;
        if (!path || !path->IsString() || !value || !change.HasMember("value")) {
            result = ReplayError(lineNumber, "a change needs a text \"path\" and a \"value\"");
            continue;
        }
        const std::string_view fullPath(path->GetString(), path->GetStringLength());
        const SharedJsonDocument publishList = NewPublishList();
        CChangeSet changeSet;
        if (fullPath == "$.ios") {
            mixer->SetDeviceIOs(*value);
        } else if (fullPath == "$._connections") {
            ApplyConnections(*mixer, *value);
        } else {
            std::string_view relative;
            if (!MixerRelativePath(fullPath, mixerPath, relative)) {
                result = ReplayError(lineNumber, "the path does not lie in the mixer " + mixerPath);
                continue;
            }
            mixer->UpdateByPath(false, relative, *value, publishList, changeSet);
        }

        JsonDocument line;
        line.SetObject();
        MemoryPoolAllocator& allocator = line.GetAllocator();
        line.AddMember("line", static_cast<std::uint64_t>(lineNumber), allocator);
        line.AddMember("path", JsonValue(path->GetString(), path->GetStringLength(), allocator), allocator);
        JsonValue published;
        if (publishList)
            published.CopyFrom(*publishList, allocator);
        else
            published.SetArray();
        for (const std::string& change : engine->TakePublished()) {
            JsonDocument parsed;
            if (JsonParse(parsed, change))
                published.PushBack(JsonValue(parsed, allocator), allocator);
        }
        line.AddMember("published", published, allocator);
        AddChangeSet(line, changeSet, allocator);
        AddParsedTexts(line, "device", engine->TakeSets(), allocator);
        JsonValue osc(rapidjson::kArrayType);
        for (const std::string& oscText : engine->TakeOSCTexts())
            osc.PushBack(JsonValue(oscText.c_str(), allocator), allocator);
        line.AddMember("osc", osc, allocator);
        AddPeeredStrips(line, *mixer, allocator);
        PrintLine(line);
    }
    mixer->Clear();
    if (std::fflush(g_results) != 0)
        return 1;
    return result;
}

int Dump(bool bStorage)
{
    const auto engine = std::make_shared<CDetachedEngine>();
    const auto mixer = std::make_shared<CMixer>(kEngineRoot + ".music.mixer", 0, engine);
    if (!mixer->Init()) {
        std::fprintf(stderr, "the mixer could not be built\n");
        return 1;
    }
    JsonDocument document;
    document.SetObject();
    mixer->ToJson(bStorage, document, document.GetAllocator());
    mixer->Clear();
    const std::string text = JsonToPrettyString(document);
    std::fwrite(text.data(), 1, text.size(), g_results);
    std::fputc('\n', g_results);
    return std::fflush(g_results) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    g_results = quarna_tools::SeparateResults();
    if (!g_results) {
        std::fprintf(stderr, "quarna-mixer: cannot set up standard output\n");
        return 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "replay") == 0)
        return Replay(argv[2]);
    if (argc != 3 || std::strcmp(argv[1], "dump") != 0)
        return Usage();
    if (std::strcmp(argv[2], "--storage") == 0)
        return Dump(true);
    if (std::strcmp(argv[2], "--full") == 0)
        return Dump(false);
    return Usage();
}
