// The device log model end to end: the device simulator in local mode
// publishes logs and status documents through the engine channel, and the
// rows appear in the model of a logger on the local device link. Each test
// process runs its own simulator with its own channel names and temporary
// folder, so it can run beside the other tests.

#include "PeerProcess.h"
#include "TestEnvironment.h"

#include "shell/LogSeverityIcon.h"
#include "devicelink/local/qt_oem_qven_device_ipc.h"
#include "shell/qt_qven_logger.h"
#include "json/Json.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using oem_ui_process::LogIcon;
using oem_ui_process::LogIconKind;
using oem_ui_process::qt_oem_qven_device_ipc;
using oem_ui_process::qt_qven_logger;
using quarna_test::PeerProcess;

class LoggerDeviceSim : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string tmp = quarna_test::TestHome() + "/logger_sim";
        mkdir(tmp.c_str(), 0700);
        setenv("TMPDIR", tmp.c_str(), 1);
        setenv("QUARNA_SHM_PREFIX", ("qlog" + std::to_string(getpid()) + "_").c_str(), 1);

        ASSERT_TRUE(m_sim.Start({QUARNA_DEVICESIM_PATH, "--local"}));
        ASSERT_TRUE(m_sim.Expect(R"({"ready")")) << m_sim.Transcript();
        m_link = std::make_shared<qt_oem_qven_device_ipc>();
        ASSERT_TRUE(m_link->Start());
        m_logger = std::make_unique<qt_qven_logger>(m_link);
        ASSERT_TRUE(m_logger->Init());
    }

    void TearDown() override
    {
        m_logger.reset();
        if (m_link)
            m_link->Stop();
        m_link.reset();
        m_sim.Quit();
    }

    // Has the simulator publish a document on a channel and waits until the
    // application has taken it.
    void Publish(const std::string& channel, const std::string& document)
    {
        ASSERT_TRUE(m_sim.Send(R"({"publish":")" + channel + R"(","doc":)" + document + "}"));
        const std::optional<std::string> reply = m_sim.Expect(R"({"ok")");
        ASSERT_TRUE(reply) << m_sim.Transcript();
        JsonDocument parsed;
        ASSERT_TRUE(JsonParse(parsed, *reply)) << *reply;
        EXPECT_EQ(JsonReadInt32(JsonFindMember(parsed, "rc")), 0) << *reply;
        EXPECT_EQ(JsonReadInt32(JsonFindMember(parsed, "result")), 0) << *reply;
    }

    QString Text(int row)
    {
        const QAbstractItemModel* pModel = m_logger->GetModel();
        return pModel->index(row, qt_qven_logger::Column_Message).data().toString();
    }
    bool IconIs(int row, LogIconKind kind)
    {
        const QAbstractItemModel* pModel = m_logger->GetModel();
        const QVariant icon = pModel->index(row, qt_qven_logger::Column_Icon).data(Qt::DecorationRole);
        return qvariant_cast<QIcon>(icon).cacheKey() == LogIcon(kind).cacheKey();
    }

    PeerProcess m_sim;
    std::shared_ptr<qt_oem_qven_device_ipc> m_link;
    std::unique_ptr<qt_qven_logger> m_logger;
};

std::string ModuleStatus(unsigned counter)
{
    return R"({"path":"$","value":{"_modules":[{"id":40,"state":{}},{"id":150,"state":{"errors":{)"
           R"("psu":{"counter":)" + std::to_string(counter) + R"(,"severity":2,"code":-1001},)"
           R"("fan":{"counter":)" + std::to_string(counter) + R"(,"severity":1,"code":-5,"text":"Fan slow"}}}}]}})";
}

TEST_F(LoggerDeviceSim, PublishedLogsAndModuleErrorsBecomeRows)
{
    QSignalSpy changed(m_logger.get(), &qt_qven_logger::signalLoggerChanged);

    Publish("/ravenna/logs",
            R"({"logs":[{"user":true,"category":"Engine","severity":3,"code":-1018,"message":""},)"
            R"({"user":false,"category":"Engine","severity":0,"code":0,"message":"internal"},)"
            R"({"user":true,"category":"Engine","severity":"2","code":0,"message":"wrong type"},)"
            R"({"user":true,"category":"Sync","severity":2,"code":0,"message":"Clock lost"}]})");
    ASSERT_TRUE(changed.wait(10000));
    ASSERT_EQ(m_logger->GetModel()->rowCount(), 2);
    EXPECT_EQ(Text(0), QStringLiteral("Ethernet input: CRC error"));
    EXPECT_TRUE(IconIs(0, LogIconKind::Warning));
    EXPECT_EQ(Text(1), QStringLiteral("Clock lost"));
    EXPECT_TRUE(IconIs(1, LogIconKind::Error));
    EXPECT_TRUE(m_logger->IsErrorPresent());
    EXPECT_TRUE(m_logger->IsWarningPresent());

    m_logger->Clear();
    changed.clear();
    // The first status is the baseline; the rows come when the counters move.
    Publish("/ravenna/status", ModuleStatus(3));
    Publish("/ravenna/status", ModuleStatus(4));
    ASSERT_TRUE(changed.wait(10000));
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(m_logger->GetModel()->rowCount(), 2);
    EXPECT_EQ(Text(0), QStringLiteral("Power supply failure"));
    EXPECT_TRUE(IconIs(0, LogIconKind::Error));
    EXPECT_EQ(Text(1), QStringLiteral("Fan slow"));
    EXPECT_TRUE(IconIs(1, LogIconKind::Warning));
    EXPECT_TRUE(m_logger->IsErrorPresent());
    EXPECT_TRUE(m_logger->IsWarningPresent());
    EXPECT_TRUE(m_logger->HasNewEntries());
}

} // namespace
