// The engine base: storage folder, the connections to the device link,
// saving, deleting, the factory reset and the refusal of storage names.

#include "EngineTestFixture.h"
#include "StdoutCapture.h"
#include "StorageTestFiles.h"
#include "TestEnvironment.h"

#include "json/Json.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace oem_ui_process;
using quarna_test::CRecordingDeviceLink;
using quarna_test::CTestEngine;
using quarna_test::EngineTestFixture;
using quarna_test::HasTrace;
using quarna_test::ListTree;
using quarna_test::PathExists;
using quarna_test::ReadTextFile;
using quarna_test::StdoutCapture;
using quarna_test::WriteTextFile;

namespace {

class EngineBase : public EngineTestFixture {
};

// Runs `work` on a thread of its own and answers that thread's id.
std::thread::id RunOnWorker(const std::function<void()>& work)
{
    std::thread::id id;
    std::thread worker([&] {
        id = std::this_thread::get_id();
        work();
    });
    worker.join();
    return id;
}

} // namespace

TEST_F(EngineBase, InitSetsAndCreatesTheStorageFolderAndDir)
{
    const std::string documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    ASSERT_EQ(documents.rfind(quarna_test::TestHome(), 0), 0u) << "tests must not write the user's documents";

    const std::string name = std::string(CTestEngine::kEngineName) + "_InitSetsAndCreatesTheStorageFolderAndDir";
    EXPECT_EQ(engine->GetStorageFolder(), documents + "/QVEN/" + name + "/mnt_oem_config");
    EXPECT_EQ(engine->GetStorageDir(), engine->GetStorageFolder() + "/music/");
    EXPECT_TRUE(std::filesystem::is_directory(engine->GetStorageDir()));
    EXPECT_EQ(EngineFile("main"), engine->GetStorageDir() + "engine_main.cfg");
    EXPECT_EQ(LumoFile("preset_3"), engine->GetStorageDir() + "lumo_preset_3.cfg");
}

TEST(EngineBaseWithoutLink, InitFailsButCreatesTheDir)
{
    CTestEngine engine(nullptr);
    EXPECT_FALSE(engine.Init("quarna_test_nolink"));
    EXPECT_FALSE(engine.GetStorageDir().empty());
    EXPECT_TRUE(std::filesystem::is_directory(engine.GetStorageDir()));
    engine.Stop();
}

TEST_F(EngineBase, EachSignalReachesItsSlotWithItsConnectionKind)
{
    using Link = qt_oem_qven_device_ipc_interface;
    const SharedJsonDocument document = CRecordingDeviceLink::ParseDocument(R"({"a":1})");
    const SharedJsonDocument change =
        CRecordingDeviceLink::ParseDocument(R"({"path":")" + Root() + R"(.music.counter","value":5})");
    const std::string busReverb = Root() + ".music.mixer.busses[?(@.id==7)][0].reverb";

    bool bShutdown = false;
    bool bPresent = false;
    bool bQuery = true;
    bool bIOs = true;
    bool bConfig = true;
    std::string strStorageDir;
    struct Case {
        const char* slot;
        bool direct;
        std::function<void(Link&)> fire;
    };
    const Case cases[] = {
        {"slotShutdown", true, [&](Link& l) { bShutdown = emit l.signalShutdown(); }},
        {"slotSet", false, [&](Link& l) { emit l.signalSet(document); }},
        {"slotStatus", false, [&](Link& l) { emit l.signalStatus(document); }},
        {"slotQuery", false, [&](Link& l) { emit l.signalQuery(document); }},
        {"slotMeters", false, [&](Link& l) { emit l.signalMeters(document); }},
        {"slotEngine_Configure", false, [&](Link& l) { emit l.signalEngine_Configure(change); }},
        {"slotEngine_SendCommand", false, [&](Link& l) { emit l.signalEngine_SendCommand("update"); }},
        {"slotEngine_SendQuery", true,
         [&](Link& l) { bQuery = emit l.signalEngine_SendQuery("levels", NewJsonDocument()); }},
        {"slotEngine_GetStorageDir", true, [&](Link& l) { emit l.signalEngine_GetStorageDir(strStorageDir); }},
        {"slotEngine_Load", false, [&](Link& l) { emit l.signalEngine_Load("main"); }},
        {"slotEngine_Save", false, [&](Link& l) { emit l.signalEngine_Save("main"); }},
        {"slotEngine_Store", false, [&](Link& l) { emit l.signalEngine_Store("reverb_0", busReverb); }},
        {"slotEngine_Recall", false, [&](Link& l) { emit l.signalEngine_Recall("reverb_0", busReverb); }},
        {"slotEngine_Delete", false, [&](Link& l) { emit l.signalEngine_Delete("preset_9"); }},
        {"slotEngine_ResetToFactory", true, [&](Link& l) { emit l.signalEngine_ResetToFactory(); }},
        {"slotEngine_is_present", true, [&](Link& l) { bPresent = emit l.signalEngine_is_present(); }},
        {"slotEngine_GetIOs", true, [&](Link& l) { bIOs = emit l.signalEngine_GetIOs(NewJsonDocument()); }},
        {"slotEngine_GetConfig", true,
         [&](Link& l) { bConfig = emit l.signalEngine_GetConfig(NewJsonDocument()); }},
    };
    ASSERT_EQ(std::size(cases), std::size_t{qt_oem_qven_engine_base::kSlotCount});

    const std::thread::id mainThread = std::this_thread::get_id();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const std::thread::id worker = RunOnWorker([&] { c.fire(*link); });
        if (c.direct) {
            // The emitter has its answer when the emit returns.
            ASSERT_EQ(engine->CallCount(c.slot), 1u);
        } else {
            EXPECT_EQ(engine->CallCount(c.slot), 0u);
            ASSERT_TRUE(engine->WaitForCalls(c.slot, 1));
        }
        for (const CTestEngine::Call& call : engine->Calls()) {
            if (call.slot == c.slot) {
                EXPECT_EQ(call.thread, c.direct ? worker : mainThread);
            }
        }
    }
    Drain();
    EXPECT_EQ(engine->Calls().size(), std::size(cases));

    EXPECT_TRUE(bShutdown);
    EXPECT_TRUE(bPresent);
    EXPECT_FALSE(bQuery);
    EXPECT_FALSE(bIOs);
    EXPECT_FALSE(bConfig);
    EXPECT_EQ(strStorageDir, engine->GetStorageDir());
    EXPECT_EQ(engine->ValueText(Root() + ".music.counter"), "5");
}

TEST_F(EngineBase, MeterSnapshotsThatOutrunTheMainThreadWaitOneAtATime)
{
    // The main thread handles nothing while the worker sends: every meter
    // snapshot but the newest is dropped, every status document arrives.
    constexpr int kCount = 2000;
    RunOnWorker([&] {
        for (int i = 0; i < kCount; ++i) {
            const std::string n = std::to_string(i);
            emit link->signalMeters(CRecordingDeviceLink::ParseDocument(R"({"meters":)" + n + "}"));
            emit link->signalStatus(CRecordingDeviceLink::ParseDocument(R"({"status":)" + n + "}"));
        }
    });
    Drain();
    std::vector<std::string> meters;
    std::size_t statuses = 0;
    for (const CTestEngine::Call& call : engine->Calls()) {
        if (call.slot == "slotMeters")
            meters.push_back(call.args.at(0));
        statuses += call.slot == "slotStatus";
    }
    EXPECT_EQ(meters, std::vector<std::string>{R"({"meters":)" + std::to_string(kCount - 1) + "}"});
    EXPECT_EQ(statuses, std::size_t{kCount});

    // Once handled, the next snapshot is delivered again.
    RunOnWorker([&] { emit link->signalMeters(CRecordingDeviceLink::ParseDocument(R"({"meters":"next"})")); });
    ASSERT_TRUE(engine->WaitForCalls("slotMeters", 2));
}

TEST_F(EngineBase, ShutdownAnswersTrueAndEndsTheEventLoop)
{
    bool bAnswer = false;
    RunOnWorker([&] { bAnswer = emit link->signalShutdown(); });
    EXPECT_TRUE(bAnswer);

    // The quit was posted to the main thread; the timer only bounds the wait.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    deadline.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST_F(EngineBase, AfterStopNoSignalReachesTheEngine)
{
    engine->Stop();
    const SharedJsonDocument document = CRecordingDeviceLink::ParseDocument("{}");
    std::string strStorageDir = "untouched";
    RunOnWorker([&] {
        EXPECT_FALSE(emit link->signalShutdown());
        emit link->signalSet(document);
        emit link->signalStatus(document);
        emit link->signalQuery(document);
        emit link->signalMeters(document);
        emit link->signalEngine_Configure(document);
        emit link->signalEngine_SendCommand("update");
        EXPECT_FALSE(emit link->signalEngine_SendQuery("q", NewJsonDocument()));
        emit link->signalEngine_GetStorageDir(strStorageDir);
        emit link->signalEngine_Load("main");
        emit link->signalEngine_Save("main");
        emit link->signalEngine_Recall("reverb_0", Root() + ".music.mixer.busses[?(@.id==7)][0].reverb");
        emit link->signalEngine_Store("reverb_0", Root() + ".music.mixer.busses[?(@.id==7)][0].reverb");
        emit link->signalEngine_Delete("main");
        emit link->signalEngine_ResetToFactory();
        EXPECT_FALSE(emit link->signalEngine_is_present());
        EXPECT_FALSE(emit link->signalEngine_GetIOs(NewJsonDocument()));
        EXPECT_FALSE(emit link->signalEngine_GetConfig(NewJsonDocument()));
    });
    Drain();
    EXPECT_TRUE(engine->Calls().empty());
    EXPECT_EQ(strStorageDir, "untouched");
    EXPECT_FALSE(PathExists(EngineFile("main")));
    EXPECT_FALSE(PathExists(EngineFile("reverb_0")));
}

TEST_F(EngineBase, SavingWritesTheStateAndKeepsThePreviousAsBackup)
{
    const std::string file = EngineFile("main");

    const std::string first = StorageText();
    engine->slotEngine_Save("main");
    EXPECT_EQ(ReadTextFile(file), first);
    EXPECT_FALSE(PathExists(file + ".bak"));

    SetCounter(1);
    const std::string second = StorageText();
    ASSERT_NE(first, second);
    engine->slotEngine_Save("main");
    EXPECT_EQ(ReadTextFile(file), second);
    EXPECT_EQ(ReadTextFile(file + ".bak"), first);

    // An unchanged state is not written again: the backup still holds the
    // state from before, not a copy of the current one.
    engine->slotEngine_Save("main");
    EXPECT_EQ(ReadTextFile(file), second);
    EXPECT_EQ(ReadTextFile(file + ".bak"), first);

    // Saving "main" is no preset: nothing is published.
    EXPECT_TRUE(link->Publishes().empty());
}

TEST_F(EngineBase, AFailedSaveIsTracedAndChangesNoFile)
{
    const std::string file = EngineFile("main");
    engine->slotEngine_Save("main");
    const std::string saved = *ReadTextFile(file);
    WriteTextFile(file + ".tmp/occupant", "x");

    SetCounter(7);
    StdoutCapture capture;
    engine->slotEngine_Save("main");
    const std::string output = capture.Text();

    EXPECT_TRUE(HasTrace(output, 4, "failed to create file: " + file + " (")) << output;
    EXPECT_TRUE(HasTrace(output, 3, "write_configuration_to_storage(" + file + ") failed\n")) << output;
    EXPECT_EQ(ReadTextFile(file), saved);
    EXPECT_FALSE(PathExists(file + ".bak"));
}

TEST_F(EngineBase, DeletingMovesTheEngineFileToItsBackupAndRefreshesTheTables)
{
    WriteTextFile(EngineFile("preset_3"), R"({"state":"A"})");
    WriteTextFile(EngineFile("preset_3") + ".bak", R"({"state":"old"})");
    WriteTextFile(LumoFile("preset_3"), R"({"lumo":true})");
    WriteTextFile(EngineFile("reverb_2"), R"({"reverb":{}})");
    engine->InitPresets();
    engine->InitSubsets();

    struct Case {
        const char* name;
        bool fileBefore;
        const char* publishedPath; // nullptr: nothing published
        const char* emptyFlag;     // a member of the published table, or nullptr
    };
    const Case cases[] = {
        {"preset_3", true, ".presets", "$[0].value[3].empty"},
        {"reverb_2", true, ".subsets", "$[0].value.reverb[2].empty"},
        // A missing file changes nothing, but the tables are refreshed.
        {"preset_4", false, ".presets", "$[0].value[4].empty"},
        {"main", false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = EngineFile(c.name);
        const std::optional<std::string> before = ReadTextFile(file);
        ASSERT_EQ(before.has_value(), c.fileBefore);
        const std::set<std::string> treeBefore = ListTree(engine->GetStorageFolder());
        link->ClearRecords();

        engine->slotEngine_Delete(c.name);

        EXPECT_FALSE(PathExists(file));
        if (c.fileBefore) {
            EXPECT_EQ(ReadTextFile(file + ".bak"), before);
        } else {
            EXPECT_EQ(ListTree(engine->GetStorageFolder()), treeBefore);
        }
        const auto publishes = link->Publishes();
        if (!c.publishedPath) {
            EXPECT_TRUE(publishes.empty());
            continue;
        }
        ASSERT_EQ(publishes.size(), 1u);
        EXPECT_EQ(publishes[0].channel, "/ravenna/settings");
        const JsonValue* path = JsonPathFind("$", publishes[0].document.get(), "$[0].path");
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(JsonReadString(*path), Root() + c.publishedPath);
        const JsonValue* empty = JsonPathFind("$", publishes[0].document.get(), c.emptyFlag);
        ASSERT_NE(empty, nullptr);
        EXPECT_TRUE(JsonReadBool(*empty));
    }
    EXPECT_EQ(ReadTextFile(LumoFile("preset_3")), R"({"lumo":true})");
}

TEST_F(EngineBase, FactoryResetRemovesTheMainStatesAndRefusesLaterWrites)
{
    const std::string folder = engine->GetStorageFolder();
    const std::string busReverb = Root() + ".music.mixer.busses[?(@.id==7)][0].reverb";
    const std::set<std::string> removed = {
        "music/engine_main.cfg", "music/engine_main.cfg.bak", "music/lumo_main.cfg", "music/lumo_main.cfg.bak",
        "other/engine_main.cfg", "other/lumo_main.cfg.bak",   "mission.cfg",
    };
    const std::set<std::string> kept = {
        "music/engine_preset_0.cfg", "music/lumo_preset_0.cfg", "music/engine_reverb_1.cfg",
        "music/engine_main.cfg.corrupt", "other/keep.cfg", "mission.cfg.bak", "notes.txt",
    };
    for (const std::string& file : removed)
        WriteTextFile(folder + "/" + file, "{}");
    for (const std::string& file : kept)
        WriteTextFile(folder + "/" + file, file == "music/engine_reverb_1.cfg" ? R"({"reverb":{"time":3}})" : "{}");
    const std::set<std::string> before = ListTree(folder);

    StdoutCapture capture;
    RunOnWorker([&] { emit link->signalEngine_ResetToFactory(); });
    std::string output = capture.Text();

    std::set<std::string> expected;
    for (const std::string& entry : before) {
        if (!removed.count(entry))
            expected.insert(entry);
    }
    EXPECT_EQ(ListTree(folder), expected);
    EXPECT_TRUE(HasTrace(output, 6, "Reboot to Factory !!!!!!!!!!!!!!!!!!!!!\n")) << output;
    for (const char* entry : {"/music", "/other", "/mission.cfg", "/notes.txt"})
        EXPECT_NE(output.find("\"" + folder + entry + "\"\n"), std::string::npos) << entry;

    // From now on nothing is written back over the reset.
    SetCounter(42);
    StdoutCapture refusals;
    engine->slotEngine_Save("main");
    engine->slotEngine_Store("reverb_2", busReverb);
    engine->slotEngine_Delete("preset_0");
    output = refusals.Text();
    EXPECT_TRUE(HasTrace(output, 6, "Save disabled because \"reboot to factory\" is pending\n")) << output;
    EXPECT_NE(output.find("Save disabled"), output.rfind("Save disabled")) << "save and store both refuse";
    EXPECT_TRUE(HasTrace(output, 6, "Delete is disabled because \"reboot to factory\" is pending\n")) << output;
    EXPECT_EQ(ListTree(folder), expected);
    EXPECT_TRUE(link->Publishes().empty());

    // Recalling goes on.
    engine->slotEngine_Recall("reverb_1", busReverb);
    ASSERT_EQ(link->Sets().size(), 1u);
    EXPECT_EQ(link->Sets()[0].text, R"({"path":")" + busReverb + R"(","value":{"time":3}})");
}

TEST_F(EngineBase, StorageNamesFromOutsideAreCheckedBeforeAnyPathIsBuilt)
{
    const std::string busReverb = Root() + ".music.mixer.busses[?(@.id==7)][0].reverb";
    // A subset file beside the storage dir that "../x" names would reach.
    WriteTextFile(engine->GetStorageFolder() + "/engine_reverb_9.cfg", R"({"reverb":{}})");
    const std::string refused[] = {
        "", "../reverb_9", "a/b", ".", "..", "main.cfg", "ma in", "main\n", "\xc3\xa9t\xc3\xa9", std::string(65, 'a'),
        std::string("ma\0in", 5),
    };
    const std::set<std::string> before = ListTree(engine->GetStorageFolder());
    for (const std::string& name : refused) {
        SCOPED_TRACE(testing::PrintToString(name));
        StdoutCapture capture;
        engine->slotEngine_Save(name);
        engine->slotEngine_Delete(name);
        engine->slotEngine_Store(name, busReverb);
        engine->slotEngine_Recall(name, busReverb);
        const std::string output = capture.Text();
        std::size_t traces = 0;
        for (std::size_t at = output.find("invalid storage name refused"); at != std::string::npos;
             at = output.find("invalid storage name refused", at + 1))
            ++traces;
        EXPECT_EQ(traces, 4u) << output;
        // Shown without its control bytes.
        std::string shown;
        for (const char c : name)
            shown += (c >= 0x20 && c < 0x7f) ? c : '?';
        EXPECT_TRUE(HasTrace(output, 3, "invalid storage name refused: \"" + shown + "\"\n")) << output;
    }
    EXPECT_EQ(ListTree(engine->GetStorageFolder()), before);
    EXPECT_TRUE(link->Sets().empty());
    EXPECT_TRUE(link->Publishes().empty());

    for (const std::string& name : {std::string(64, 'a'), std::string("Reverb-1_x")}) {
        engine->slotEngine_Save(name);
        EXPECT_TRUE(PathExists(EngineFile(name))) << name;
    }
}
