// The engine base behind the local device link, driven by the device
// simulator playing the device engine process: its storage requests
// (storage folder, save, store, recall, delete, factory reset) reach the
// engine, the files appear as they should, and the engine's publications
// reach the simulator.

#include "CTestEngine.h"
#include "PeerProcess.h"
#include "StorageTestFiles.h"
#include "TestEnvironment.h"

#include "devicelink/local/qt_oem_qven_device_ipc.h"
#include "json/Json.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using oem_ui_process::qt_oem_qven_device_ipc;
using quarna_test::CTestEngine;
using quarna_test::PathExists;
using quarna_test::PeerProcess;
using quarna_test::ReadTextFile;

std::string At(const JsonValue& line, const char* path)
{
    const JsonValue* value = JsonPathFind("$", &line, path);
    return value ? JsonToString(*value) : std::string("absent");
}

// The simulator in local mode; every line it writes is kept.
class Simulator {
public:
    bool Start()
    {
        if (!m_process.Start({QUARNA_DEVICESIM_PATH, "--local"}))
            return false;
        return Next([](const JsonValue& line) { return At(line, "$.ready") == "\"local\""; }) != nullptr;
    }

    // The first line not taken yet that satisfies `wanted`.
    SharedJsonDocument Next(const std::function<bool(const JsonValue&)>& wanted)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (std::size_t i = 0;; ++i) {
            while (i >= m_pending.size()) {
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
                if (left.count() <= 0)
                    return nullptr;
                const std::optional<std::string> line = m_process.Expect("{", left);
                if (!line)
                    return nullptr;
                m_pending.push_back(*line);
                m_all.push_back(*line);
            }
            SharedJsonDocument parsed = NewJsonDocument();
            if (JsonParse(*parsed, m_pending[i]) && parsed->IsObject() && wanted(*parsed)) {
                m_pending.erase(m_pending.begin() + static_cast<long>(i));
                return parsed;
            }
        }
    }

    // Sends an engine message and waits for the simulator's report of it.
    SharedJsonDocument Engine(const std::string& command)
    {
        if (!m_process.Send(command))
            return nullptr;
        return Next([](const JsonValue& line) { return At(line, "$.ok") == "\"send\"" || At(line, "$.error") != "absent"; });
    }

    SharedJsonDocument Received(int id)
    {
        return Next([id](const JsonValue& line) { return At(line, "$.received") == std::to_string(id); });
    }

    std::size_t CountReceived(int id) const
    {
        std::size_t n = 0;
        for (const std::string& text : m_all) {
            JsonDocument line;
            if (JsonParse(line, text) && line.IsObject() && At(line, "$.received") == std::to_string(id))
                ++n;
        }
        return n;
    }

    int Quit() { return m_process.Quit(); }
    const std::string& Transcript() const { return m_process.Transcript(); }

private:
    PeerProcess m_process;
    std::vector<std::string> m_pending;
    std::vector<std::string> m_all;
};

class EngineLocal : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Channel names and exchange folder of this test alone.
        const std::string tmp = quarna_test::TestHome() + "/tmp";
        ::mkdir(tmp.c_str(), 0700);
        ::setenv("TMPDIR", tmp.c_str(), 1);
        ::setenv("QUARNA_SHM_PREFIX", ("qel" + std::to_string(::getpid()) + "_").c_str(), 1);

        ASSERT_TRUE(m_sim.Start()) << m_sim.Transcript();
        m_link = std::make_shared<qt_oem_qven_device_ipc>();
        ASSERT_TRUE(m_link->Start());
        m_engine = std::make_unique<CTestEngine>(m_link);
        ASSERT_TRUE(m_engine->Init("quarna_test_local"));
        m_engine->InitPresets();
        m_engine->InitSubsets();
    }

    void TearDown() override
    {
        if (m_engine)
            m_engine->Stop();
        m_engine.reset();
        m_link.reset();
        m_sim.Quit();
    }

    std::string BusReverb(int bus) const
    {
        return m_link->GetEngineRootPath() + ".music.mixer.busses[?(@.id==" + std::to_string(bus) + ")][0].reverb";
    }

    // Sends one engine message and checks that the application took it.
    void Send(const std::string& command)
    {
        SharedJsonDocument report = m_sim.Engine(command);
        ASSERT_TRUE(report) << m_sim.Transcript();
        ASSERT_EQ(At(*report, "$.rc"), "0") << JsonToString(*report);
        ASSERT_EQ(At(*report, "$.result"), "0") << JsonToString(*report);
        m_lastReport = report;
    }

    Simulator m_sim;
    std::shared_ptr<qt_oem_qven_device_ipc> m_link;
    std::unique_ptr<CTestEngine> m_engine;
    SharedJsonDocument m_lastReport;
};

TEST_F(EngineLocal, TheDeviceEnginesStorageRequestsReachTheFiles)
{
    const std::string root = m_link->GetEngineRootPath();
    const std::string dir = m_engine->GetStorageDir();

    // 6: the storage folder, answered on the channel's worker thread.
    Send(R"({"send":"storage_dir"})");
    EXPECT_EQ(At(*m_lastReport, "$.reply"), "\"" + dir + "\"");
    EXPECT_EQ(At(*m_lastReport, "$.reply_size"), "256");
    ASSERT_EQ(m_engine->CallCount("slotEngine_GetStorageDir"), 1u);
    EXPECT_NE(m_engine->Calls().at(0).thread, std::this_thread::get_id());

    // 8: save "main".
    JsonDocument state;
    m_engine->ToJson(true, state, state.GetAllocator());
    Send(R"({"send":"save","name":"main"})");
    ASSERT_TRUE(m_engine->WaitForCalls("slotEngine_Save", 1));
    EXPECT_EQ(ReadTextFile(dir + "engine_main.cfg"), JsonToString(state));

    // 14: store bus 7's reverb as reverb_3; the subsets are published.
    const std::string section = m_engine->ValueText(BusReverb(7));
    Send(R"({"send":"store","name":"reverb_3","path":")" + BusReverb(7) + R"("})");
    ASSERT_TRUE(m_engine->WaitForCalls("slotEngine_Store", 1));
    EXPECT_EQ(ReadTextFile(dir + "engine_reverb_3.cfg"), R"({"reverb":)" + section + "}");
    SharedJsonDocument publication = m_sim.Received(107);
    ASSERT_TRUE(publication) << m_sim.Transcript();
    EXPECT_EQ(At(*publication, "$.channel"), "\"/ravenna/settings\"");
    EXPECT_EQ(At(*publication, "$.document[0].path"), "\"" + root + ".subsets\"");
    EXPECT_EQ(At(*publication, "$.document[0].value.reverb[3].empty"), "false");
    // The local echo of the publication reaches the engine too.
    ASSERT_TRUE(m_engine->WaitForCalls("slotSet", 1));

    // 13: recall reverb_3 onto bus 8: the change comes back to the engine as
    // a configure and is applied there.
    ASSERT_NE(m_engine->ValueText(BusReverb(8)), section);
    Send(R"({"send":"recall","name":"reverb_3","path":")" + BusReverb(8) + R"("})");
    ASSERT_TRUE(m_engine->WaitForCalls("slotEngine_Recall", 1));
    ASSERT_TRUE(m_engine->WaitForCalls("slotEngine_Configure", 1));
    EXPECT_EQ(m_engine->ValueText(BusReverb(8)), section);

    // 9: delete reverb_3: the file becomes its backup, the slot is empty.
    Send(R"({"send":"delete","name":"reverb_3"})");
    ASSERT_TRUE(m_engine->WaitForCalls("slotEngine_Delete", 1));
    EXPECT_FALSE(PathExists(dir + "engine_reverb_3.cfg"));
    EXPECT_EQ(ReadTextFile(dir + "engine_reverb_3.cfg.bak"), R"({"reverb":)" + section + "}");
    publication = m_sim.Received(107);
    ASSERT_TRUE(publication) << m_sim.Transcript();
    EXPECT_EQ(At(*publication, "$.document[0].value.reverb[3].empty"), "true");

    // 12: factory reset, answered before the message returns; later saves
    // are refused.
    quarna_test::WriteTextFile(m_engine->GetStorageFolder() + "/mission.cfg", "{}");
    Send(R"({"send":"reset_to_factory"})");
    EXPECT_EQ(m_engine->CallCount("slotEngine_ResetToFactory"), 1u);
    EXPECT_FALSE(PathExists(dir + "engine_main.cfg"));
    EXPECT_FALSE(PathExists(m_engine->GetStorageFolder() + "/mission.cfg"));
    EXPECT_TRUE(PathExists(dir + "engine_reverb_3.cfg.bak"));
    Send(R"({"send":"save","name":"main"})");
    ASSERT_TRUE(m_engine->WaitForCalls("slotEngine_Save", 2));
    EXPECT_FALSE(PathExists(dir + "engine_main.cfg"));

    // Every line before this answer has been read: the store and the delete
    // published, saving "main" did not.
    Send(R"({"send":"is_present"})");
    EXPECT_EQ(m_sim.CountReceived(107), 2u);
}

} // namespace
