// The device link's thread copies the cached IO description without the
// engine lock while the main thread rebuilds it and applies connection
// lists. Both sides run on plain threads so that a sanitizer sees only our
// own synchronisation between them.

#include "CRecordingDeviceLink.h"
#include "CTestRotaryOverlay.h"
#include "CTestSettingsHardware.h"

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

TEST(EngineIOsConcurrency, CopiesAreWholeWhileTheDescriptionIsRebuilt)
{
    int argc = 1;
    char name[] = "engine_ios_concurrency_test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);

    engine::g_nRavennaInputs = 0;
    engine::g_nActiveRavennaInputs = 0;
    auto link = std::make_shared<quarna_test::CRecordingDeviceLink>();
    QMap<int, CQuarna_Trigger*> triggers;
    quarna_test::CTestRotaryOverlay overlay;
    auto ptrEngine = std::make_shared<engine::CQuarnaMusic_Engine>(
        link, std::make_shared<quarna_test::CTestSettingsHardware>(), &triggers, &overlay, nullptr);
    ASSERT_TRUE(ptrEngine->Init("quarna_desk"));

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
    engine::g_nActiveRavennaInputs = 0;
    ptrEngine.reset();
}

} // namespace
