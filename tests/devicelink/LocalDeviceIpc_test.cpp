// The local device IPC against the device simulator in local mode: every test
// starts its own simulator, with its own channel names (QUARNA_SHM_PREFIX)
// and its own temporary folder (TMPDIR), so the tests can run side by side.

#include "DocumentSignals.h"
#include "PeerProcess.h"
#include "StdoutCapture.h"
#include "TestEnvironment.h"

#include "json/ChangeDocument.h"
#include "devicelink/local/oem_qven_exchange_file.h"
#include "devicelink/local/oem_qven_payload.h"
#include "devicelink/local/qt_oem_qven_device_ipc.h"
#include "json/Json.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>
#include <string>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <semaphore.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using oem_ui_process::oem_qven_exchange_file;
using oem_ui_process::qt_oem_qven_device_ipc;
using oem_ui_process::qt_oem_qven_device_ipc_interface;
using quarna_test::DocumentSignal;
using quarna_test::kDeviceTrafficSignals;
using quarna_test::PeerProcess;
using quarna_test::StdoutCapture;
using I = qt_oem_qven_device_ipc_interface;

// For sends that nobody will answer.
constexpr uint32_t kShortTimeoutMs = 300;

const char* const kShmBaseNames[] = {"VXAL_SM_Controller", "VXAL_E_H2T_GO_Controller",
                                     "VXAL_E_H2T_DONE_Controller", "VXAL_E_T2H_GO_Controller",
                                     "VXAL_E_T2H_DONE_Controller"};

SharedJsonDocument Parse(const std::string& text)
{
    SharedJsonDocument document = NewJsonDocument();
    const JsonParseResult parsed = JsonParse(*document, text);
    EXPECT_TRUE(parsed.ok) << text << ": " << parsed.message;
    return document;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The compact text of a member of a parsed line, or "absent".
std::string Member(const JsonValue& line, const char* name)
{
    const JsonMember* member = JsonLocateMember(line, name);
    return member ? JsonToString(member->value) : "absent";
}

// A fresh TMPDIR and channel prefix for each test, so that a test binary run
// as a whole behaves like the tests run one by one.
struct TestPlace {
    std::string tmp;
    std::string prefix;

    TestPlace()
    {
        static std::atomic<int> counter{0};
        const int n = ++counter;
        tmp = quarna_test::TestHome() + "/tmp" + std::to_string(n);
        mkdir(tmp.c_str(), 0700);
        prefix = "qlt" + std::to_string(getpid()) + "_" + std::to_string(n) + "_";
        setenv("TMPDIR", tmp.c_str(), 1);
        setenv("QUARNA_SHM_PREFIX", prefix.c_str(), 1);
    }

    std::string ShmPath(int object = 0) const { return "/dev/shm/" + prefix + kShmBaseNames[object] + "_15"; }

    // After a simulator that could not clean up.
    void RemoveShm() const
    {
        shm_unlink(("/" + prefix + kShmBaseNames[0] + "_15").c_str());
        for (int i = 1; i < 5; ++i)
            sem_unlink(("/" + prefix + kShmBaseNames[i] + "_15").c_str());
    }
};

// The simulator in local mode, with every JSON line it writes kept in order.
class LocalSimulator {
public:
    bool Start()
    {
        if (!m_process.Start({QUARNA_DEVICESIM_PATH, "--local"}))
            return false;
        return Next([](const JsonValue& line) { return Member(line, "ready") == "\"local\""; }).has_value();
    }

    bool Send(const std::string& line) { return m_process.Send(line); }

    // The first line not yet taken that satisfies `wanted`; earlier lines stay
    // for later calls.
    std::optional<std::string> Next(const std::function<bool(const JsonValue&)>& wanted,
                                    std::chrono::milliseconds deadline = std::chrono::seconds(20))
    {
        const auto until = std::chrono::steady_clock::now() + deadline;
        for (std::size_t i = 0;; ++i) {
            while (i >= m_lines.size()) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    until - std::chrono::steady_clock::now());
                if (left.count() <= 0)
                    return std::nullopt;
                const std::optional<std::string> line = m_process.Expect("{", left);
                if (!line)
                    return std::nullopt;
                m_lines.push_back(*line);
            }
            JsonDocument parsed;
            if (JsonParse(parsed, m_lines[i]) && parsed.IsObject() && wanted(parsed)) {
                std::string line = m_lines[i];
                m_lines.erase(m_lines.begin() + static_cast<long>(i));
                return line;
            }
        }
    }

    // The next message of that id that the simulator received.
    SharedJsonDocument Received(int id)
    {
        const std::optional<std::string> line =
            Next([id](const JsonValue& l) { return Member(l, "received") == std::to_string(id); });
        return line ? Parse(*line) : SharedJsonDocument();
    }

    // Sends a driver line and waits for its "ok" (or "error") line.
    SharedJsonDocument Do(const std::string& command, const char* word)
    {
        if (!Send(command))
            return SharedJsonDocument();
        const std::string quoted = std::string("\"") + word + "\"";
        const std::optional<std::string> line = Next([&quoted](const JsonValue& l) {
            return Member(l, "ok") == quoted || JsonHasMember(l, "error");
        });
        return line ? Parse(*line) : SharedJsonDocument();
    }

    SharedJsonDocument Engine(const std::string& command) { return Do(command, "send"); }

    void Kill() { m_process.Kill(); }
    int Quit() { return m_process.Quit(); }
    const std::string& Transcript() const { return m_process.Transcript(); }

private:
    PeerProcess m_process;
    std::vector<std::string> m_lines;
};

// What the link's receivers saw, filled on whatever thread emits.
class Recorder {
public:
    void Add(std::string event)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_events.push_back(std::move(event));
    }
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_events;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_events.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_events;
};

class LocalDeviceIpc : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sim.Start()) << m_sim.Transcript();
        m_link = std::make_unique<qt_oem_qven_device_ipc>();
        ASSERT_TRUE(m_link->Start());
    }

    void TearDown() override
    {
        m_link.reset();
        m_sim.Quit();
    }

    // Connects every signal to the recorder, directly, as "<signal> <text>".
    void RecordSignals()
    {
        std::vector<DocumentSignal> documents(std::begin(kDeviceTrafficSignals), std::end(kDeviceTrafficSignals));
        documents.push_back({&I::signalEngine_Configure, "signalEngine_Configure"});
        for (const DocumentSignal& entry : documents) {
            const std::string name = entry.name;
            QObject::connect(m_link.get(), entry.signal, [this, name](const SharedConstJsonDocument& document) {
                m_recorder.Add(name + " " + JsonToString(*document));
            });
        }
        const struct {
            void (I::*signal)(const std::string&);
            const char* name;
        } texts[] = {
            {&I::signalEngine_SendCommand, "signalEngine_SendCommand"},
            {&I::signalEngine_Load, "signalEngine_Load"},
            {&I::signalEngine_Save, "signalEngine_Save"},
            {&I::signalEngine_Delete, "signalEngine_Delete"},
        };
        for (const auto& entry : texts) {
            const std::string name = entry.name;
            QObject::connect(m_link.get(), entry.signal,
                             [this, name](const std::string& text) { m_recorder.Add(name + " " + text); });
        }
        QObject::connect(m_link.get(), &I::signalEngine_Recall, [this](const std::string& n, const std::string& p) {
            m_recorder.Add("signalEngine_Recall " + n + " " + p);
        });
        QObject::connect(m_link.get(), &I::signalEngine_Store, [this](const std::string& n, const std::string& p) {
            m_recorder.Add("signalEngine_Store " + n + " " + p);
        });
        QObject::connect(m_link.get(), &I::signalEngine_ResetToFactory,
                         [this] { m_recorder.Add("signalEngine_ResetToFactory"); });
    }

    static std::string ExchangeFile()
    {
        return oem_qven_exchange_file::PrivateDirectory() + "/" + oem_qven_exchange_file::kFileName;
    }

    TestPlace m_place;
    LocalSimulator m_sim;
    std::unique_ptr<qt_oem_qven_device_ipc> m_link;
    Recorder m_recorder;
};

// ---------------------------------------------------------------------------
// Application to engine process

TEST_F(LocalDeviceIpc, SetUnderTheEngineRootGoesToTheEngineAndNeverToTheFile)
{
    QSignalSpy configure(m_link.get(), &I::signalEngine_Configure);
    const SharedJsonDocument change =
        Parse(R"({"path":"$._oem_ui_process_engine.music.mixer.strips","value":[]})");
    m_link->Set(change);

    ASSERT_EQ(configure.count(), 1);
    EXPECT_EQ(configure.at(0).at(0).value<SharedConstJsonDocument>(), change);
    EXPECT_EQ(ReadFile(ExchangeFile()), "");
    // The next message the simulator sees is the ready message, not a 102.
    m_link->Ready();
    const std::optional<std::string> first =
        m_sim.Next([](const JsonValue& l) { return JsonHasMember(l, "received"); });
    ASSERT_TRUE(first);
    EXPECT_EQ(Member(*Parse(*first), "received"), "100");
}

// The engine and the echo's receivers take documents through queued
// connections, after the sender's texts may be gone: what they get owns its
// strings even when the sender's document only referred to them.
TEST_F(LocalDeviceIpc, QueuedEngineChangesAndEchoesOwnTheirTexts)
{
    QObject receiver;
    std::vector<std::string> received;
    const auto record = [&received](const SharedConstJsonDocument& document) {
        received.push_back(JsonToString(*document));
    };
    QObject::connect(m_link.get(), &I::signalEngine_Configure, &receiver, record, Qt::QueuedConnection);
    QObject::connect(m_link.get(), &I::signalSet, &receiver, record, Qt::QueuedConnection);
    const std::string bus = "$._oem_ui_process_engine.music.mixer.busses[?(@.id==0)][0]";
    for (const bool bPublish : {false, true}) {
        auto member = std::make_unique<std::string>("mute");
        const SharedJsonDocument change = Parse(R"({"path":")" + bus + R"(","value":{}})");
        (*change)["value"].AddMember(rapidjson::StringRef(member->c_str()), true, change->GetAllocator());
        if (bPublish) {
            const SharedJsonDocument list = Parse("[]");
            list->PushBack(static_cast<JsonValue&>(*change), list->GetAllocator());
            m_link->Publish("/ravenna/settings", list);
        } else {
            m_link->Set(change);
        }
        member.reset();
    }
    QCoreApplication::processEvents();
    const std::string expected = R"({"path":")" + bus + R"(","value":{"mute":true}})";
    EXPECT_EQ(received, (std::vector<std::string>{expected, expected}));
}

TEST_F(LocalDeviceIpc, SetOfADevicePathReachesTheSimulatorAsMessage102)
{
    const std::string nodes = R"({"path":"$._modules[?(@.id==50)][0].nodes","value":{"N0_0":"-20"}})";
    m_link->Set(Parse(nodes));
    SharedJsonDocument received = m_sim.Received(102);
    ASSERT_TRUE(received);
    EXPECT_EQ(Member(*received, "jsonId"), "1");
    EXPECT_EQ(Member(*received, "file"), "\"" + ExchangeFile() + "\"");
    EXPECT_EQ(Member(*received, "document"), JsonToString(*Parse(nodes)));
    EXPECT_EQ(Member(*received, "applied"), "true");

    // Every message that names the file takes the next JsonId, and the
    // simulator's tree holds the change.
    m_link->Set(Parse(R"({"path":"$.identity.name","value":"DESK"})"));
    received = m_sim.Received(102);
    ASSERT_TRUE(received);
    EXPECT_EQ(Member(*received, "jsonId"), "2");
    const SharedJsonDocument answer = NewJsonDocument();
    ASSERT_TRUE(m_link->Query("$._modules[?(@.id==50)][0].nodes.N0_0", answer));
    EXPECT_EQ(Member(*answer, "result"), "\"-20\"");
}

TEST_F(LocalDeviceIpc, APublicationEchoesItsEngineChangesBeforeItIsSent)
{
    const std::string publication =
        R"([{"path":"$._oem_ui_process_engine.music.mixer.strips[?(@.id==1)][0].name","value":"Kick"},)"
        R"({"path":"$._modules[?(@.id==50)][0].nodes!","value":{"N0_0":"-20"}},)"
        R"({"path":"$._oem_ui_process_engine.music.mixer.displayed_strips","value":[1,2]}])";
    std::vector<std::string> echoes;
    std::vector<std::string> fileAtEcho;
    QObject::connect(m_link.get(), &I::signalSet, [&](const SharedConstJsonDocument& document) {
        echoes.push_back(JsonToString(*document));
        fileAtEcho.push_back(ReadFile(ExchangeFile()));
    });

    m_link->Publish("/ravenna/settings", Parse(publication));

    const SharedJsonDocument all = Parse(publication);
    ASSERT_EQ(echoes.size(), 2u);
    EXPECT_EQ(echoes[0], JsonToString((*all)[0]));
    EXPECT_EQ(echoes[1], JsonToString((*all)[2]));
    for (const std::string& file : fileAtEcho)
        EXPECT_EQ(file, "") << "the document was written before the echo";
    const SharedJsonDocument received = m_sim.Received(107);
    ASSERT_TRUE(received);
    EXPECT_EQ(Member(*received, "channel"), "\"/ravenna/settings\"");
    EXPECT_EQ(Member(*received, "document"), JsonToString(*all));
    EXPECT_EQ(Member(*received, "result"), "0");
    EXPECT_EQ(echoes.size(), 2u);
}

TEST_F(LocalDeviceIpc, ALogPublicationIsEchoedWholeAndSent)
{
    QSignalSpy logs(m_link.get(), &I::signalLogs);
    QSignalSpy set(m_link.get(), &I::signalSet);
    const SharedJsonDocument entries = Parse(R"({"logs":[{"user":true,"severity":3,"message":"x"}]})");
    m_link->Publish("/ravenna/logs", entries);
    ASSERT_EQ(logs.count(), 1);
    EXPECT_EQ(logs.at(0).at(0).value<SharedConstJsonDocument>(), entries);
    EXPECT_EQ(set.count(), 0);
    const SharedJsonDocument received = m_sim.Received(107);
    ASSERT_TRUE(received);
    EXPECT_EQ(Member(*received, "channel"), "\"/ravenna/logs\"");
    EXPECT_EQ(Member(*received, "document"), JsonToString(*entries));
}

TEST_F(LocalDeviceIpc, GetConfigAnswersTheSimulatorsDeviceTree)
{
    const SharedJsonDocument answer = NewJsonDocument();
    ASSERT_TRUE(m_link->GetConfig(answer, false));
    EXPECT_EQ(Member(*answer, "path"), "\"$\"");
    const SharedJsonDocument fixture = Parse(ReadFile(QUARNA_DEVICE_TREE_FIXTURE));
    EXPECT_EQ(Member(*answer, "value"), JsonToString(*fixture));
    const SharedJsonDocument received = m_sim.Received(101);
    ASSERT_TRUE(received);
    EXPECT_EQ(Member(*received, "jsonId"), "1");
}

TEST_F(LocalDeviceIpc, GetConfigWithTheEngineAddsTheEngineTree)
{
    QObject::connect(m_link.get(), &I::signalEngine_GetConfig, [](const SharedJsonDocument& document) {
        JsonParse(*document, R"({"path":"$._oem_ui_process_engine","value":{"music":{"mixer":{}}}})");
        return true;
    });
    const SharedJsonDocument answer = NewJsonDocument();
    ASSERT_TRUE(m_link->GetConfig(answer, true));
    const JsonValue* engine = JsonPathFind("$", answer.get(), "$.value._oem_ui_process_engine");
    ASSERT_TRUE(engine);
    EXPECT_EQ(JsonToString(*engine), R"({"music":{"mixer":{}}})");
    EXPECT_TRUE(JsonPathFind("$", answer.get(), "$.value.identity.name"));
}

TEST_F(LocalDeviceIpc, GetConfigWithTheEngineButNoAnswerGivesTheDeviceTreeAlone)
{
    const SharedJsonDocument answer = NewJsonDocument();
    ASSERT_TRUE(m_link->GetConfig(answer, true));
    EXPECT_FALSE(JsonHasMember(JsonFindMember(*answer, "value"), "_oem_ui_process_engine"));
    EXPECT_TRUE(JsonPathFind("$", answer.get(), "$.value.identity.name"));
}

TEST_F(LocalDeviceIpc, CommandsAndQueriesTravelWithinTheirFields)
{
    const std::string longCommand(300, 'c');
    m_link->SendCommand(longCommand);
    SharedJsonDocument received = m_sim.Received(103);
    ASSERT_TRUE(received);
    EXPECT_EQ(Member(*received, "command"), "\"" + longCommand.substr(0, 255) + "\"");

    const SharedJsonDocument answer = NewJsonDocument();
    ASSERT_TRUE(m_link->Query("$.identity.name", answer));
    EXPECT_EQ(JsonToString(*answer), R"({"query":"$.identity.name","result":"QUARNA-SIM"})");
    received = m_sim.Received(104);
    ASSERT_TRUE(received);
    EXPECT_EQ(Member(*received, "query"), "\"$.identity.name\"");
}

TEST_F(LocalDeviceIpc, MessagesWithoutADocumentReachTheSimulator)
{
    m_link->Ready();
    m_link->EngineIOChanged();
    m_link->EngineLoaded();
    for (const int id : {100, 108, 109}) {
        const SharedJsonDocument received = m_sim.Received(id);
        ASSERT_TRUE(received) << id;
        EXPECT_EQ(Member(*received, "size"), "0");
    }
}

TEST_F(LocalDeviceIpc, OperationsWithoutADocumentFailWithoutSending)
{
    QSignalSpy getConfig(m_link.get(), &I::signalEngine_GetConfig);
    EXPECT_FALSE(m_link->GetEngineConfig(SharedJsonDocument()));
    EXPECT_EQ(getConfig.count(), 0);
    EXPECT_FALSE(m_link->Query("$.identity", SharedJsonDocument()));
    StdoutCapture capture;
    m_link->Set(SharedConstJsonDocument());
    m_link->Set(Parse(R"({"value":1})"));
    m_link->Publish("/ravenna/settings", SharedConstJsonDocument());
    const std::string traces = capture.Text();
    EXPECT_NE(traces.find("ptrjsConfig is null"), std::string::npos) << traces;
    EXPECT_NE(traces.find("ptrjsDocument is null"), std::string::npos) << traces;
    m_link->Ready();
    const std::optional<std::string> first =
        m_sim.Next([](const JsonValue& l) { return JsonHasMember(l, "received"); });
    ASSERT_TRUE(first);
    EXPECT_EQ(Member(*Parse(*first), "received"), "100");
}

// ---------------------------------------------------------------------------
// Engine process to application

struct EngineCase {
    const char* name;
    const char* command;      // the driver line
    int result;               // what the application answers
    const char* event;        // what the receivers saw, or "" for nothing
};

class LocalDeviceIpcEngine : public LocalDeviceIpc, public ::testing::WithParamInterface<EngineCase> {
};

TEST_P(LocalDeviceIpcEngine, AnswersAndSignals)
{
    RecordSignals();
    const EngineCase& c = GetParam();
    const SharedJsonDocument reply = m_sim.Engine(c.command);
    ASSERT_TRUE(reply) << m_sim.Transcript();
    EXPECT_EQ(Member(*reply, "rc"), "0");
    EXPECT_EQ(Member(*reply, "result"), std::to_string(c.result));
    const std::vector<std::string> events = m_recorder.Events();
    if (*c.event) {
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0], c.event);
    } else {
        EXPECT_TRUE(events.empty()) << events[0];
    }
}

const EngineCase kEngineCases[] = {
    {"Load", R"({"send":"load","name":"main"})", 0, "signalEngine_Load main"},
    {"Save", R"({"send":"save","name":"preset_3"})", 0, "signalEngine_Save preset_3"},
    {"Delete", R"({"send":"delete","name":"reverb_5"})", 0, "signalEngine_Delete reverb_5"},
    {"LoadOfAPathName", R"({"send":"load","name":"../../etc/x"})", -1, ""},
    {"SaveOfAnEmptyName", R"({"send":"save","name":""})", -1, ""},
    {"Recall", R"({"send":"recall","name":"eq_2","path":"$._oem_ui_process_engine.music.mixer.busses"})", 0,
     "signalEngine_Recall eq_2 $._oem_ui_process_engine.music.mixer.busses"},
    {"Store", R"({"send":"store","name":"eq_2","path":"$.x"})", 0, "signalEngine_Store eq_2 $.x"},
    {"Command", R"({"send":"command","text":"update"})", 0, "signalEngine_SendCommand update"},
    {"ResetToFactory", R"({"send":"reset_to_factory"})", 0, "signalEngine_ResetToFactory"},
    {"Configure", R"({"send":"configure","doc":{"path":"$._oem_ui_process_engine.a","value":1}})", 0,
     R"(signalEngine_Configure {"path":"$._oem_ui_process_engine.a","value":1})"},
    {"PublishSettings", R"({"publish":"/ravenna/settings","doc":[{"path":"$.a","value":1}]})", 0,
     R"(signalSet [{"path":"$.a","value":1}])"},
    {"PublishQuery", R"({"publish":"/ravenna/query","doc":{"q":1}})", 0, R"(signalQuery {"q":1})"},
    {"PublishStatus", R"({"publish":"/ravenna/status","doc":{"s":1}})", 0, R"(signalStatus {"s":1})"},
    {"PublishMeter", R"({"publish":"/ravenna/meter","doc":{"levels":[1]}})", 0, R"(signalMeters {"levels":[1]})"},
    {"PublishMonitoringMeters", R"({"publish":"/ravenna/monitoring_meters","doc":{"m":1}})", 0,
     R"(signalMonitoringMeters {"m":1})"},
    {"PublishLogs", R"({"publish":"/ravenna/logs","doc":{"logs":[]}})", 0, R"(signalLogs {"logs":[]})"},
    {"PublishOnALongerChannel", R"({"publish":"/ravenna/settings/more","doc":[]})", 0, ""},
    {"PublishOfAStaleDocument", R"({"publish":"/ravenna/status","doc":{"s":1},"jsonId":0})", -3, ""},
    {"PublishOfAFileOutsideTheFolder", R"({"publish":"/ravenna/status","doc":{},"file":"/etc/passwd"})", -3, ""},
    {"PublishOfARelativeFile", R"({"publish":"/ravenna/status","doc":{},"file":"x.json"})", -3, ""},
    {"ConfigureOfAMissingFile", R"({"send":"configure","doc":{},"file":"/nowhere/x.json"})", -3, ""},
    {"IsPresentWithoutAnEngine", R"({"send":"is_present"})", -1, ""},
    {"ShutdownWithoutAReceiver", R"({"send":"shutdown"})", -1, ""},
    {"QueryWithoutAnEngine", R"({"send":"query","text":"q"})", -1, ""},
    {"GetIOsWithoutAnEngine", R"({"send":"get_ios"})", -1, ""},
    {"UnknownType", R"({"send":"raw","type":99,"size":16})", -3, ""},
    {"TypeZero", R"({"send":"raw","type":0})", -3, ""},
    {"ShortPublishPayload", R"({"send":"raw","type":1,"size":100})", -3, ""},
    {"ShortConfigurePayload", R"({"send":"raw","type":3,"size":259})", -3, ""},
};

INSTANTIATE_TEST_SUITE_P(Messages, LocalDeviceIpcEngine, ::testing::ValuesIn(kEngineCases),
                         [](const ::testing::TestParamInfo<EngineCase>& info) { return info.param.name; });

// While the main thread is behind, the device's plain value sets of one
// path merge into the last; sets of other paths, actions and commands keep
// their order and are never merged, and nothing waits once the main thread
// has caught up.
TEST_F(LocalDeviceIpc, WaitingSetsOfOnePathMergeIntoTheLast)
{
    RecordSignals();
    const auto configure = [](const char* path, const char* value) {
        return std::string(R"({"send":"configure","doc":{"path":"$._oem_ui_process_engine.)") + path +
               R"(","value":)" + value + "}}";
    };
    const auto signalled = [](const char* path, const char* value) {
        return std::string(R"(signalEngine_Configure {"path":"$._oem_ui_process_engine.)") + path +
               R"(","value":)" + value + "}";
    };
    // This thread runs no queue meanwhile: the first set is delivered as it
    // comes, and what follows waits behind it.
    const std::vector<std::string> lines = {
        configure("a", R"({"gain":1})"),          configure("a", R"({"gain":2})"),
        configure("b", "1"),                      configure("a", R"({"gain":3})"),
        configure("music.actions.x", "1"),        configure("music.actions.x", "1"),
        R"({"send":"command","text":"update"})", configure("a", R"({"gain":4})"),
        configure("a", R"({"gain":5,"mute":true})"),
    };
    for (const std::string& line : lines) {
        const SharedJsonDocument reply = m_sim.Engine(line);
        ASSERT_TRUE(reply) << m_sim.Transcript();
        EXPECT_EQ(Member(*reply, "result"), "0");
    }
    const std::vector<std::string> before = {
        signalled("a", R"({"gain":1})"),   signalled("b", "1"),
        signalled("a", R"({"gain":3})"),   signalled("music.actions.x", "1"),
        signalled("music.actions.x", "1"), "signalEngine_SendCommand update",
    };
    EXPECT_EQ(m_recorder.Events(), before);

    QCoreApplication::processEvents();
    std::vector<std::string> after = before;
    after.push_back(signalled("a", R"({"gain":5,"mute":true})"));
    EXPECT_EQ(m_recorder.Events(), after);
}

TEST_F(LocalDeviceIpc, TheStorageFolderIsAnsweredInA256ByteReply)
{
    QObject::connect(m_link.get(), &I::signalEngine_GetStorageDir,
                     [](std::string& folder) { folder = "/home/user/Documents/QVEN/quarna_desk/mnt_oem_config"; });
    SharedJsonDocument reply = m_sim.Engine(R"({"send":"storage_dir"})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(Member(*reply, "result"), "0");
    EXPECT_EQ(Member(*reply, "reply_size"), "256");
    EXPECT_EQ(Member(*reply, "reply"), "\"/home/user/Documents/QVEN/quarna_desk/mnt_oem_config\"");
}

TEST_F(LocalDeviceIpc, AnswersToQueriesAndIOsTravelBackThroughTheEnginesFile)
{
    QObject::connect(m_link.get(), &I::signalEngine_SendQuery,
                     [](const std::string& query, const SharedJsonDocument& answer) {
                         JsonParse(*answer, "{\"asked\":\"" + query + "\"}");
                         return query != "refuse";
                     });
    QObject::connect(m_link.get(), &I::signalEngine_GetIOs, [](const SharedJsonDocument& answer) {
        JsonParse(*answer, R"({"ios":[{"id":"1000"}]})");
        return true;
    });
    SharedJsonDocument reply = m_sim.Engine(R"({"send":"query","text":"presets"})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(Member(*reply, "result"), "0");
    EXPECT_EQ(Member(*reply, "answer"), R"({"asked":"presets"})");

    reply = m_sim.Engine(R"({"send":"query","text":"refuse"})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(Member(*reply, "result"), "-1");

    reply = m_sim.Engine(R"({"send":"get_ios"})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(Member(*reply, "result"), "0");
    EXPECT_EQ(Member(*reply, "answer"), R"({"ios":[{"id":"1000"}]})");

    // An answer is never written to a file that the engine names outside the
    // private folder.
    StdoutCapture capture;
    reply = m_sim.Engine(R"({"send":"get_ios","file":"/tmp/victim.json"})");
    const std::string traces = capture.Text();
    ASSERT_TRUE(reply);
    EXPECT_EQ(Member(*reply, "result"), "-1");
    EXPECT_NE(traces.find("File /tmp/victim.json refused"), std::string::npos) << traces;
    struct stat st {};
    EXPECT_NE(stat("/tmp/victim.json", &st), 0);
}

TEST_F(LocalDeviceIpc, RequestsThatWaitForAnAnswerTakeTheSlotsResult)
{
    bool present = true;
    QObject::connect(m_link.get(), &I::signalEngine_is_present, [&present] { return present; });
    QObject::connect(m_link.get(), &I::signalShutdown, [] { return true; });
    SharedJsonDocument reply = m_sim.Engine(R"({"send":"is_present"})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(Member(*reply, "result"), "0");
    present = false;
    reply = m_sim.Engine(R"({"send":"is_present"})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(Member(*reply, "result"), "-1");
    reply = m_sim.Engine(R"({"send":"shutdown"})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(Member(*reply, "result"), "0");
}

TEST_F(LocalDeviceIpc, StoppingTheLinkFromInsideAnAnswerIsRefused)
{
    // A receiver that ends the link while the engine process waits for its
    // answer would have the worker join itself.
    QObject::connect(m_link.get(), &I::signalShutdown, [this] {
        m_link->Stop();
        return true;
    });
    StdoutCapture capture;
    const SharedJsonDocument reply = m_sim.Engine(R"({"send":"shutdown"})");
    const std::string traces = capture.Text();
    ASSERT_TRUE(reply);
    EXPECT_EQ(Member(*reply, "result"), "0");
    EXPECT_NE(traces.find("cannot be closed while it answers"), std::string::npos) << traces;
    m_link->Ready();
    EXPECT_TRUE(m_sim.Received(100));
}

TEST_F(LocalDeviceIpc, QueuedReceiversGetTheEnginesDocumentsOnTheirThread)
{
    QObject receiver;
    QSignalSpy meters(m_link.get(), &I::signalMeters);
    SharedConstJsonDocument received;
    QObject::connect(
        m_link.get(), &I::signalMeters, &receiver,
        [&received](const SharedConstJsonDocument& document) { received = document; }, Qt::QueuedConnection);
    ASSERT_TRUE(m_sim.Engine(R"({"publish":"/ravenna/meter","doc":{"levels":[-20,-30]}})"));
    ASSERT_TRUE(meters.count() == 1 || meters.wait(10000));
    QCoreApplication::processEvents();
    ASSERT_TRUE(received);
    EXPECT_EQ(JsonToString(*received), R"({"levels":[-20,-30]})");
}

TEST_F(LocalDeviceIpc, TheStopMessageEndsTheWorkerButSendsStillWork)
{
    QSignalSpy meters(m_link.get(), &I::signalMeters);
    QSignalSpy stopped(m_link.get(), &qt_oem_qven_device_ipc::signalChannelStopped);
    SharedJsonDocument reply = m_sim.Engine(R"({"send":"stop"})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(Member(*reply, "rc"), "0");
    // Told, so that the link's user does not run on deaf.
    ASSERT_TRUE(stopped.count() == 1 || stopped.wait(10000));
    ASSERT_TRUE(m_sim.Do(R"({"timeout":300})", "timeout"));
    reply = m_sim.Engine(R"({"publish":"/ravenna/meter","doc":{}})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(Member(*reply, "rc"), "-4");
    EXPECT_EQ(meters.count(), 0);
    m_link->Ready();
    EXPECT_TRUE(m_sim.Received(100));
}

TEST_F(LocalDeviceIpc, OurOwnCloseIsNoStoppedChannel)
{
    QSignalSpy stopped(m_link.get(), &qt_oem_qven_device_ipc::signalChannelStopped);
    m_link->Stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(stopped.count(), 0);
}

// ---------------------------------------------------------------------------
// Faults of the engine process

struct FaultCase {
    const char* name;
    const char* fault;
    bool answered;
    const char* trace; // expected in the application's trace, or ""
};

class LocalDeviceIpcFault : public LocalDeviceIpc, public ::testing::WithParamInterface<FaultCase> {
};

TEST_P(LocalDeviceIpcFault, GetConfigAndQueryTellAFaultyAnswer)
{
    const FaultCase& c = GetParam();
    // An answer that is due gets the default time: on a loaded machine even a
    // slightly slow one can miss a short time-out.
    m_link->SetTimeout(c.answered ? 10000 : kShortTimeoutMs);
    for (const bool query : {false, true}) {
        ASSERT_TRUE(m_sim.Do(c.fault, "fault"));
        const SharedJsonDocument answer = NewJsonDocument();
        StdoutCapture capture;
        const bool ok = query ? m_link->Query("$.identity", answer) : m_link->GetConfig(answer, false);
        const std::string traces = capture.Text();
        EXPECT_EQ(ok, c.answered) << (query ? "query" : "get config");
        EXPECT_NE(traces.find(c.trace), std::string::npos) << traces;
        ASSERT_TRUE(m_sim.Do(R"({"fault":"none"})", "fault"));
    }
    // The link works again once the fault is gone; a late answer of a held
    // message is never taken for a later one.
    m_link->SetTimeout(10000);
    const SharedJsonDocument answer = NewJsonDocument();
    ASSERT_TRUE(m_link->GetConfig(answer, false));
    EXPECT_TRUE(JsonPathFind("$", answer.get(), "$.value.identity.name"));
}

const FaultCase kFaultCases[] = {
    {"WrongJsonId", R"({"fault":"wrong_jsonid"})", false, "wrong JsonId = "},
    {"CorruptAnswer", R"({"fault":"corrupt_answer"})", false, "-> corrupted"},
    {"NoAnswer", R"({"fault":"no_answer"})", false, "Timeout"},
    {"SlowAnswerWithinTheTimeout", R"({"fault":"slow","delay":20})", true, ""},
};

INSTANTIATE_TEST_SUITE_P(Faults, LocalDeviceIpcFault, ::testing::ValuesIn(kFaultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST_F(LocalDeviceIpc, AStaleAnswerIsRefusedWithTheExpectedJsonId)
{
    ASSERT_TRUE(m_sim.Do(R"({"fault":"wrong_jsonid"})", "fault"));
    const SharedJsonDocument answer = NewJsonDocument();
    StdoutCapture capture;
    EXPECT_FALSE(m_link->GetConfig(answer, false));
    const std::string traces = capture.Text();
    EXPECT_NE(traces.find("wrong JsonId = 0 should be 1"), std::string::npos) << traces;
    EXPECT_NE(traces.find("get_config failed"), std::string::npos) << traces;
}

TEST_F(LocalDeviceIpc, WhenTheSimulatorDiesSendersTimeOutWithATrace)
{
    m_sim.Kill();
    m_link->SetTimeout(kShortTimeoutMs);
    const SharedJsonDocument answer = NewJsonDocument();
    StdoutCapture capture;
    EXPECT_FALSE(m_link->GetConfig(answer, false));
    EXPECT_FALSE(m_link->Query("$.identity", answer));
    m_link->Set(Parse(R"({"path":"$._modules","value":[]})"));
    m_link->SendCommand("update");
    m_link->Publish("/ravenna/settings", Parse("[]"));
    m_link->Ready();
    m_link->EngineIOChanged();
    m_link->EngineLoaded();
    const std::string traces = capture.Text();
    for (const char* expected : {"MsgId = 101; Timeout", "MsgId = 104; Timeout", "MsgId = 102; Timeout",
                                 "VXAL_IPC_SendIOCTL(EOEMUIP_OEM_set_config) failed",
                                 "VXAL_IPC_SendIOCTL(EOEMUIP_OEM_send_command) failed",
                                 "VXAL_IPC_SendIOCTL(EOEMUIP_OEM_engine_publish) failed",
                                 "VXAL_IPC_SendIOCTL(EOEMUIP_OEM_ready) failed",
                                 "VXAL_IPC_SendIOCTL(EOEMUIP_OEM_engine_io_changed) failed", "MsgId = 109; Timeout"})
        EXPECT_NE(traces.find(expected), std::string::npos) << expected << "\n" << traces;
    m_link.reset();
    m_place.RemoveShm();
}

// ---------------------------------------------------------------------------
// Start-up and the simulator's own lifecycle

TEST(LocalDeviceIpcStart, WithoutAnEngineProcessStartFailsAndSendersFailQuietly)
{
    TestPlace place;
    qt_oem_qven_device_ipc link;
    StdoutCapture capture;
    EXPECT_FALSE(link.Start());
    const SharedJsonDocument answer = NewJsonDocument();
    EXPECT_FALSE(link.GetConfig(answer, false));
    link.Set(Parse(R"({"path":"$._modules","value":[]})"));
    link.Ready();
    const std::string traces = capture.Text();
    EXPECT_NE(traces.find("VXAL_IPC_init failed"), std::string::npos) << traces;
    EXPECT_NE(traces.find("VXAL_IPC_SendIOCTL(EOEMUIP_OEM_set_config) failed"), std::string::npos) << traces;
}

TEST(LocalDeviceIpcStart, TheExchangeFileIsPrivate)
{
    TestPlace place;
    LocalSimulator sim;
    ASSERT_TRUE(sim.Start());
    {
        qt_oem_qven_device_ipc link;
        ASSERT_TRUE(link.Start());
        struct stat st {};
        const std::string directory = oem_qven_exchange_file::PrivateDirectory();
        EXPECT_EQ(directory.rfind(place.tmp + "/", 0), 0u) << directory;
        ASSERT_EQ(lstat(directory.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        ASSERT_EQ(lstat((directory + "/" + oem_qven_exchange_file::kFileName).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    EXPECT_EQ(sim.Quit(), 0);
}

TEST(LocalDeviceIpcStart, AnExchangeFileThatIsALinkStopsTheStart)
{
    TestPlace place;
    LocalSimulator sim;
    ASSERT_TRUE(sim.Start());
    const std::string victim = place.tmp + "/victim";
    {
        std::ofstream(victim) << "keep";
    }
    const std::string file = oem_qven_exchange_file::PrivateDirectory() + "/" + oem_qven_exchange_file::kFileName;
    unlink(file.c_str());
    ASSERT_EQ(symlink(victim.c_str(), file.c_str()), 0);
    qt_oem_qven_device_ipc link;
    StdoutCapture capture;
    EXPECT_FALSE(link.Start());
    const std::string traces = capture.Text();
    EXPECT_NE(traces.find("failed to create file"), std::string::npos) << traces;
    EXPECT_EQ(ReadFile(victim), "keep");
    EXPECT_EQ(sim.Quit(), 0);
}

TEST(LocalDeviceIpcStart, AFolderOthersCanEnterIsRefused)
{
    TestPlace place;
    const std::string directory = oem_qven_exchange_file::PrivateDirectory();
    ASSERT_EQ(mkdir(directory.c_str(), 0755), 0);
    ASSERT_EQ(chmod(directory.c_str(), 0755), 0);
    oem_qven_exchange_file file;
    StdoutCapture capture;
    EXPECT_FALSE(file.Create());
    const std::string traces = capture.Text();
    EXPECT_NE(traces.find("not private to this user"), std::string::npos) << traces;
}

// The simulator started by hand where the test needs its process id.
class SpawnedSimulator {
public:
    ~SpawnedSimulator()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            Wait();
        }
    }

    bool Start()
    {
        int in[2];
        int out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        char* const argv[] = {const_cast<char*>(QUARNA_DEVICESIM_PATH), const_cast<char*>("--local"), nullptr};
        const int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        m_in = in[1];
        m_out = out[0];
        return rc == 0 && ReadUntil("{\"ready\"");
    }

    void CloseInput()
    {
        close(m_in);
        m_in = -1;
    }

    void Terminate() { kill(m_pid, SIGTERM); }

    // The exit code, or -1 when the process did not exit normally.
    int Wait()
    {
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
        if (m_in >= 0)
            close(m_in);
        close(m_out);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    bool ReadUntil(const std::string& text)
    {
        std::string seen;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (seen.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd p{m_out, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0)
                return false;
            char chunk[512];
            const ssize_t n = read(m_out, chunk, sizeof chunk);
            if (n <= 0)
                return false;
            seen.append(chunk, static_cast<std::size_t>(n));
        }
        return true;
    }

    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
};

TEST(LocalDeviceIpcStart, TheSimulatorRemovesItsObjectsAtTheEndOfItsInputAndOnSigterm)
{
    for (const bool terminate : {false, true}) {
        TestPlace place;
        SpawnedSimulator sim;
        ASSERT_TRUE(sim.Start());
        struct stat st {};
        EXPECT_EQ(stat(place.ShmPath().c_str(), &st), 0);
        const std::string engineFile = oem_qven_exchange_file::PrivateDirectory() + "/oem_qven_device_engine.json";
        EXPECT_EQ(stat(engineFile.c_str(), &st), 0);
        if (terminate)
            sim.Terminate();
        else
            sim.CloseInput();
        EXPECT_EQ(sim.Wait(), 0) << (terminate ? "SIGTERM" : "end of input");
        EXPECT_NE(stat(place.ShmPath().c_str(), &st), 0);
        EXPECT_NE(stat(engineFile.c_str(), &st), 0);
    }
}

// ---------------------------------------------------------------------------
// quarna-link, end to end

// Runs quarna-link to its end; its exit code and what it printed on
// standard output.
std::pair<int, std::string> RunLink(const std::vector<std::string>& args, const std::string& timeoutMs = "5000")
{
    std::vector<std::string> argv = {QUARNA_LINK_PATH, "--local", "--timeout", timeoutMs};
    argv.insert(argv.end(), args.begin(), args.end());
    PeerProcess link;
    if (!link.Start(argv))
        return {-1, ""};
    const int rc = link.Quit();
    return {rc, link.Transcript()};
}

TEST(QuarnaLink, TalksToTheSimulator)
{
    TestPlace place;
    LocalSimulator sim;
    ASSERT_TRUE(sim.Start());

    auto [rc, out] = RunLink({"get-config"});
    EXPECT_EQ(rc, 0);
    const SharedJsonDocument printed = Parse(out);
    EXPECT_EQ(JsonToString(*printed), JsonToString(*Parse(ReadFile(QUARNA_DEVICE_TREE_FIXTURE))));

    std::tie(rc, out) = RunLink({"set", "$.identity.name", "\"DESK\""});
    EXPECT_EQ(rc, 0);
    SharedJsonDocument received = sim.Received(102);
    ASSERT_TRUE(received);
    EXPECT_EQ(Member(*received, "document"), R"({"path":"$.identity.name","value":"DESK"})");

    std::tie(rc, out) = RunLink({"query", "$.identity.name"});
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(JsonToString(*Parse(out)), R"({"query":"$.identity.name","result":"DESK"})");

    std::tie(rc, out) = RunLink({"command", "update"});
    EXPECT_EQ(rc, 0);
    received = sim.Received(103);
    ASSERT_TRUE(received);
    EXPECT_EQ(Member(*received, "command"), "\"update\"");

    std::tie(rc, out) = RunLink({"set", "$._oem_ui_process_engine.music", "{}"});
    EXPECT_EQ(rc, 1) << "an engine path has no device engine to go to";
    std::tie(rc, out) = RunLink({"set", "$.x", "{not json"});
    EXPECT_EQ(rc, 2);
    EXPECT_EQ(sim.Quit(), 0);
}

TEST(QuarnaLink, FailsWhenTheEngineNeverAnswers)
{
    TestPlace place;
    LocalSimulator sim;
    ASSERT_TRUE(sim.Start());
    ASSERT_TRUE(sim.Do(R"({"fault":"no_answer","count":-1})", "fault"));
    const std::vector<std::string> runs[] = {
        {"set", "$.identity.name", "\"DESK\""},
        {"command", "update"},
        {"get-config"},
        {"query", "$.identity.name"},
    };
    for (const auto& args : runs) {
        const auto [rc, out] = RunLink(args, std::to_string(kShortTimeoutMs));
        EXPECT_EQ(rc, 1) << args[0];
        EXPECT_EQ(out, "") << args[0];
    }
    ASSERT_TRUE(sim.Do(R"({"fault":"none"})", "fault"));
    EXPECT_EQ(sim.Quit(), 0);
}

TEST(QuarnaLink, FailsWithoutAnEngineProcess)
{
    TestPlace place;
    const auto [rc, out] = RunLink({"get-config"});
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(out, "");
}

// ---------------------------------------------------------------------------
// The exchange file on its own

class ExchangeFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_file.Create()); }

    std::string Write(const std::string& text)
    {
        std::ofstream(m_file.Path(), std::ios::trunc) << text;
        return m_file.Path();
    }

    TestPlace m_place;
    oem_qven_exchange_file m_file;
};

TEST_F(ExchangeFile, WritesTheJsonIdBeforeTheDocument)
{
    const SharedJsonDocument value = Parse(R"({"path":"$.a","value":[1,2.5,"x"]})");
    ASSERT_TRUE(oem_qven_exchange_file::write_json_to_file(m_file.Path(), *value, 7));
    EXPECT_EQ(ReadFile(m_file.Path()), R"({ "JsonId":7, "JsonValue":{"path":"$.a","value":[1,2.5,"x"]}})");
    JsonDocument read;
    ASSERT_TRUE(oem_qven_exchange_file::read_json_from_file(m_file.Path(), 7, read));
    EXPECT_EQ(JsonToString(read), JsonToString(*value));
}

TEST_F(ExchangeFile, ReadsAJsonIdBeyondTheSignedRange)
{
    Write(R"({"JsonId":4294967295,"JsonValue":[true]})");
    JsonDocument read;
    ASSERT_TRUE(oem_qven_exchange_file::read_json_from_file(m_file.Path(), 4294967295u, read));
    EXPECT_EQ(JsonToString(read), "[true]");
}

struct BadFileCase {
    const char* name;
    const char* content;
    const char* trace;
};

class ExchangeFileBad : public ExchangeFile, public ::testing::WithParamInterface<BadFileCase> {
};

TEST_P(ExchangeFileBad, IsRefusedWithItsTrace)
{
    Write(GetParam().content);
    JsonDocument read;
    StdoutCapture capture;
    EXPECT_FALSE(oem_qven_exchange_file::read_json_from_file(m_file.Path(), 5, read));
    const std::string traces = capture.Text();
    EXPECT_NE(traces.find(GetParam().trace), std::string::npos) << traces;
}

const BadFileCase kBadFiles[] = {
    {"Empty", "", "-> corrupted"},
    {"Truncated", R"({"JsonId":5,"JsonValue":{"a")", "-> corrupted"},
    {"NotAnObject", "[5]", "not an object [JsonId]"},
    {"NoJsonValue", R"({"JsonId":5})", "Missing entry \"JsonId\" or \"JsonValue\""},
    {"NoJsonId", R"({"JsonValue":1})", "Missing entry \"JsonId\" or \"JsonValue\""},
    {"OneLess", R"({"JsonId":4,"JsonValue":1})", "wrong JsonId = 4 should be 5"},
    {"JsonIdAsText", R"({"JsonId":"5","JsonValue":1})", "wrong JsonId = \"5\" should be 5"},
    {"NegativeJsonId", R"({"JsonId":-4294967291,"JsonValue":1})", "wrong JsonId = -4294967291 should be 5"},
    {"JsonIdBeyond32Bits", R"({"JsonId":4294967301,"JsonValue":1})", "wrong JsonId = 4294967301 should be 5"},
    {"NullJsonId", R"({"JsonId":null,"JsonValue":1})", "wrong JsonId = null should be 5"},
    {"JsonIdAsObject", R"({"JsonId":{"id":[5,null]},"JsonValue":1})", R"(wrong JsonId = {"id":[5,null]} should be 5)"},
    {"HugeJsonId", R"({"JsonId":")" "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" R"(","JsonValue":1})",
     "wrong JsonId = \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... should be 5"},
};

INSTANTIATE_TEST_SUITE_P(Contents, ExchangeFileBad, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

// Each thread keeps its last exchange file open between messages; what the
// name stands for must still decide what is read and written.
TEST_F(ExchangeFile, AFileReplacedUnderItsNameIsFollowedAndALinkOrFifoRefused)
{
    const std::string path = m_file.Path();
    const SharedJsonDocument first = Parse(R"({"a":1})");
    ASSERT_TRUE(oem_qven_exchange_file::write_json_to_file(path, *first, 1));
    JsonDocument read;
    ASSERT_TRUE(oem_qven_exchange_file::read_json_from_file(path, 1, read));

    // A new file renamed over the name: the kept one is an orphan now.
    const std::string replacement = m_file.Directory() + "/replacement";
    std::ofstream(replacement) << R"({"JsonId":2,"JsonValue":"new"})";
    ASSERT_EQ(rename(replacement.c_str(), path.c_str()), 0);
    ASSERT_TRUE(oem_qven_exchange_file::read_json_from_file(path, 2, read));
    EXPECT_EQ(JsonToString(read), "\"new\"");
    ASSERT_TRUE(oem_qven_exchange_file::write_json_to_file(path, *first, 3));
    EXPECT_EQ(ReadFile(path), R"({ "JsonId":3, "JsonValue":{"a":1}})");

    const std::string victim = m_place.tmp + "/victim";
    std::ofstream(victim) << R"({"JsonId":4,"JsonValue":"victim"})";
    ASSERT_EQ(unlink(path.c_str()), 0);
    ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0);
    {
        StdoutCapture capture;
        EXPECT_FALSE(oem_qven_exchange_file::read_json_from_file(path, 4, read));
        EXPECT_FALSE(oem_qven_exchange_file::write_json_to_file(path, *first, 5));
        EXPECT_NE(capture.Text().find("is not a regular file"), std::string::npos) << capture.Text();
    }
    EXPECT_EQ(ReadFile(victim), R"({"JsonId":4,"JsonValue":"victim"})");

    ASSERT_EQ(unlink(path.c_str()), 0);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    {
        StdoutCapture capture;
        EXPECT_FALSE(oem_qven_exchange_file::read_json_from_file(path, 4, read));
        EXPECT_FALSE(oem_qven_exchange_file::write_json_to_file(path, *first, 5));
    }

    // And back to a plain file.
    ASSERT_EQ(unlink(path.c_str()), 0);
    std::ofstream(path) << "";
    ASSERT_TRUE(oem_qven_exchange_file::write_json_to_file(path, *first, 6));
    ASSERT_TRUE(oem_qven_exchange_file::read_json_from_file(path, 6, read));
    EXPECT_EQ(JsonToString(read), R"({"a":1})");
}

TEST_F(ExchangeFile, ContainsOnlyFilesDirectlyInsideTheFolder)
{
    const std::string d = m_file.Directory();
    const struct {
        std::string path;
        bool inside;
    } cases[] = {
        {d + "/oem_qven_device_engine.json", true},
        {d + "/x", true},
        {d, false},
        {d + "/", false},
        {d + "/.", false},
        {d + "/..", false},
        {d + "/../x", false},
        {d + "/sub/x", false},
        {d + "x/y", false},
        {"/etc/passwd", false},
        {"relative/x", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_file.Contains(c.path), c.inside) << c.path;
}

// ---------------------------------------------------------------------------
// Payload fields

TEST(OemQvenPayload, TextFieldsAreReadWithinTheirWidthAndThePayload)
{
    namespace payload = oem_ui_process::oem_qven_payload;
    std::vector<uint8_t> bytes(300, 'a');
    const struct {
        uint32_t size;
        uint32_t offset;
        uint32_t width;
        bool present;
        std::size_t length;
    } cases[] = {
        {300, 0, 256, true, 256}, // no zero: the whole field, never beyond it
        {100, 0, 256, true, 100}, // the payload ends inside the field
        {300, 260, 256, true, 40},
        {260, 260, 256, false, 0}, // the field lies beyond the payload
        {0, 0, 64, false, 0},
    };
    for (const auto& c : cases) {
        std::string text = "untouched";
        EXPECT_EQ(payload::GetText(bytes.data(), c.size, c.offset, c.width, text), c.present) << c.offset;
        if (c.present) {
            EXPECT_EQ(text.size(), c.length) << c.size << " " << c.offset;
        }
    }
    bytes[5] = 0;
    std::string text;
    ASSERT_TRUE(payload::GetText(bytes.data(), 300, 0, 256, text));
    EXPECT_EQ(text, "aaaaa");

    uint8_t field[8];
    payload::PutText(field, sizeof field, "0123456789");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(field)), "0123456");

    uint8_t record[payload::kFileReferenceSize + 4] = {};
    payload::PutFileReference(record + 4, "/tmp/x/f.json", 0x01020304u);
    EXPECT_EQ(record[4 + 256], 0x04);
    EXPECT_EQ(record[4 + 259], 0x01);
    payload::FileReference reference;
    ASSERT_TRUE(payload::GetFileReference(record, sizeof record, 4, reference));
    EXPECT_EQ(reference.path, "/tmp/x/f.json");
    EXPECT_EQ(reference.jsonId, 0x01020304u);
    EXPECT_FALSE(payload::GetFileReference(record, sizeof record - 1, 4, reference));
    EXPECT_FALSE(payload::GetFileReference(record, 3, 4, reference));
}

} // namespace
