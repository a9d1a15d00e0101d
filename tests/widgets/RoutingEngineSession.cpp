#include "RoutingEngineSession.h"

#include <sys/stat.h>

namespace quarna_test {

namespace {

const std::string kRoot = "$._oem_ui_process_engine";

std::string Text(const JsonValue& value, const char* name)
{
    const JsonMember* member = JsonLocateMember(value, name);
    return member && member->value.IsString() ? JsonReadStdString(member->value) : std::string();
}

// Quiet forms of the simulator process's line tests: most lines lack the
// member asked for, and the member helpers would report each of them.
JsonLineTest Received(int id)
{
    return [id](const JsonValue& line) {
        const JsonMember* received = JsonLocateMember(line, "received");
        return received && received->value.IsInt() && received->value.GetInt() == id;
    };
}

JsonLineTest Answered(const std::string& word)
{
    return [word](const JsonValue& line) { return Text(line, "ok") == word; };
}

bool IsSettingsPublication(const JsonValue& line)
{
    return Received(107)(line) && Text(line, "channel") == "/ravenna/settings";
}

} // namespace

bool RoutingEngineSession::Fail(const std::string& what)
{
    m_strError = what + "\n" + m_Simulator.Transcript();
    return false;
}

bool RoutingEngineSession::Drive(const std::string& line)
{
    const SharedJsonDocument answer = m_Simulator.Do(line);
    if (!answer || !JsonLocateMember(*answer, "ok"))
        return Fail("no answer to " + line);
    return true;
}

bool RoutingEngineSession::Start(const std::string& folder)
{
    m_strFolder = folder;
    if (!LocalSimulatorProcess::IsolateChannel(folder))
        return Fail("no channel folder " + folder);
    if (!m_Simulator.Start({"--music"}))
        return Fail("the simulator did not start");
    m_ptrHost = std::make_unique<EngineHostProcess>();
    if (!m_ptrHost->Start(folder + "/engine.jsonl"))
        return Fail("the engine host did not start");
    if (!m_Simulator.Next(Received(100)))
        return Fail("the engine never got ready");
    // Without a stored state the engine loads twice: the missing file, then
    // the factory state that the device writes for it.
    for (int i = 0; i < 2; ++i) {
        if (!m_Simulator.Next(Received(109)))
            return Fail("the engine did not load");
    }
    if (!Drive(R"({"publish_tree":"$"})"))
        return false;
    PublishedUntilProbe();
    return m_strError.empty();
}

bool RoutingEngineSession::Stop()
{
    int rcHost = 0;
    if (m_ptrHost)
        rcHost = m_ptrHost->Terminate();
    m_ptrHost.reset();
    return rcHost == 0 && m_Simulator.Quit() == 0;
}

std::vector<SharedJsonDocument> RoutingEngineSession::PublishedUntilProbe()
{
    const std::string value = R"({"strips_scroll_pos":)" + std::to_string(++m_nProbe) + "}";
    if (!m_Simulator.Send(R"({"send":"configure","doc":{"path":")" + kRoot +
                          R"(.onboard_pages.Music_MonitorWidget","value":)" + value + "}}")) {
        Fail("the probe was not sent");
        return {};
    }
    const SharedJsonDocument probe = m_Simulator.Next([&](const JsonValue& line) {
        const JsonMember* document = JsonLocateMember(line, "document");
        return IsSettingsPublication(line) && document &&
               JsonToString(document->value).find(value) != std::string::npos;
    });
    if (!probe || !m_Simulator.Next(Answered("send"))) {
        Fail("the probe was not published");
        return {};
    }
    std::vector<SharedJsonDocument> changes;
    for (const SharedJsonDocument& line : m_Simulator.TakeAll(IsSettingsPublication)) {
        const JsonMember* published = JsonLocateMember(*line, "document");
        if (!published || !published->value.IsArray())
            continue;
        for (const JsonValue& change : published->value.GetArray()) {
            SharedJsonDocument document = NewJsonDocument();
            document->CopyFrom(change, document->GetAllocator());
            changes.push_back(document);
        }
    }
    // The answers to the driver lines sent before the probe.
    m_Simulator.TakeAll(Answered("send"));
    return changes;
}

SharedJsonDocument RoutingEngineSession::ReadConfiguration()
{
    const SharedJsonDocument answer = m_Simulator.Do(R"({"send":"query","text":"get_config"})");
    const JsonMember* tree = answer ? JsonLocateMember(*answer, "answer") : nullptr;
    if (!tree || !tree->value.IsObject()) {
        Fail("no configuration from the engine");
        return nullptr;
    }
    SharedJsonDocument configuration = NewJsonDocument();
    MemoryPoolAllocator& allocator = configuration->GetAllocator();
    configuration->SetObject();
    JsonValue value(rapidjson::kObjectType);
    value.AddMember(rapidjson::StringRef("_oem_ui_process_engine"), JsonValue(tree->value, allocator), allocator);
    configuration->AddMember(rapidjson::StringRef("path"), rapidjson::StringRef("$"), allocator);
    configuration->AddMember(rapidjson::StringRef("value"), value, allocator);
    return configuration;
}

std::vector<SharedJsonDocument> RoutingEngineSession::Configure(const std::string& path, const std::string& valueJson)
{
    if (!Drive(R"({"send":"configure","doc":{"path":")" + path + R"(","value":)" + valueJson + "}}"))
        return {};
    return PublishedUntilProbe();
}

std::vector<SharedJsonDocument> RoutingEngineSession::ReportPeeringState(int iModuleId, int iCode)
{
    if (!Drive(R"({"publish":"/ravenna/status","doc":{"path":"$","value":{"_modules":[{"id":)" +
               std::to_string(iModuleId) + R"(,"state":{"peering":{"code":)" + std::to_string(iCode) + "}}}]}}}"))
        return {};
    return PublishedUntilProbe();
}

} // namespace quarna_test
