#include "ScreenTestKit.h"

#include "Shots.h"
#include "TestEnvironment.h"

#include "engine/CQuarnaMusic_Engine.h"
#include "shell/CDefsTriggerStyle.h"
#include "shell/CLocalLoops.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Defs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include <atomic>
#include <fstream>

namespace quarna_test {

using oem_ui_process::qt_oem_qven_device_ipc_interface;

void ScreenTestKit::SetUpTestSuite()
{
    Quarna_Defs::CreateDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>());
    static CDefsTriggerStyle s_TriggerStyle;
    SetTriggerStyle(&s_TriggerStyle);
}

void ScreenTestKit::TearDown()
{
    // A navigator lost under a box goes from the event loop, while its link
    // still runs.
    if (Navigator::CLocalLoops::PendingDeletes() > 0)
        Drain();
    delete m_pNavigator;
    m_pNavigator = nullptr;
    if (m_bSimulator && m_ptrStartup)
        AwaitSimulatorSends();
    if (m_ptrLogger)
        m_ptrLogger->Stop();
    m_ptrLogger.reset();
    m_ptrTraffic.reset();
    m_ptrStartup.reset();
    m_ptrLink.reset();
    if (m_bSimulator) {
        EXPECT_EQ(m_Simulator.Quit(), 0);
    }
    for (const std::unique_ptr<SimulatorProcess>& ptrConverter : m_Converters)
        EXPECT_EQ(ptrConverter->Stop(), 0);
    m_Converters.clear();
    qApp->setStyleSheet(QString());
}

void ScreenTestKit::AwaitSimulatorSends()
{
    // The device's echoes of the test's last writes may still be queued in
    // the simulator (hundreds after ENABLE ALL). Delivered while the link
    // still answers and this thread runs its queue, they pass in a moment;
    // after the link has closed each would wait for the simulator's whole
    // time-out, and the simulator could not quit in time.
    ASSERT_TRUE(m_Simulator.Send("{\"idle\":30000}"));
    const JsonLineTest answer = [](const JsonValue& line) {
        const JsonMember* pError = JsonLocateMember(line, "error");
        return LocalSimulatorProcess::Answer("idle")(line) ||
               (pError && pError->value.IsString() && JsonReadStdString(pError->value) == "sends still queued");
    };
    SharedJsonDocument ptrjsAnswer;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // A short poll of the simulator's output between runs of the
            // queue (under a millisecond would not poll at all).
            ptrjsAnswer = m_Simulator.Next(answer, std::chrono::milliseconds(2));
            return ptrjsAnswer != nullptr;
        },
        35000));
    EXPECT_TRUE(ptrjsAnswer && LocalSimulatorProcess::Answer("idle")(*ptrjsAnswer))
        << (ptrjsAnswer ? JsonToString(*ptrjsAnswer) : std::string("no answer")) << "\n"
        << SimulatorReport();
}

CRecordingDeviceLink& ScreenTestKit::UseRecordingLink(SharedConstJsonDocument tree)
{
    // Before the first widget of a family exists, so that its style holder
    // takes the sheet's values.
    qApp->setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());
    auto ptrLink = std::make_shared<CRecordingDeviceLink>();
    if (!tree) {
        DeviceTreeBuilder builder;
        builder.Engine(*MusicEngineTree());
        tree = builder.Build();
    }
    ptrLink->SetConfigFixture(std::move(tree));
    ptrLink->SetEchoSets(true);
    m_ptrLink = ptrLink;
    m_ptrTraffic = std::make_unique<LinkRecorder>(*m_ptrLink);
    StartLogger();
    return *ptrLink;
}

bool ScreenTestKit::UseSimulator(const std::vector<std::string>& extraArguments, bool bAwaitState)
{
    static std::atomic<int> s_nRuns{0};
    qApp->setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());
    const std::string run = std::to_string(s_nRuns++);
    EXPECT_TRUE(LocalSimulatorProcess::IsolateChannel(TestHome() + "/channel"));
    // What the simulator records goes to a file: nobody reads its output
    // while the screens run, and a full pipe would stall it.
    m_strCaptureFile = TestHome() + "/sim-capture-" + run + ".jsonl";
    std::vector<std::string> arguments = {"--music", "--echo", "--capture", m_strCaptureFile};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    m_bSimulator = m_Simulator.Start(arguments);
    EXPECT_TRUE(m_bSimulator) << m_Simulator.Transcript();
    if (!m_bSimulator)
        return false;
    m_Window.resize(800, 480);
    m_ptrStartup = std::make_unique<CScreenEngineStartup>(&m_Window);
    const bool bStarted = m_ptrStartup->Start() && m_ptrStartup->GetEngine();
    EXPECT_TRUE(bStarted);
    if (!bStarted)
        return false;
    m_ptrLink = m_ptrStartup->GetDeviceLink();
    m_ptrTraffic = std::make_unique<LinkRecorder>(*m_ptrLink);
    if (!bAwaitState) {
        StartLogger();
        return true;
    }
    // The engine is ready once it has loaded a stored state; its presets
    // and the rest of its tree exist from the start, before any load. With
    // no file of its own its first load only asks for the factory state,
    // which the simulator writes and has it load: a second load. A test
    // that acted before that load would see its changes undone by it, and
    // screens opened before it are built again after it.
    const JsonLineTest loaded = LocalSimulatorProcess::Received(109);
    const JsonLineTest factory = LocalSimulatorProcess::ScenarioNote("factory file written");
    const bool bLoaded = QTest::qWaitFor(
        [&] {
            const std::size_t loads = Recorded(loaded).size();
            if (loads < 1 || loads < 1 + Recorded(factory).size())
                return false;
            if (!m_ptrStartup->GetEngine()->HasLoadedState())
                return false;
            const SharedJsonDocument ptrjsConfig = NewJsonDocument();
            if (!m_ptrLink->GetConfig(ptrjsConfig, true))
                return false;
            const JsonValue* pPresets =
                CWidgetBase::FindInDocument(*ptrjsConfig, "$._oem_ui_process_engine.presets");
            return pPresets && pPresets->IsArray() && !pPresets->Empty();
        },
        30000);
    EXPECT_TRUE(bLoaded) << SimulatorReport();
    if (bLoaded)
        StartLogger();
    return bLoaded;
}

bool ScreenTestKit::AwaitEngineState()
{
    const std::shared_ptr<oem_ui_process::music_engine::CQuarnaMusic_Engine> ptrEngine =
        m_ptrStartup ? m_ptrStartup->GetEngine() : nullptr;
    EXPECT_NE(ptrEngine, nullptr) << "UseSimulator first";
    if (!ptrEngine)
        return false;
    const bool bLoaded = QTest::qWaitFor(
        [&] { return ptrEngine->HasLoadedState() && !(m_pNavigator && m_pNavigator->IsRebuildDue()); }, 30000);
    EXPECT_TRUE(bLoaded) << SimulatorReport();
    Drain();
    return bLoaded;
}

SimulatorProcess* ScreenTestKit::StartConverter(const std::string& name, const std::string& hostname,
                                                const DeviceTreeBuilder& tree, bool bOwnFamily)
{
    const std::string stem = "converter-" + std::to_string(m_Converters.size());
    auto ptrConverter = std::make_unique<SimulatorProcess>();
    // Its captures go to a file for the same reason as the device's.
    const bool bStarted = ptrConverter->Start(
        {"--tree", tree.WriteFile(stem + "-tree.json"), "--capture", TestHome() + "/" + stem + ".jsonl"});
    EXPECT_TRUE(bStarted) << ptrConverter->Transcript();
    if (!bStarted)
        return nullptr;

    MemoryPoolAllocator& allocator = m_Devices.GetAllocator();
    if (!m_Devices.IsArray()) {
        m_Devices.SetArray();
        JsonValue self(rapidjson::kObjectType);
        JsonAddStringMember(self, "name", "QUARNA-SIM", allocator);
        JsonAddStringMember(self, "hostname", "quarna-sim", allocator);
        JsonAddStringMember(self, "address", "127.0.0.1", allocator);
        JsonAddIntMember(self, "port", 80, allocator);
        self.AddMember(rapidjson::StringRef("txt_records"), JsonValue(rapidjson::kArrayType), allocator);
        JsonAddBoolMember(self, "ghost", false, allocator);
        JsonAddBoolMember(self, "ourself", true, allocator);
        m_Devices.PushBack(self, allocator);
    }
    JsonValue entry(rapidjson::kObjectType);
    JsonAddStringMember(entry, "name", name, allocator);
    JsonAddStringMember(entry, "hostname", hostname, allocator);
    JsonAddStringMember(entry, "address", "127.0.0.1", allocator);
    JsonAddIntMember(entry, "port", std::stoi(ptrConverter->Port()), allocator);
    JsonValue txt(rapidjson::kArrayType);
    if (bOwnFamily)
        txt.PushBack(JsonValue("QVEN_family:true", allocator), allocator);
    entry.AddMember(rapidjson::StringRef("txt_records"), txt, allocator);
    JsonAddBoolMember(entry, "ghost", false, allocator);
    JsonAddBoolMember(entry, "ourself", false, allocator);
    m_Devices.PushBack(entry, allocator);

    if (m_bSimulator) {
        EXPECT_NE(m_Simulator.Do("{\"devices\":" + JsonToString(m_Devices) + "}"), nullptr);
    } else if (auto* pRecording = dynamic_cast<CRecordingDeviceLink*>(m_ptrLink.get())) {
        SharedJsonDocument answer = NewJsonDocument();
        answer->SetObject();
        JsonAddStringMember(*answer, "query", "devices", answer->GetAllocator());
        JsonValue list;
        JsonCopyFrom(list, m_Devices, answer->GetAllocator());
        answer->AddMember(rapidjson::StringRef("result"), list, answer->GetAllocator());
        pRecording->SetQueryAnswer("devices", answer);
    }
    m_Converters.push_back(std::move(ptrConverter));
    return m_Converters.back().get();
}

std::vector<SharedJsonDocument> ScreenTestKit::Recorded(const JsonLineTest& test) const
{
    std::vector<SharedJsonDocument> found;
    std::ifstream in(m_strCaptureFile);
    for (std::string line; std::getline(in, line);) {
        SharedJsonDocument parsed = NewJsonDocument();
        // The last line may still be on its way.
        if (JsonParse(*parsed, line) && parsed->IsObject() && test(*parsed))
            found.push_back(parsed);
    }
    return found;
}

std::string ScreenTestKit::SimulatorReport() const
{
    constexpr std::size_t kLastLines = 40;
    std::vector<std::string> last;
    std::ifstream in(m_strCaptureFile);
    for (std::string line; std::getline(in, line);) {
        if (last.size() == kLastLines)
            last.erase(last.begin());
        last.push_back(std::move(line));
    }
    std::string report = m_Simulator.Transcript() + "\nlast lines of " + m_strCaptureFile + ":\n";
    for (const std::string& line : last)
        report += line.substr(0, 400) + "\n";
    return report;
}

SharedJsonDocument ScreenTestKit::WaitRecorded(const JsonLineTest& test, std::size_t count, int timeoutMs) const
{
    SharedJsonDocument last;
    (void)QTest::qWaitFor(
        [&] {
            const std::vector<SharedJsonDocument> found = Recorded(test);
            if (found.size() < count)
                return false;
            last = found[count - 1];
            return true;
        },
        timeoutMs);
    return last;
}

void ScreenTestKit::StartLogger()
{
    m_ptrLogger = std::make_shared<oem_ui_process::qt_qven_logger>(m_ptrLink);
    EXPECT_TRUE(m_ptrLogger->Init());
}

void ScreenTestKit::ShowNavigator(Navigator::CNavigatorWidgetBase* pNavigator)
{
    // As the program's window drops the navigator it leaves: a box or
    // keyboard still open in it ends first.
    Navigator::CLocalLoops::DeleteLater(m_pNavigator);
    m_pNavigator = pNavigator;
    m_Window.resize(800, 480);
    m_pNavigator->setGeometry(0, 0, 800, 480);
    EXPECT_TRUE(m_pNavigator->Init());
    m_Window.show();
    m_pNavigator->show();
    // Below the rotary overlay, as in the program's window.
    m_pNavigator->lower();
}

Navigator::CQuarnaMusic_NavigatorWidget& ScreenTestKit::OpenMusic()
{
    EXPECT_TRUE(m_ptrLink) << "choose a link first";
    qApp->setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());
    auto* pNavigator = new Navigator::CQuarnaMusic_NavigatorWidget(m_ptrLink, m_ptrLogger, &m_Triggers, &m_Window);
    ShowNavigator(pNavigator);
    return *pNavigator;
}

Navigator::CQuarnaMusic_Settings_NavigatorWidget& ScreenTestKit::OpenSettings()
{
    EXPECT_TRUE(m_ptrLink) << "choose a link first";
    qApp->setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());
    auto* pNavigator = new Navigator::CQuarnaMusic_Settings_NavigatorWidget(
        m_ptrLink, m_ptrLogger, m_ptrStartup ? m_ptrStartup->Leds() : nullptr, &m_Window);
    ShowNavigator(pNavigator);
    return *pNavigator;
}

CWidgetBase* ScreenTestKit::CurrentScreen() const
{
    return m_pNavigator ? m_pNavigator->GetCurrentWidget() : nullptr;
}

CWidgetBase* ScreenTestKit::Jump(const QString& qsClassName, const QString& qsTitle,
                                 const QList<QVariant>& listArguments)
{
    EXPECT_NE(m_pNavigator, nullptr) << "open a navigator first";
    if (!m_pNavigator)
        return nullptr;
    m_pNavigator->slotJump(CWidgetInfo(qsClassName, qsTitle.isEmpty() ? qsClassName : qsTitle, listArguments));
    CWidgetBase* pScreen = CurrentScreen();
    if (!pScreen || m_pNavigator->GetCurrentInfo().m_qsClassName != qsClassName)
        return nullptr;
    return pScreen;
}

void ScreenTestKit::PressHome()
{
    if (m_pNavigator)
        m_pNavigator->slotGotoNext();
}

void ScreenTestKit::LoseDevice()
{
    Navigator::CLocalLoops::CancelAll();
    Navigator::CLocalLoops::DeleteLater(m_pNavigator);
    m_pNavigator = nullptr;
}

SharedConstJsonDocument ScreenTestKit::WaitForEcho(const std::string& path, int timeoutMs)
{
    return m_ptrTraffic ? m_ptrTraffic->WaitForSetAt(path, timeoutMs) : nullptr;
}

void ScreenTestKit::Inject(void (qt_oem_qven_device_ipc_interface::*signal)(const SharedConstJsonDocument&),
                           const std::string& json)
{
    ASSERT_TRUE(m_ptrLink) << "choose a link first";
    SharedJsonDocument document = NewJsonDocument();
    ASSERT_TRUE(JsonParse(*document, json)) << json;
    (m_ptrLink.get()->*signal)(document);
    Drain();
}

void ScreenTestKit::InjectStatus(const std::string& json)
{
    Inject(&qt_oem_qven_device_ipc_interface::signalStatus, json);
}

void ScreenTestKit::InjectMeters(const std::string& json)
{
    Inject(&qt_oem_qven_device_ipc_interface::signalMeters, json);
}

void ScreenTestKit::InjectMonitoringMeters(const std::string& json)
{
    Inject(&qt_oem_qven_device_ipc_interface::signalMonitoringMeters, json);
}

void ScreenTestKit::Drain()
{
    // Posted events run in posting order: once the marker has run, so has
    // everything queued before it.
    bool bDone = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&bDone] { bDone = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(QTest::qWaitFor([&bDone] { return bDone; }, 5000));
}

QString ScreenTestKit::Shoot(const QString& qsName)
{
    QCoreApplication::processEvents();
    return SaveShot(m_pNavigator, qsName);
}

} // namespace quarna_test
