// DNS-SD discovery through the system's avahi daemon: services announced
// with avahi-publish are found by name. scripts/test starts a daemon that
// works on the loopback interface only; without a reachable daemon these
// tests are skipped, unless QUARNA_REQUIRE_AVAHI is set (scripts/test sets
// it), where they fail.

#include "LinkRecorder.h"
#include "RemoteTestSupport.h"
#include "SimulatorProcess.h"

#include "devicelink/remote/qt_oem_qven_device_ipc_remote.h"
#include "devicelink/remote/zeroconf_dns_sd_client.h"
#include "json/Json.h"

#include <QTest>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using oem_ui_process::qt_oem_qven_device_ipc_remote;
using quarna_test::Announcement;
using quarna_test::LinkRecorder;
using quarna_test::RefusedPort;
using quarna_test::SimulatorProcess;

namespace {

// Runs quarna-link to its end (killed after `seconds`); its exit code and
// what it printed on standard output.
int RunLink(std::vector<std::string> argv, std::string& output, int seconds = 30)
{
    argv.insert(argv.begin(), QUARNA_LINK_PATH);
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return -1;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd p{out[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) == 0) {
            kill(pid, SIGKILL);
            break;
        }
        char chunk[4096];
        const ssize_t n = read(out[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        output.append(chunk, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a browse reports, for the test thread to wait on.
class Found : public zeroconf::browser_listener {
public:
    struct Service {
        std::string address;
        std::uint16_t port = 0;
    };

    void Add(const std::string& strName, const std::string& strAddress, std::uint16_t port) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_added[strName] = {strAddress, port};
        m_changed.notify_all();
    }

    void Rmv(const std::string& strName) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_removed.push_back(strName);
        m_changed.notify_all();
    }

    bool WaitAdded(const std::string& name, Service& service)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        if (!m_changed.wait_for(guard, std::chrono::seconds(20), [&] { return m_added.count(name) != 0; }))
            return false;
        service = m_added[name];
        return true;
    }

    bool WaitRemoved(const std::string& name)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(20), [&] {
            return std::find(m_removed.begin(), m_removed.end(), name) != m_removed.end();
        });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::map<std::string, Service> m_added;
    std::vector<std::string> m_removed;
};

class RemoteDnsSdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string reason = quarna_test::DnsSdUnavailableReason();
        if (reason.empty())
            return;
        if (std::getenv("QUARNA_REQUIRE_AVAHI"))
            FAIL() << reason;
        GTEST_SKIP() << reason << " (scripts/avahi-up starts one on the loopback interface)";
    }
};

TEST_F(RemoteDnsSdTest, BrowseReportsAnAnnouncedServiceWithItsIpv4AddressAndItsLeaving)
{
    const std::string name = quarna_test::UniqueServiceName("browse");
    auto found = std::make_shared<Found>();
    auto browser = zeroconf::dns_sd_client::create(-1)->browse(name, "_http._tcp", "", found, true);
    ASSERT_TRUE(browser);
    Announcement announcement(name, "4242");
    ASSERT_TRUE(announcement.Running());

    Found::Service service;
    ASSERT_TRUE(found->WaitAdded(name, service));
    in_addr parsed{};
    EXPECT_EQ(inet_pton(AF_INET, service.address.c_str(), &parsed), 1) << service.address;
    EXPECT_EQ(service.port, 4242);

    announcement.Withdraw();
    EXPECT_TRUE(found->WaitRemoved(name));
}

TEST_F(RemoteDnsSdTest, RemoteLinkFindsTheSimulatorByItsNameAndReadsItsConfig)
{
    SimulatorProcess sim;
    ASSERT_TRUE(sim.Start({"--hold", "1000"})) << sim.Transcript();
    const std::string name = quarna_test::UniqueServiceName("device");
    RefusedPort nowhere;
    // Another device of a similar name, which must not be taken.
    Announcement other(name + "-other", nowhere.Text());
    Announcement device(name, sim.Port());
    ASSERT_TRUE(other.Running() && device.Running());

    qt_oem_qven_device_ipc_remote link(name, -1);
    LinkRecorder recorder(link);
    ASSERT_TRUE(link.Start());
    ASSERT_TRUE(recorder.WaitFor("signalConnected", 1, 30000));
    SharedJsonDocument config = NewJsonDocument();
    ASSERT_TRUE(link.GetConfig(config, false));
    EXPECT_EQ(JsonReadStdString(JsonFindMember(JsonFindMember(JsonFindMember(*config, "value"), "identity"), "name")),
              "QUARNA-SIM");
    EXPECT_EQ(recorder.Count("signalDisconnected"), 0);
}

TEST_F(RemoteDnsSdTest, QuarnaLinkAsksTheDeviceFoundByItsName)
{
    SimulatorProcess sim;
    ASSERT_TRUE(sim.Start({"--hold", "1000"})) << sim.Transcript();
    const std::string name = quarna_test::UniqueServiceName("link");
    Announcement device(name, sim.Port());
    ASSERT_TRUE(device.Running());
    std::string output;
    EXPECT_EQ(RunLink({"--remote", name, "--timeout", "20000", "query", "$.identity.name"}, output), 0) << output;
    EXPECT_EQ(output, "{\n    \"query\": \"$.identity.name\",\n    \"result\": \"QUARNA-SIM\"\n}\n");
}

TEST_F(RemoteDnsSdTest, QuarnaLinkFailsWhenTheDeviceDoesNotTakeTheChangeOrTheCommand)
{
    SimulatorProcess sim;
    ASSERT_TRUE(sim.Start({"--hold", "1000"})) << sim.Transcript();
    const std::string name = quarna_test::UniqueServiceName("refusing");
    Announcement device(name, sim.Port());
    ASSERT_TRUE(device.Running());

    struct Case {
        const char* fault;
        std::vector<std::string> args;
        int code;
    };
    const Case cases[] = {
        {nullptr, {"set", "$.identity.name", "\"QUARNA-1\""}, 0},
        {R"({"fault":"reject","error":"403::denied","channel":"/service/ravenna/settings"})",
         {"set", "$.identity.name", "\"QUARNA-2\""},
         1},
        {nullptr, {"command", "save"}, 0},
        // The connection's own "update" goes first on the same channel.
        {R"({"fault":"reject","error":"403::denied","channel":"/service/ravenna/commands","skip":1})",
         {"command", "save"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + (c.fault ? " refused" : " taken"));
        if (c.fault) {
            ASSERT_TRUE(sim.Command(c.fault));
        }
        std::vector<std::string> argv = {"--remote", name, "--timeout", "20000"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string output;
        EXPECT_EQ(RunLink(argv, output), c.code) << output;
    }
    // The refused change never reached the tree.
    std::string output;
    EXPECT_EQ(RunLink({"--remote", name, "--timeout", "20000", "query", "$.identity.name"}, output), 0);
    EXPECT_NE(output.find("QUARNA-1"), std::string::npos) << output;
}

} // namespace
