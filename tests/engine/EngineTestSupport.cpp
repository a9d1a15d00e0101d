#include "EngineTestSupport.h"

#include "engine/RavennaInputs.h"

#include "json/Json.h"

namespace quarna_test {

using oem_ui_process::music_engine::CQuarnaMusic_Engine;

SharedJsonDocument ParseJson(const std::string& text)
{
    return CRecordingDeviceLink::ParseDocument(text);
}

std::string TextAt(const JsonValue& tree, const std::string& strAbsolutePath)
{
    const JsonValue* value = JsonPathFind("$", &tree, strAbsolutePath);
    return value ? JsonToString(*value) : std::string();
}

std::vector<std::string> MemberNames(const JsonValue& object)
{
    std::vector<std::string> names;
    if (object.IsObject()) {
        for (const auto& member : object.GetObject())
            names.emplace_back(member.name.GetString(), member.name.GetStringLength());
    }
    return names;
}

EngineTest::EngineTest()
    : m_ptrLink(std::make_shared<CRecordingDeviceLink>())
    , m_ptrHardware(std::make_shared<CTestSettingsHardware>())
    , m_ptrActuators(std::make_shared<oem_ui_process::CQuarna_ActuatorEngine>(m_ptrLink, m_Panel.Gpio()))
    , m_ptrPorts(std::make_shared<CRecordingOSCPortFactory>())
{
    // Start-up creates the style definitions before the engine first
    // styles the keys.
    InstallDefs(new CTestDefs(kNeverLongPress));
    // Process-wide counts: every test starts from the program's start.
    oem_ui_process::music_engine::g_nRavennaInputs = 0;
    oem_ui_process::music_engine::g_nActiveRavennaInputs = 0;
    EXPECT_TRUE(m_ptrActuators->Init());
}

EngineTest::~EngineTest() = default;

std::shared_ptr<CQuarnaMusic_Engine> EngineTest::MakeEngine(bool bOverlay)
{
    auto ptrEngine = std::make_shared<CQuarnaMusic_Engine>(m_ptrLink, m_ptrHardware, &m_Panel.m_Triggers,
                                                           bOverlay ? &m_Overlay : nullptr, m_ptrActuators);
    ptrEngine->SetOSCPortFactory(m_ptrPorts);
    return ptrEngine;
}

void EngineTest::StartEngine()
{
    m_ptrEngine = MakeEngine();
    ASSERT_TRUE(m_ptrEngine->Init("quarna_desk"));
    m_ptrLink->ClearRecords();
}

void EngineTest::Change(const std::string& rel, const std::string& json, bool bSend)
{
    const SharedJsonDocument value = ParseJson(json);
    ASSERT_TRUE(value);
    m_ptrEngine->SetValue(false, rel.rfind('$', 0) == 0 ? rel : std::string(kRoot) + "." + rel, *value, bSend);
}

std::vector<std::string> EngineTest::TakePublished()
{
    std::vector<std::string> changes;
    for (const auto& record : m_ptrLink->Publishes()) {
        EXPECT_EQ(record.channel, "/ravenna/settings");
        const SharedJsonDocument list = ParseJson(record.text);
        if (list && list->IsArray()) {
            for (const JsonValue& change : list->GetArray())
                changes.push_back(JsonToString(change));
        }
    }
    m_ptrLink->ClearRecords();
    return changes;
}

std::vector<std::string> EngineTest::TakeSets()
{
    std::vector<std::string> texts;
    for (const auto& record : m_ptrLink->Sets())
        texts.push_back(record.text);
    m_ptrLink->ClearRecords();
    return texts;
}

SharedJsonDocument EngineTest::Tree(bool bStorage)
{
    SharedJsonDocument tree = NewJsonDocument();
    tree->SetObject();
    m_ptrEngine->ToJson(bStorage, *tree, tree->GetAllocator());
    return tree;
}

std::string EngineTest::At(const std::string& rel)
{
    return TextAt(*Tree(), "$." + rel);
}

} // namespace quarna_test
