// The device link's thread copies the cached IO description without the
// engine lock while the main thread rebuilds it and applies connection
// lists, and asks for the whole tree while the main thread loads a stored
// state, applies the device's documents and its meters. Both sides run on
// plain threads so that a sanitizer sees only our own synchronisation
// between them.

#include "CRecordingDeviceLink.h"
#include "CTestRotaryOverlay.h"
#include "CTestSettingsHardware.h"

#include "devicelink/enginebase/StorageFile.h"
#include "engine/CQuarnaMusic_Engine.h"
#include "engine/RavennaInputs.h"

#include "json/Json.h"

#include <QCoreApplication>
#include <QMap>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

namespace engine = oem_ui_process::music_engine;

// The engine with no front panel and no actuators, on the recording link,
// with the process-wide AES67 counts at their start values.
struct SEngineOnPlainThreads {
    int argc = 1;
    char name[28] = "engine_ios_concurrency_test";
    char* argv[2] = {name, nullptr};
    QCoreApplication application{argc, argv};
    std::shared_ptr<quarna_test::CRecordingDeviceLink> link = std::make_shared<quarna_test::CRecordingDeviceLink>();
    QMap<int, CQuarna_Trigger*> triggers;
    quarna_test::CTestRotaryOverlay overlay;
    std::shared_ptr<engine::CQuarnaMusic_Engine> ptrEngine;

    SEngineOnPlainThreads()
    {
        engine::g_nRavennaInputs = 0;
        engine::g_nActiveRavennaInputs = 0;
        ptrEngine = std::make_shared<engine::CQuarnaMusic_Engine>(
            link, std::make_shared<quarna_test::CTestSettingsHardware>(), &triggers, &overlay, nullptr);
    }
    ~SEngineOnPlainThreads()
    {
        ptrEngine.reset();
        engine::g_nRavennaInputs = 0;
        engine::g_nActiveRavennaInputs = 0;
    }
};

TEST(EngineIOsConcurrency, CopiesAreWholeWhileTheDescriptionIsRebuilt)
{
    SEngineOnPlainThreads bench;
    ASSERT_TRUE(bench.ptrEngine->Init("quarna_desk"));
    std::shared_ptr<engine::CQuarnaMusic_Engine>& ptrEngine = bench.ptrEngine;

    const SharedJsonDocument connections = quarna_test::CRecordingDeviceLink::ParseDocument(
        R"([{"in":{"io_group_id":"3","channel_id":5},"out":{"io_group_id":"1013","channel_id":1}},)"
        R"({"in":{"io_group_id":"1001","channel_id":1},"out":{"io_group_id":"6","channel_id":3}}])");
    ASSERT_TRUE(connections);

    std::atomic<bool> bDone{false};
    std::atomic<int> copies{0};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!bDone.load()) {
            SharedJsonDocument answer = NewJsonDocument();
            ptrEngine->slotEngine_GetIOs(answer);
            const bool bWhole = answer->IsArray() && (answer->Size() == 18 || answer->Size() == 19);
            if (!bWhole)
                ++torn;
            ++copies;
        }
    });
    std::thread writer([&] {
        for (int i = 0; i < 200; ++i) {
            engine::g_nActiveRavennaInputs = i % 2 == 0 ? 4 : 0;
            ptrEngine->BuildIOHierarchy();
            ptrEngine->ApplyConnections(*connections);
        }
        // The reader must have overlapped the rebuilds at least once.
        while (copies.load() == 0)
            std::this_thread::yield();
        bDone = true;
    });
    writer.join();
    reader.join();

    EXPECT_GT(copies.load(), 0);
    EXPECT_EQ(torn.load(), 0);
}

TEST(EngineIOsConcurrency, TreeRequestsRunBesideTheLoadTheDeviceDocumentsAndTheMeters)
{
    SEngineOnPlainThreads bench;
    ASSERT_TRUE(bench.ptrEngine->Init("quarna_desk"));
    const std::shared_ptr<quarna_test::CRecordingDeviceLink>& link = bench.link;
    std::shared_ptr<engine::CQuarnaMusic_Engine>& ptrEngine = bench.ptrEngine;

    // Each load trims the AES67 strips to the inputs in effect and rebuilds
    // the mixer; each set document re-assigns the peered inputs.
    ASSERT_TRUE(oem_ui_process::StorageFile::Write(
        ptrEngine->GetEngineFilePath("main"),
        R"({"onboard_pages":{"Music_MonitorWidget":{"send_id":2}},)"
        R"("music":{"inputs_settings":{"ravenna_inputs":4},"mixer":{"settings":{"dim_level":-200}}}})"));
    const SharedJsonDocument set = quarna_test::CRecordingDeviceLink::ParseDocument(
        R"({"path":"$","value":{"ios":[{"id":"1","type":"io","name":"unit","configuration":{"sampleRate":96000}},)"
        R"({"id":"2003","type":"io","name":"box_Mics","peering":{"peer_input":true,"device_hostname":"box",)"
        R"("device_io_group":"7"},"ins":[{"name":"Kick"},{"name":"Snare"}]}],)"
        R"("_connections":[{"in":{"io_group_id":"3","channel_id":5},"out":{"io_group_id":"1018","channel_id":1}}]}})");
    const SharedJsonDocument meters = quarna_test::CRecordingDeviceLink::ParseDocument(
        R"({"value":{"state":{"_modules":[{"id":53,"meters":{"ins":{"levels":[1,2],"levels_hold":[3,4]}}},)"
        R"({"id":3,"meters":{"ins":{"levels":[5,6],"levels_hold":[7,8]}}},)"
        R"({"id":2003,"meters":{"ins":{"levels":[9],"levels_hold":[9]}}}]}}})");
    ASSERT_TRUE(set);
    ASSERT_TRUE(meters);

    std::atomic<bool> bDone{false};
    std::atomic<int> requests{0};
    std::atomic<int> incomplete{0};
    std::thread reader([&] {
        while (!bDone.load()) {
            SharedJsonDocument config = NewJsonDocument();
            SharedJsonDocument answer = NewJsonDocument();
            SharedJsonDocument ios = NewJsonDocument();
            ptrEngine->slotEngine_GetConfig(config);
            ptrEngine->slotEngine_SendQuery("get_config", answer);
            ptrEngine->slotEngine_GetIOs(ios);
            const JsonValue* mixer = JsonPathFind("$", answer.get(), "$.music.mixer.strips");
            if (!config->IsObject() || !mixer || !mixer->IsArray() || !ios->IsArray())
                ++incomplete;
            ++requests;
        }
    });
    for (int i = 0; i < 8; ++i) {
        ptrEngine->slotEngine_Load("main");
        ptrEngine->slotSet(set);
        ptrEngine->slotMeters(meters);
    }
    // The reader must have overlapped the main thread at least once.
    while (requests.load() == 0)
        std::this_thread::yield();
    bDone = true;
    reader.join();

    EXPECT_EQ(incomplete.load(), 0);
    EXPECT_EQ(link->EngineLoadedCount(), 8);
}

} // namespace
