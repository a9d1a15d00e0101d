#include "PeerProcess.h"
#include "PeerProtocol.h"
#include "StdoutCapture.h"

#include "devicelink/local/CMyController.h"
#include "devicelink/local/CVXAL_Event.h"
#include "devicelink/local/CVXAL_FullDuplexController.h"
#include "devicelink/local/CVXAL_MessageBlock.h"
#include "devicelink/local/CVXAL_SharedMemory.h"
#include "devicelink/local/VXAL_IPC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <semaphore.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

using quarna_test::HexSum;
using quarna_test::Pattern;
using quarna_test::PeerProcess;
using quarna_test::Xor5a;

namespace {

constexpr int kChannel = 15;
// For sends that nobody will ever answer or take.
constexpr uint32_t kShortTimeoutMs = 200;
// For sends that must time out only after the peer has taken the message:
// long enough for its worker to wake even on a loaded machine.
constexpr uint32_t kHeldTimeoutMs = 1000;
constexpr auto kDeadline = std::chrono::seconds(20);
constexpr uint32_t kBlock = CVXAL_MessageBlock::kBlockSize;

const char* const kBaseNames[] = {"VXAL_SM_Controller", "VXAL_E_H2T_GO_Controller",
                                  "VXAL_E_H2T_DONE_Controller", "VXAL_E_T2H_GO_Controller",
                                  "VXAL_E_T2H_DONE_Controller"};
enum { kSection, kH2TGo, kH2TDone, kT2HGo, kT2HDone, kObjects };

struct Received {
    uint32_t sequence;
    uint32_t id;
    std::vector<uint8_t> payload;
};

// The application's side: records what the host sends and answers with the
// payload xor 0x5a and a chosen result.
class TestTarget : public CMyController {
public:
    explicit TestTarget(int channel = kChannel, bool bCreator = false)
        : CMyController(bCreator, channel, &TestTarget::Callback, this)
    {
    }
    ~TestTarget() override { Close(false); }

    void SetResult(int32_t result)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Result = result;
    }

    // Handles each message of `id` for `ms` more.
    void SetDelay(uint32_t id, uint32_t ms)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Delays[id] = ms;
    }

    std::vector<Received> Messages()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Messages;
    }

    // Waits until the handler has begun `count` messages in all.
    bool WaitHandlingBegun(int count)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Changed.wait_for(lock, kDeadline, [this, count] { return m_nBegun >= count; });
    }

    bool WaitThreadEnded()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Changed.wait_for(lock, kDeadline, [this] { return m_bEnded; });
    }

    int32_t HandleMessage(CVXAL_MessageBlock& block) override
    {
        m_Sequence = block.Sequence();
        return CMyController::HandleMessage(block);
    }

    void OnThreadEnd() override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bEnded = true;
        m_Changed.notify_all();
    }

private:
    static int32_t Callback(void* pUserData, uint32_t msgId, const uint8_t* pPayload, uint32_t size,
                            uint8_t* pReply, uint32_t* pReplySize)
    {
        auto* self = static_cast<TestTarget*>(pUserData);
        std::vector<uint8_t> payload(pPayload, pPayload + size);
        const std::vector<uint8_t> reply = Xor5a(payload);
        std::copy(reply.begin(), reply.end(), pReply);
        *pReplySize = size;
        std::unique_lock<std::mutex> lock(self->m_Mutex);
        ++self->m_nBegun;
        self->m_Changed.notify_all();
        const auto delay = self->m_Delays.find(msgId);
        if (delay != self->m_Delays.end()) {
            const auto ms = std::chrono::milliseconds(delay->second);
            lock.unlock();
            std::this_thread::sleep_for(ms);
            lock.lock();
        }
        self->m_Messages.push_back({self->m_Sequence, msgId, std::move(payload)});
        return self->m_Result;
    }

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    uint32_t m_Sequence = 0;
    int32_t m_Result = 0;
    std::map<uint32_t, uint32_t> m_Delays;
    std::vector<Received> m_Messages;
    int m_nBegun = 0;
    bool m_bEnded = false;
};

int32_t AnswerZero(void*, uint32_t, const uint8_t*, uint32_t, uint8_t*, uint32_t* pReplySize)
{
    *pReplySize = 0;
    return 0;
}

// An engine's end of the channel, in this process, answering nothing.
using HostPtr = std::unique_ptr<CVXAL_FullDuplexController, int (*)(CVXAL_FullDuplexController*)>;

HostPtr OpenHost()
{
    CVXAL_FullDuplexController* pHost = nullptr;
    VXAL_IPC_init(true, kChannel, &AnswerZero, nullptr, &pHost);
    return HostPtr(pHost, &VXAL_IPC_close);
}

// Sends `id` with the pattern of `size` bytes; the reply lands in `reply`.
struct Exchange {
    int rc = 1;
    int32_t result = -99;
    std::vector<uint8_t> reply;
};

Exchange Send(CVXAL_FullDuplexController* pController, uint32_t id, const std::vector<uint8_t>& payload = {})
{
    Exchange e;
    e.reply.resize(CVXAL_MessageBlock::kMaxPayload);
    uint32_t replySize = static_cast<uint32_t>(e.reply.size());
    e.rc = VXAL_IPC_SendIOCTL(pController, id, payload.data(), static_cast<uint32_t>(payload.size()),
                              e.reply.data(), &replySize, &e.result);
    e.reply.resize(e.rc == 0 ? replySize : 0);
    return e;
}

class ShmChannel : public testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        // Every test process, and every test in it, gets objects of its own.
        m_Prefix = "qt" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_";
        setenv(CVXAL_FullDuplexController::kPrefixVariable, m_Prefix.c_str(), 1);
    }

    void TearDown() override
    {
        m_Peers.clear();
        // Also after a failure or a killed peer: nothing of ours stays behind.
        for (int channel : m_Channels) {
            shm_unlink(Name(kSection, channel).c_str());
            for (int i = kH2TGo; i < kObjects; ++i)
                sem_unlink(Name(i, channel).c_str());
        }
        unsetenv(CVXAL_FullDuplexController::kPrefixVariable);
    }

    std::string Name(int object, int channel = kChannel) const
    {
        return "/" + m_Prefix + kBaseNames[object] + "_" + std::to_string(channel);
    }

    bool Exists(int object) const
    {
        if (object == kSection) {
            const int fd = shm_open(Name(object).c_str(), O_RDONLY, 0);
            if (fd >= 0)
                close(fd);
            return fd >= 0;
        }
        sem_t* s = sem_open(Name(object).c_str(), 0);
        if (s != SEM_FAILED)
            sem_close(s);
        return s != SEM_FAILED;
    }

    // A host (or a target) in a process of its own, once it reports that it
    // is ready.
    PeerProcess* StartHost() { return StartPeer({}); }
    PeerProcess* StartTarget() { return StartPeer({"target"}); }

    // Without bWaitReady the caller reads the peer's lines from its first:
    // a peer that serves at once can report a message before "ready".
    PeerProcess* StartPeer(const std::vector<std::string>& extra, int channel = kChannel, bool bWaitReady = true)
    {
        if (std::find(m_Channels.begin(), m_Channels.end(), channel) == m_Channels.end())
            m_Channels.push_back(channel);
        std::unique_ptr<PeerProcess> peer = LaunchPeer(extra, channel, bWaitReady);
        if (!peer)
            return nullptr;
        m_Peers.push_back(std::move(peer));
        return m_Peers.back().get();
    }

    // The same, owned by the caller, for threads of their own; the channel
    // is the caller's to register.
    static std::unique_ptr<PeerProcess> LaunchPeer(const std::vector<std::string>& extra, int channel,
                                                   bool bWaitReady = true)
    {
        auto peer = std::make_unique<PeerProcess>();
        std::vector<std::string> argv = {SHM_PEER_PATH, std::to_string(channel)};
        argv.insert(argv.end(), extra.begin(), extra.end());
        if (!peer->Start(argv) || (bWaitReady && !peer->Expect("ready"))) {
            // What the peer said tells a failed start from one too slow.
            ADD_FAILURE() << "peer on channel " << channel << " did not start: " << peer->Transcript();
            return nullptr;
        }
        return peer;
    }

    // Waits until the peer's done for block 1 has been set and not yet taken.
    bool WaitForPendingT2HDone() { return WaitForEvent(kT2HDone, true); }

    // Waits until that event is set and not yet taken (bSet), or not set.
    bool WaitForEvent(int object, bool bSet, int channel = kChannel) const
    {
        sem_t* s = sem_open(Name(object, channel).c_str(), 0);
        if (s == SEM_FAILED)
            return false;
        const auto until = std::chrono::steady_clock::now() + kDeadline;
        int value = 0;
        while (sem_getvalue(s, &value) == 0 && (value > 0) != bSet && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        sem_close(s);
        return (value > 0) == bSet;
    }

    std::string m_Prefix;
    std::vector<int> m_Channels{kChannel};
    std::vector<std::unique_ptr<PeerProcess>> m_Peers;
};

TEST_F(ShmChannel, ArgumentsOfTheCallInterface)
{
    CVXAL_FullDuplexController* pController = nullptr;
    int32_t result = 0;
    const struct {
        const char* what;
        int rc;
        int expected;
    } cases[] = {
        {"init without out place", VXAL_IPC_init(false, kChannel, &AnswerZero, nullptr, nullptr), -2},
        {"init without callback", VXAL_IPC_init(false, kChannel, nullptr, nullptr, &pController), -2},
        {"send without controller", VXAL_IPC_SendIOCTL(nullptr, 100, nullptr, 0, nullptr, nullptr, &result), -6},
        {"close without controller", VXAL_IPC_close(nullptr), -6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rc, c.expected) << c.what;
    EXPECT_EQ(pController, nullptr);
}

TEST_F(ShmChannel, TargetWithoutHostFailsAndCreatesNothing)
{
    CVXAL_FullDuplexController* pController = nullptr;
    quarna_test::StdoutCapture capture;
    const int rc = VXAL_IPC_init(false, kChannel, &AnswerZero, nullptr, &pController);
    const std::string text = capture.Text();

    EXPECT_EQ(rc, -1);
    EXPECT_EQ(pController, nullptr);
    EXPECT_NE(text.find("OpenSharedMemory " + m_Prefix + "VXAL_SM_Controller_15 failed\n"), std::string::npos)
        << text;
    for (int i = 0; i < kObjects; ++i)
        EXPECT_FALSE(Exists(i)) << Name(i);
}

TEST_F(ShmChannel, MessagesBothWaysWithResultsRepliesAndSequences)
{
    PeerProcess* host = StartHost();
    ASSERT_TRUE(host);
    TestTarget target;
    ASSERT_TRUE(target.Init());

    // Target to host: the host's result comes out separately from the send's 0.
    ASSERT_TRUE(host->Do("result 101 7"));
    const Exchange ready = Send(&target, 100);
    EXPECT_EQ(ready.rc, 0);
    EXPECT_EQ(ready.result, 0);
    EXPECT_EQ(host->Expect("msg "), "msg seq=10 id=100 size=0 sum=" + HexSum({}));

    const std::vector<uint8_t> payload = Pattern(260, 1);
    const Exchange config = Send(&target, 101, payload);
    EXPECT_EQ(config.rc, 0);
    EXPECT_EQ(config.result, 7);
    EXPECT_EQ(config.reply, Xor5a(payload));
    EXPECT_EQ(host->Expect("msg "), "msg seq=11 id=101 size=260 sum=" + HexSum(payload));

    // Host to target, numbered by the host's own counter.
    target.SetResult(3);
    ASSERT_TRUE(host->Send("send 1 300 9"));
    EXPECT_EQ(host->Expect("sent "), "sent rc=0 result=3 reply=300 sum=" + HexSum(Xor5a(Pattern(300, 9))));
    ASSERT_TRUE(host->Send("send 2 0 0"));
    EXPECT_EQ(host->Expect("sent "), "sent rc=0 result=3 reply=0 sum=" + HexSum({}));

    const std::vector<Received> got = target.Messages();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].sequence, 10u);
    EXPECT_EQ(got[0].id, 1u);
    EXPECT_EQ(got[0].payload, Pattern(300, 9));
    EXPECT_EQ(got[1].sequence, 11u);
    EXPECT_EQ(got[1].id, 2u);
    EXPECT_TRUE(got[1].payload.empty());

    EXPECT_EQ(host->Quit(), 0) << host->Transcript();
}

TEST_F(ShmChannel, FullPayloadPassesAndRefusedSendsLeaveTheBlockAlone)
{
    PeerProcess* host = StartHost();
    ASSERT_TRUE(host);
    TestTarget target;
    ASSERT_TRUE(target.Init());
    CVXAL_SharedMemory view;
    ASSERT_TRUE(view.Open(Name(kSection).c_str(), CVXAL_FullDuplexController::kSectionSize));

    const std::vector<uint8_t> full = Pattern(2048, 4);
    const Exchange accepted = Send(&target, 60, full);
    EXPECT_EQ(accepted.rc, 0);
    EXPECT_EQ(accepted.reply, Xor5a(full));
    EXPECT_EQ(host->Expect("msg "), "msg seq=10 id=60 size=2048 sum=" + HexSum(full));

    const std::vector<uint8_t> block1(view.GetAddress() + kBlock, view.GetAddress() + 2 * kBlock);
    const std::vector<uint8_t> tooLong = Pattern(2049, 5);
    int32_t result = 0;
    uint32_t room = 16;
    const struct {
        const char* what;
        int rc;
    } refused[] = {
        {"2049 bytes", VXAL_IPC_SendIOCTL(&target, 61, tooLong.data(), 2049, nullptr, nullptr, &result)},
        {"reserved id", VXAL_IPC_SendIOCTL(&target, 0xFFFFFFFFu, full.data(), 4, nullptr, nullptr, &result)},
        {"size without payload", VXAL_IPC_SendIOCTL(&target, 62, nullptr, 16, nullptr, nullptr, &result)},
        {"reply without its size", VXAL_IPC_SendIOCTL(&target, 63, nullptr, 0, &room, nullptr, &result)},
    };
    for (const auto& r : refused)
        EXPECT_EQ(r.rc, -2) << r.what;
    EXPECT_EQ(std::vector<uint8_t>(view.GetAddress() + kBlock, view.GetAddress() + 2 * kBlock), block1);

    // Nothing refused reached the host or took a sequence number.
    EXPECT_EQ(Send(&target, 64).rc, 0);
    EXPECT_EQ(host->Expect("msg "), "msg seq=11 id=64 size=0 sum=" + HexSum({}));
}

// A host that writes the words of its blocks by hand, as a faulty or hostile
// engine process could.
class RawHost {
public:
    bool Create(const std::function<std::string(int)>& name)
    {
        if (!m_Section.Create(name(kSection).c_str(), CVXAL_FullDuplexController::kSectionSize))
            return false;
        for (int i = kH2TGo; i < kObjects; ++i)
            if (!(m_Events[i] = CVXAL_Event::CreateNamed(name(i).c_str())))
                return false;
        return true;
    }

    // Puts a message with the given size word into block 0 and waits for done.
    bool SendRaw(uint32_t id, uint32_t size, int32_t* pResult, uint32_t* pSizeAfter)
    {
        CVXAL_MessageBlock block(m_Section.GetAddress());
        block.SetMessageId(id);
        block.SetSize(size);
        block.SetSequence(10);
        block.SetResult(0);
        m_Events[kH2TGo]->Set();
        if (m_Events[kH2TDone]->Wait(20000) != CVXAL_Event::EWait::Signalled)
            return false;
        *pResult = block.Result();
        *pSizeAfter = block.Size();
        return true;
    }

    // Serves one message of block 1 with the given reply size word.
    bool ServeRaw(uint32_t replySize, int32_t result)
    {
        if (m_Events[kT2HGo]->Wait(20000) != CVXAL_Event::EWait::Signalled)
            return false;
        CVXAL_MessageBlock block(m_Section.GetAddress() + kBlock);
        block.SetSize(replySize);
        block.SetResult(result);
        return m_Events[kT2HDone]->Set();
    }

    uint8_t* Block(int index) { return m_Section.GetAddress() + index * kBlock; }

private:
    CVXAL_SharedMemory m_Section;
    std::unique_ptr<CVXAL_Event> m_Events[kObjects];
};

TEST_F(ShmChannel, SizesAboveThePayloadWrittenByThePeerAreRefused)
{
    RawHost host;
    ASSERT_TRUE(host.Create([this](int object) { return Name(object); }));
    TestTarget target;
    ASSERT_TRUE(target.Init());

    int32_t result = 0;
    uint32_t sizeAfter = 1;
    ASSERT_TRUE(host.SendRaw(7, 2049, &result, &sizeAfter));
    EXPECT_EQ(result, -2);
    EXPECT_EQ(sizeAfter, 0u);
    EXPECT_TRUE(target.Messages().empty());

    // The worker goes on serving.
    target.SetResult(5);
    ASSERT_TRUE(host.SendRaw(8, 0, &result, &sizeAfter));
    EXPECT_EQ(result, 5);
    ASSERT_EQ(target.Messages().size(), 1u);
    EXPECT_EQ(target.Messages()[0].id, 8u);

    // A reply size above the payload: refused when a reply is asked for,
    // harmless when only the result is read.
    const struct {
        bool wantReply;
        int rc;
    } replies[] = {{true, -2}, {false, 0}};
    for (const auto& r : replies) {
        std::thread server([&host] { EXPECT_TRUE(host.ServeRaw(5000, 9)); });
        std::vector<uint8_t> reply(CVXAL_MessageBlock::kMaxPayload);
        uint32_t replySize = static_cast<uint32_t>(reply.size());
        int32_t sendResult = 0;
        const int rc = VXAL_IPC_SendIOCTL(&target, 100, nullptr, 0, r.wantReply ? reply.data() : nullptr,
                                          r.wantReply ? &replySize : nullptr, &sendResult);
        server.join();
        EXPECT_EQ(rc, r.rc) << "reply asked: " << r.wantReply;
        EXPECT_EQ(sendResult, 9);
        if (r.wantReply) {
            EXPECT_EQ(replySize, 0u);
        }
    }
}

// A target whose worker lets the test act as the peer between taking a
// message's header and handing the message on, and that records the sizes
// its handler was given.
class SizeRecordingTarget : public CVXAL_FullDuplexController {
public:
    SizeRecordingTarget()
        : CVXAL_FullDuplexController(false, true, kChannel, 0)
    {
    }
    ~SizeRecordingTarget() override { Close(false); }

    void OnHeaderTaken() override
    {
        if (m_Peer)
            m_Peer();
    }

    int32_t HandleMessage(CVXAL_MessageBlock& block) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Sizes.push_back(block.Size());
        block.SetSize(0);
        return 0;
    }

    std::vector<uint32_t> Sizes()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Sizes;
    }

    // The block that the host sends in, as this side maps it.
    uint8_t* HostBlock() const { return m_pBlock0; }

    std::function<void()> m_Peer;

private:
    std::mutex m_Mutex;
    std::vector<uint32_t> m_Sizes;
};

TEST_F(ShmChannel, ASizeRewrittenAfterItsCheckNeverReachesTheHandler)
{
    RawHost host;
    ASSERT_TRUE(host.Create([this](int object) { return Name(object); }));
    SizeRecordingTarget target;
    // The hook plays a host process: it shares only the section's memory
    // with the raw host, through a mapping of its own, and its value comes
    // from this thread through an atomic, not through the channel's events.
    std::atomic<uint32_t> rewritten{0};
    target.m_Peer = [&target, &rewritten] { CVXAL_MessageBlock(target.HostBlock()).SetSize(rewritten); };
    ASSERT_TRUE(target.Init());

    const struct {
        uint32_t sent;
        uint32_t rewritten;
    } cases[] = {
        {16, CVXAL_MessageBlock::kMaxPayload + 1},
        {16, 2 * kBlock},
        {CVXAL_MessageBlock::kMaxPayload, 0xFFFFFFFFu},
        {0, 64},
    };
    for (const auto& c : cases) {
        rewritten = c.rewritten;
        int32_t result = -99;
        uint32_t sizeAfter = 1;
        ASSERT_TRUE(host.SendRaw(9, c.sent, &result, &sizeAfter));
        EXPECT_EQ(result, 0);
        EXPECT_EQ(sizeAfter, 0u);
        const std::vector<uint32_t> sizes = target.Sizes();
        ASSERT_FALSE(sizes.empty());
        EXPECT_EQ(sizes.back(), c.sent) << "rewritten to " << c.rewritten;
    }
    EXPECT_EQ(target.Sizes().size(), std::size(cases));
}

// The names of the cases of a table, from its rows' names.
constexpr auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

// When the host answers a message that the target stopped waiting for:
// before the next send, while the next send waits for that done, or once
// the next send has stopped waiting for it too.
enum class ELateDone { BeforeNextSend, DuringNextSend, AfterTheWaitForIt };

struct LateDoneCase {
    const char* name;
    ELateDone when;
};

// Test names carry the parameter's print; the name keeps them the same from
// one discovery to the next.
void PrintTo(const LateDoneCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShmChannelLateDone : public ShmChannel, public testing::WithParamInterface<LateDoneCase> {};

TEST_P(ShmChannelLateDone, NeverAnswersTheNextSend)
{
    PeerProcess* host = StartHost();
    ASSERT_TRUE(host);
    TestTarget target;
    ASSERT_TRUE(target.Init());
    CVXAL_SharedMemory view;
    ASSERT_TRUE(view.Open(Name(kSection).c_str(), CVXAL_FullDuplexController::kSectionSize));
    ASSERT_TRUE(host->Do("result 50 11"));
    ASSERT_TRUE(host->Do("result 51 22"));
    ASSERT_TRUE(host->Do("hold"));

    const std::vector<uint8_t> first = Pattern(100, 1);
    const std::vector<uint8_t> second = Pattern(200, 2);
    target.SetTimeout(kHeldTimeoutMs);
    EXPECT_EQ(Send(&target, 50, first).rc, -4);
    ASSERT_TRUE(host->Expect("held "));
    target.SetTimeout(CVXAL_FullDuplexController::kDefaultTimeoutMs);

    const std::string firstHandled = "handled seq=10 shared_sum=" + HexSum(first);
    const std::string secondAsSent = "msg seq=11 id=51 size=200 sum=" + HexSum(second);
    Exchange next;
    switch (GetParam().when) {
    case ELateDone::BeforeNextSend: {
        ASSERT_TRUE(host->Send("release"));
        EXPECT_EQ(host->Expect("handled "), firstHandled);
        ASSERT_TRUE(WaitForPendingT2HDone());
        // Held too, so that only a stale done could answer it early.
        ASSERT_TRUE(host->Do("hold"));
        std::thread sender([&] { next = Send(&target, 51, second); });
        EXPECT_EQ(host->Expect("msg "), secondAsSent);
        EXPECT_TRUE(host->Expect("held "));
        EXPECT_TRUE(host->Send("release"));
        sender.join();
        break;
    }
    case ELateDone::DuringNextSend: {
        std::thread sender([&] { next = Send(&target, 51, second); });
        EXPECT_TRUE(host->Send("release"));
        sender.join();
        // The first message's block stayed as it was until the host was done.
        EXPECT_EQ(host->Expect("handled "), firstHandled);
        EXPECT_EQ(host->Expect("msg "), secondAsSent);
        break;
    }
    case ELateDone::AfterTheWaitForIt: {
        // The second send gives up before the host answers the first: it
        // neither writes the block nor posts its go.
        const std::vector<uint8_t> before(view.GetAddress() + kBlock, view.GetAddress() + 2 * kBlock);
        target.SetTimeout(kShortTimeoutMs);
        EXPECT_EQ(Send(&target, 51, second).rc, -4);
        EXPECT_EQ(std::vector<uint8_t>(view.GetAddress() + kBlock, view.GetAddress() + 2 * kBlock), before);
        EXPECT_TRUE(WaitForEvent(kT2HGo, false));
        ASSERT_TRUE(host->Send("release"));
        EXPECT_EQ(host->Expect("handled "), firstHandled);
        // The late done is dropped, and the message sent again, numbered
        // 11 as the one not sent took no number, is answered by its own
        // reply.
        target.SetTimeout(CVXAL_FullDuplexController::kDefaultTimeoutMs);
        next = Send(&target, 51, second);
        EXPECT_EQ(host->Expect("msg "), secondAsSent) << host->Transcript();
        break;
    }
    }
    EXPECT_EQ(next.rc, 0);
    EXPECT_EQ(next.result, 22);
    EXPECT_EQ(next.reply, Xor5a(second));

    // The channel goes on as usual, and the host saw each message once.
    const std::vector<uint8_t> third = Pattern(30, 3);
    const Exchange after = Send(&target, 52, third);
    EXPECT_EQ(after.rc, 0);
    EXPECT_EQ(after.reply, Xor5a(third));
    const auto last = host->Expect("msg ");
    ASSERT_TRUE(last) << host->Transcript();
    EXPECT_NE(last->find(" id=52 size=30 sum=" + HexSum(third)), std::string::npos) << host->Transcript();
}

INSTANTIATE_TEST_SUITE_P(Cases, ShmChannelLateDone,
                         testing::Values(LateDoneCase{"ReleasedBeforeNextSend", ELateDone::BeforeNextSend},
                                         LateDoneCase{"ReleasedDuringNextSend", ELateDone::DuringNextSend},
                                         LateDoneCase{"ReleasedAfterTheWaitForIt", ELateDone::AfterTheWaitForIt}),
                         kCaseName);

// Late answers with nothing ordering the two sides but the clock: the peer
// handles the first messages of a round for longer than the sender waits,
// and the sender sends the next ones at once. Each case runs on channels
// side by side, for a few rounds each.
constexpr uint32_t kNaturalTimeoutMs = 100;
constexpr int kNaturalChannels = 8;
constexpr int kNaturalRounds = 6;
// The three messages of a round, then one that closes it with a time-out
// long enough to wait out any late answer.
constexpr uint32_t kRoundIds[] = {60, 61, 62, 63};
constexpr uint32_t kClosingTimeoutMs = 5000;

struct NaturalCase {
    const char* name;
    // How long the host handles the first and the second message of a
    // round, in tenths of the time-out.
    uint32_t firstTenths;
    uint32_t secondTenths;
};

void PrintTo(const NaturalCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShmChannelNaturalLateDone : public ShmChannel, public testing::WithParamInterface<NaturalCase> {};

struct RoundMessage {
    uint32_t id;
    std::vector<uint8_t> payload;
    Exchange outcome;
    int handled = 0;
};

// One channel's rounds: the first three messages at the short time-out,
// the closing one at the long one.
void SendRounds(CVXAL_FullDuplexController* pSender, int channel, std::vector<RoundMessage>& sent)
{
    for (int round = 0; round < kNaturalRounds; ++round) {
        for (uint32_t id : kRoundIds) {
            // Sizes tell a channel's messages apart, and a sum of the bytes
            // handled shows them intact.
            const uint32_t size = 8 + 4 * static_cast<uint32_t>(sent.size());
            sent.push_back({id, Pattern(size, channel * 7 + id), {}});
            pSender->SetTimeout(id == kRoundIds[3] ? kClosingTimeoutMs : kNaturalTimeoutMs);
            sent.back().outcome = Send(pSender, id, sent.back().payload);
        }
    }
}

// What the late-answer table counts, by the place of a message in its round:
// answered; timed out and handled; timed out and never handled.
using RoundCounts = std::array<std::array<int, 3>, std::size(kRoundIds)>;

// Checks one channel's rounds against the messages its peer handled, given
// by id, size and sum: each handled message was sent so, and once; each
// answered one was handled and answered by its own reply and result.
void CheckRounds(const std::string& channel, std::vector<RoundMessage>& sent,
                 const std::vector<std::tuple<uint32_t, uint32_t, std::string>>& handled,
                 const std::function<int32_t(uint32_t)>& expectedResult, RoundCounts& counts)
{
    for (const auto& [id, size, sum] : handled) {
        const auto it = std::find_if(sent.begin(), sent.end(),
                                     [&](const RoundMessage& m) { return m.id == id && m.payload.size() == size; });
        ASSERT_NE(it, sent.end()) << channel << " handled a message never sent: id " << id << " size " << size;
        EXPECT_EQ(sum, HexSum(it->payload)) << channel << " handled a damaged message: id " << id << " size " << size;
        ++it->handled;
    }
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const RoundMessage& m = sent[i];
        const std::string what = channel + " message " + std::to_string(i);
        EXPECT_LE(m.handled, 1) << what << " handled twice";
        if (m.id == kRoundIds[3]) {
            EXPECT_EQ(m.outcome.rc, 0) << what;
        }
        if (m.outcome.rc == 0) {
            EXPECT_EQ(m.handled, 1) << what << " answered without being handled as sent";
            EXPECT_EQ(m.outcome.result, expectedResult(m.id)) << what;
            EXPECT_EQ(m.outcome.reply, Xor5a(m.payload)) << what;
        } else {
            EXPECT_EQ(m.outcome.rc, -4) << what;
        }
        counts[i % std::size(kRoundIds)][m.outcome.rc == 0 ? 0 : m.handled ? 1 : 2] += 1;
    }
}

std::string CountsText(const RoundCounts& counts)
{
    std::string text;
    for (std::size_t place = 0; place < counts.size(); ++place)
        text += (place ? "; " : "") + std::to_string(counts[place][0]) + " answered, " +
                std::to_string(counts[place][1]) + " late, " + std::to_string(counts[place][2]) + " unsent";
    return text;
}

// The program sends, a host process answers.
TEST_P(ShmChannelNaturalLateDone, EachSendGetsItsOwnReplyOrTimesOut)
{
    struct Channel {
        int number;
        PeerProcess* host;
        std::unique_ptr<TestTarget> target;
        std::vector<RoundMessage> sent;
    };
    std::vector<Channel> channels;
    for (int k = 0; k < kNaturalChannels; ++k) {
        const int number = kChannel + 1 + k;
        PeerProcess* host = StartPeer({}, number);
        ASSERT_TRUE(host);
        for (uint32_t id : kRoundIds)
            ASSERT_TRUE(host->Do("result " + std::to_string(id) + " " + std::to_string(id - 59)));
        ASSERT_TRUE(host->Do("delay 60 " + std::to_string(GetParam().firstTenths * kNaturalTimeoutMs / 10)));
        ASSERT_TRUE(host->Do("delay 61 " + std::to_string(GetParam().secondTenths * kNaturalTimeoutMs / 10)));
        auto target = std::make_unique<TestTarget>(number);
        ASSERT_TRUE(target->Init());
        channels.push_back({number, host, std::move(target), {}});
    }

    std::vector<std::thread> senders;
    for (Channel& c : channels)
        senders.emplace_back([&c] { SendRounds(c.target.get(), c.number, c.sent); });
    for (std::thread& t : senders)
        t.join();

    RoundCounts counts{};
    for (Channel& c : channels) {
        ASSERT_TRUE(c.host->Send("quit"));
        std::vector<std::tuple<uint32_t, uint32_t, std::string>> handled;
        const auto until = std::chrono::steady_clock::now() + kDeadline;
        while (const auto line = c.host->ReadLine(until)) {
            unsigned seq = 0, id = 0, size = 0;
            char sum[9] = {};
            if (std::sscanf(line->c_str(), "msg seq=%u id=%u size=%u sum=%8s", &seq, &id, &size, sum) == 4)
                handled.emplace_back(id, size, sum);
        }
        EXPECT_EQ(c.host->Quit(), 0) << c.host->Transcript();
        CheckRounds("channel " + std::to_string(c.number), c.sent, handled,
                    [](uint32_t id) { return static_cast<int32_t>(id - 59); }, counts);
    }
    RecordProperty("outcomes", CountsText(counts));
    std::printf("%s, program to engine: %s\n", GetParam().name, CountsText(counts).c_str());
}

// The engine sends to a program that sends to it all the while: the
// program's numbers never pass for those of a new program.
TEST_P(ShmChannelNaturalLateDone, TheEngineNeverTakesABusyProgramForANewOne)
{
    struct Channel {
        int number;
        std::unique_ptr<TestTarget> target;
        CVXAL_FullDuplexController* pHost = nullptr;
        std::vector<RoundMessage> sent;
    };
    std::vector<Channel> channels(kNaturalChannels);
    for (int k = 0; k < kNaturalChannels; ++k) {
        Channel& c = channels[k];
        c.number = kChannel + 1 + k;
        m_Channels.push_back(c.number);
        ASSERT_EQ(VXAL_IPC_init(true, c.number, &AnswerZero, nullptr, &c.pHost), 0);
        c.target = std::make_unique<TestTarget>(c.number);
        c.target->SetDelay(60, GetParam().firstTenths * kNaturalTimeoutMs / 10);
        c.target->SetDelay(61, GetParam().secondTenths * kNaturalTimeoutMs / 10);
        ASSERT_TRUE(c.target->Init());
    }

    std::atomic<bool> bDone{false};
    std::vector<std::thread> threads;
    for (Channel& c : channels) {
        threads.emplace_back([&c] { SendRounds(c.pHost, c.number, c.sent); });
        threads.emplace_back([&c, &bDone] {
            while (!bDone)
                EXPECT_EQ(Send(c.target.get(), 100).rc, 0);
        });
    }
    for (std::size_t i = 0; i < threads.size(); i += 2)
        threads[i].join();
    bDone = true;
    for (std::size_t i = 1; i < threads.size(); i += 2)
        threads[i].join();

    RoundCounts counts{};
    for (Channel& c : channels) {
        VXAL_IPC_close(c.pHost);
        std::vector<std::tuple<uint32_t, uint32_t, std::string>> handled;
        for (const Received& r : c.target->Messages())
            handled.emplace_back(r.id, static_cast<uint32_t>(r.payload.size()), HexSum(r.payload));
        CheckRounds("channel " + std::to_string(c.number), c.sent, handled, [](uint32_t) { return 0; }, counts);
    }
    RecordProperty("outcomes", CountsText(counts));
    std::printf("%s, engine to program: %s\n", GetParam().name, CountsText(counts).c_str());
}

INSTANTIATE_TEST_SUITE_P(Cases, ShmChannelNaturalLateDone,
                         testing::Values(NaturalCase{"AnsweredAfterTheNextSend", 25, 0},
                                         NaturalCase{"AnsweredDuringTheNextSend", 15, 0},
                                         NaturalCase{"AnsweredAtTheTimeOut", 10, 0},
                                         NaturalCase{"BothAtTheTimeOut", 10, 10},
                                         NaturalCase{"TwoLateInARow", 15, 15}),
                         kCaseName);

// A program replaced while a message is late, with nothing ordering the two
// sides but the clock. The dying program says it is ready, answers the
// engine's message after the engine has stopped waiting for it, and dies
// (killed, or ending as it should) with that done left untaken; a new
// program opens, says it is ready, and the engine sends at once. Or the
// engine is still handling the dying program's message when the dying
// program is killed and the new one sends its first messages. Each round
// runs on channels side by side; its four messages are counted by place as
// in the table above.
enum class EReplaced { KilledAfterALateAnswer, EndsAfterALateAnswer, KilledWhileTheEngineHandles };

// A row of a table of cases: its name and which case it is.
template <typename Kind>
struct NamedCase {
    const char* name;
    Kind how;
};

template <typename Kind>
void PrintTo(const NamedCase<Kind>& c, std::ostream* os)
{
    *os << c.name;
}

using ReplacedCase = NamedCase<EReplaced>;

class ShmChannelReplacedProgram : public ShmChannel, public testing::WithParamInterface<ReplacedCase> {};

constexpr int kReplacedChannels = 6;
constexpr int kReplacedRounds = 4;
// How long the engine handles the dying program's message.
constexpr uint32_t kEngineHandlesMs = 1000;

using Handled = std::vector<std::tuple<uint32_t, uint32_t, std::string>>;

// Adds a peer's report of a message it handled.
bool ParseHandled(const std::string& line, Handled& handled)
{
    unsigned seq = 0, id = 0, size = 0;
    char sum[9] = {};
    if (std::sscanf(line.c_str(), "msg seq=%u id=%u size=%u sum=%8s", &seq, &id, &size, sum) != 4)
        return false;
    handled.emplace_back(id, size, sum);
    return true;
}

// Ends a peer through its input and adds what it handled up to its end.
void QuitAndCollect(PeerProcess& peer, Handled& handled)
{
    EXPECT_TRUE(peer.Send("quit"));
    const auto until = std::chrono::steady_clock::now() + kDeadline;
    while (const auto line = peer.ReadLine(until))
        ParseHandled(*line, handled);
    EXPECT_EQ(peer.Quit(), 0) << peer.Transcript();
}

// A message of the round, sent by a peer process: its outcome from the
// peer's report, the reply known by its length and sum.
bool PeerSends(PeerProcess& peer, RoundMessage& m, uint32_t seed)
{
    const uint32_t size = static_cast<uint32_t>(m.payload.size());
    if (!peer.Send("send " + std::to_string(m.id) + " " + std::to_string(size) + " " + std::to_string(seed)))
        return false;
    const auto line = peer.Expect("sent ");
    int rc = 1, result = 0;
    unsigned replySize = 0;
    char sum[9] = {};
    if (!line || std::sscanf(line->c_str(), "sent rc=%d result=%d reply=%u sum=%8s", &rc, &result, &replySize,
                             sum) != 4)
        return false;
    m.outcome.rc = rc;
    m.outcome.result = result;
    const std::vector<uint8_t> expected = Xor5a(m.payload);
    // Another reply than the expected one shows as a byte that no pattern
    // ends with.
    m.outcome.reply = rc != 0 ? std::vector<uint8_t>{}
                      : replySize == size && sum == HexSum(expected) ? expected
                                                                     : std::vector<uint8_t>{0xde, 0xad};
    return true;
}

TEST_P(ShmChannelReplacedProgram, EachSendGetsItsOwnReplyOrTimesOut)
{
    const EReplaced how = GetParam().how;
    const bool bEngineSends = how != EReplaced::KilledWhileTheEngineHandles;
    struct Channel {
        int number;
        CVXAL_FullDuplexController* pHost = nullptr;
        std::unique_ptr<TestTarget> engine;
        std::vector<RoundMessage> sent;
        Handled handled;
    };
    std::vector<Channel> channels(kReplacedChannels);
    for (int k = 0; k < kReplacedChannels; ++k) {
        Channel& c = channels[k];
        c.number = kChannel + 1 + k;
        m_Channels.push_back(c.number);
        if (bEngineSends) {
            ASSERT_EQ(VXAL_IPC_init(true, c.number, &AnswerZero, nullptr, &c.pHost), 0);
        } else {
            c.engine = std::make_unique<TestTarget>(c.number, true);
            c.engine->SetDelay(kRoundIds[0], kEngineHandlesMs);
            ASSERT_TRUE(c.engine->Init());
            c.pHost = c.engine.get();
        }
    }
    const std::string ready = "sent rc=0 result=0 reply=0 sum=" + HexSum({});

    const auto rounds = [&](Channel& c) {
        for (int round = 0; round < kReplacedRounds; ++round) {
            const std::size_t first = c.sent.size();
            for (uint32_t id : kRoundIds) {
                const uint32_t size = 8 + 4 * static_cast<uint32_t>(c.sent.size());
                c.sent.push_back({id, Pattern(size, c.number * 7 + id), {}});
            }
            RoundMessage* m = &c.sent[first];
            std::unique_ptr<PeerProcess> dying = LaunchPeer({"target"}, c.number);
            ASSERT_TRUE(dying);
            ASSERT_TRUE(dying->Send("send 100 0 0"));
            ASSERT_EQ(dying->Expect("sent "), ready) << dying->Transcript();
            if (bEngineSends) {
                ASSERT_TRUE(dying->Do("delay " + std::to_string(kRoundIds[0]) + " " +
                                      std::to_string(3 * kNaturalTimeoutMs)));
                c.pHost->SetTimeout(kNaturalTimeoutMs);
                m[0].outcome = Send(c.pHost, m[0].id, m[0].payload);
                // Unless the program never took it, its late done is
                // posted before it dies, and nobody takes it.
                if (const auto line = dying->Expect("msg ", std::chrono::seconds(5))) {
                    ParseHandled(*line, c.handled);
                    if (m[0].outcome.rc != 0) {
                        EXPECT_TRUE(WaitForEvent(kH2TDone, true, c.number));
                    }
                }
                if (how == EReplaced::KilledAfterALateAnswer)
                    dying->Kill();
                else
                    QuitAndCollect(*dying, c.handled);
                std::unique_ptr<PeerProcess> next = LaunchPeer({"target"}, c.number);
                ASSERT_TRUE(next);
                ASSERT_TRUE(next->Send("send 100 0 0"));
                ASSERT_EQ(next->Expect("sent "), ready) << next->Transcript();
                for (int i = 1; i < 4; ++i) {
                    c.pHost->SetTimeout(i == 3 ? kClosingTimeoutMs : kNaturalTimeoutMs);
                    m[i].outcome = Send(c.pHost, m[i].id, m[i].payload);
                }
                QuitAndCollect(*next, c.handled);
            } else {
                // The dying program waits for its message as long as it
                // likes; it is killed once the engine has begun it.
                ASSERT_TRUE(dying->Send("send " + std::to_string(m[0].id) + " " +
                                        std::to_string(m[0].payload.size()) + " " +
                                        std::to_string(c.number * 7 + m[0].id)));
                // Each round the engine begins six: two of the dying
                // program, four of the new one.
                ASSERT_TRUE(c.engine->WaitHandlingBegun(6 * round + 2));
                dying->Kill();
                m[0].outcome.rc = CVXAL_FullDuplexController::kTimeout;
                std::unique_ptr<PeerProcess> next = LaunchPeer({"target"}, c.number);
                ASSERT_TRUE(next);
                // Its first message is not its ready here, so that the
                // engine's answer has a payload to be told by.
                for (int i = 1; i < 4; ++i)
                    ASSERT_TRUE(PeerSends(*next, m[i], c.number * 7 + m[i].id)) << next->Transcript();
                ASSERT_TRUE(next->Send("send 100 0 0"));
                ASSERT_EQ(next->Expect("sent "), ready) << next->Transcript();
                EXPECT_EQ(next->Quit(), 0) << next->Transcript();
            }
        }
    };
    std::vector<std::thread> threads;
    for (Channel& c : channels)
        threads.emplace_back([&rounds, &c] { rounds(c); });
    for (std::thread& t : threads)
        t.join();

    RoundCounts counts{};
    for (Channel& c : channels) {
        if (!bEngineSends) {
            c.engine->Close(false);
            for (const Received& r : c.engine->Messages())
                if (r.id != 100)
                    c.handled.emplace_back(r.id, static_cast<uint32_t>(r.payload.size()), HexSum(r.payload));
        } else {
            VXAL_IPC_close(c.pHost);
        }
        CheckRounds("channel " + std::to_string(c.number), c.sent, c.handled, [](uint32_t) { return 0; }, counts);
    }
    RecordProperty("outcomes", CountsText(counts));
    std::printf("%s: %s\n", GetParam().name, CountsText(counts).c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShmChannelReplacedProgram,
    testing::Values(ReplacedCase{"KilledAfterALateAnswer", EReplaced::KilledAfterALateAnswer},
                    ReplacedCase{"EndsAfterALateAnswer", EReplaced::EndsAfterALateAnswer},
                    ReplacedCase{"KilledWhileTheEngineHandles", EReplaced::KilledWhileTheEngineHandles}),
    kCaseName);

// A program killed while it handles a message of the engine, and a new one
// opened beside it: until the engine sees the new program it writes nothing
// in its block, and then its send that waits is answered at once.
enum class ENewProgram { OpensAfterTheLoss, SendsAfterTheLoss, SendsBeforeTheLoss };

struct NewProgramCase {
    const char* name;
    ENewProgram when;
};

void PrintTo(const NewProgramCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShmChannelNewProgram : public ShmChannel, public testing::WithParamInterface<NewProgramCase> {};

TEST_P(ShmChannelNewProgram, TheEnginesWaitingSendIsAnswered)
{
    const HostPtr host = OpenHost();
    ASSERT_TRUE(host);
    CVXAL_SharedMemory view;
    ASSERT_TRUE(view.Open(Name(kSection).c_str(), CVXAL_FullDuplexController::kSectionSize));

    // The program says it is ready, as the application does first.
    PeerProcess* dying = StartTarget();
    ASSERT_TRUE(dying);
    ASSERT_TRUE(dying->Send("send 100 0 0"));
    EXPECT_EQ(dying->Expect("sent "), "sent rc=0 result=0 reply=0 sum=" + HexSum({}));
    ASSERT_TRUE(dying->Do("hold"));

    const std::vector<uint8_t> lost = Pattern(10, 1);
    const auto programSendsFirst = [this](PeerProcess*& program) {
        program = StartTarget();
        return program && program->Send("send 100 0 0") &&
               program->Expect("sent ") == "sent rc=0 result=0 reply=0 sum=" + HexSum({});
    };
    PeerProcess* next = nullptr;
    if (GetParam().when == ENewProgram::SendsBeforeTheLoss) {
        host->SetTimeout(kHeldTimeoutMs);
        Exchange held;
        std::thread sender([&] { held = Send(host.get(), 1, lost); });
        const bool bHeld = dying->Expect("held ").has_value();
        dying->Kill();
        EXPECT_TRUE(programSendsFirst(next));
        sender.join();
        ASSERT_TRUE(bHeld);
        EXPECT_EQ(held.rc, -4);
    } else {
        host->SetTimeout(kHeldTimeoutMs);
        EXPECT_EQ(Send(host.get(), 1, lost).rc, -4);
        ASSERT_TRUE(dying->Expect("held "));
        host->SetTimeout(kShortTimeoutMs);
        dying->Kill();
        // Nothing may be written while the program that took the message
        // may still answer it.
        const std::vector<uint8_t> before(view.GetAddress(), view.GetAddress() + kBlock);
        EXPECT_EQ(Send(host.get(), 2, Pattern(20, 2)).rc, -4);
        EXPECT_EQ(std::vector<uint8_t>(view.GetAddress(), view.GetAddress() + kBlock), before);
        if (GetParam().when == ENewProgram::SendsAfterTheLoss) {
            EXPECT_TRUE(programSendsFirst(next));
        }
    }

    // With the whole time-out to go, only seeing the new program answers it.
    host->SetTimeout(CVXAL_FullDuplexController::kDefaultTimeoutMs);
    Exchange waiting;
    const std::vector<uint8_t> payload = Pattern(40, 3);
    std::thread sender([&] { waiting = Send(host.get(), 3, payload); });
    // Its "msg" line may come before its "ready": read from its first.
    if (GetParam().when == ENewProgram::OpensAfterTheLoss)
        next = StartPeer({"target"}, kChannel, false);
    sender.join();
    ASSERT_TRUE(next);
    EXPECT_EQ(waiting.rc, 0);
    EXPECT_EQ(waiting.reply, Xor5a(payload));
    const auto msg = next->Expect("msg ");
    ASSERT_TRUE(msg) << next->Transcript();
    EXPECT_NE(msg->find(" id=3 size=40 sum=" + HexSum(payload)), std::string::npos) << *msg;

    const std::vector<uint8_t> after = Pattern(30, 4);
    const Exchange later = Send(host.get(), 4, after);
    EXPECT_EQ(later.rc, 0);
    EXPECT_EQ(later.reply, Xor5a(after));
    EXPECT_EQ(next->Quit(), 0) << next->Transcript();
}

INSTANTIATE_TEST_SUITE_P(Cases, ShmChannelNewProgram,
                         testing::Values(NewProgramCase{"OpensAfterTheLoss", ENewProgram::OpensAfterTheLoss},
                                         NewProgramCase{"SendsAfterTheLoss", ENewProgram::SendsAfterTheLoss},
                                         NewProgramCase{"SendsBeforeTheLoss", ENewProgram::SendsBeforeTheLoss}),
                         kCaseName);

// A program that writes the words of its blocks by hand: it numbers its
// messages as it is told and takes and answers the engine's when told. A
// new one opens as the application does, clearing its sending block.
class RawProgram {
public:
    bool Open(const std::function<std::string(int)>& name)
    {
        if (!m_Section.Open(name(kSection).c_str(), CVXAL_FullDuplexController::kSectionSize))
            return false;
        for (int i = kH2TGo; i < kObjects; ++i)
            if (!(m_Events[i] = CVXAL_Event::OpenNamed(name(i).c_str())))
                return false;
        std::memset(m_Section.GetAddress() + kBlock, 0, kBlock);
        return true;
    }

    // Sends an empty message numbered `sequence` and waits for its done.
    bool SendNumbered(uint32_t sequence)
    {
        CVXAL_MessageBlock block(m_Section.GetAddress() + kBlock);
        block.SetMessageId(100);
        block.SetSize(0);
        block.SetSequence(sequence);
        block.SetResult(0);
        m_Events[kT2HGo]->Set();
        return m_Events[kT2HDone]->Wait(20000) == CVXAL_Event::EWait::Signalled;
    }

    // Takes the engine's next message: its payload.
    std::optional<std::vector<uint8_t>> Take(uint32_t waitMs = 20000)
    {
        if (m_Events[kH2TGo]->Wait(waitMs) != CVXAL_Event::EWait::Signalled)
            return std::nullopt;
        CVXAL_MessageBlock block(m_Section.GetAddress());
        return std::vector<uint8_t>(block.Payload(), block.Payload() + std::min(block.Size(), 2048u));
    }

    // Answers the message taken with the payload xor 0x5a.
    void Answer(const std::vector<uint8_t>& taken)
    {
        CVXAL_MessageBlock block(m_Section.GetAddress());
        const std::vector<uint8_t> reply = Xor5a(taken);
        std::copy(reply.begin(), reply.end(), block.Payload());
        block.SetSize(static_cast<uint32_t>(reply.size()));
        m_Events[kH2TDone]->Set();
    }

    std::vector<uint8_t> EngineBlock() const
    {
        return std::vector<uint8_t>(m_Section.GetAddress(), m_Section.GetAddress() + kBlock);
    }

private:
    CVXAL_SharedMemory m_Section;
    std::unique_ptr<CVXAL_Event> m_Events[kObjects];
};

// The engine's send that a raw program takes and answers at once, or that
// it holds past the time-out (the program then owes its done).
struct RawExchange {
    Exchange sent;
    std::optional<std::vector<uint8_t>> taken;
};

RawExchange SendTo(CVXAL_FullDuplexController* pHost, RawProgram& program, const std::vector<uint8_t>& payload,
                   bool bAnswer)
{
    RawExchange e;
    std::thread taker([&] {
        e.taken = program.Take();
        if (bAnswer && e.taken)
            program.Answer(*e.taken);
    });
    e.sent = Send(pHost, 1, payload);
    taker.join();
    return e;
}

// What a program owes is forgiven only to its replacement: not when its
// numbers wrap round, nor when the program, never served before, sends its
// first message while it owes (it still answers later, and nothing may be
// written meanwhile), nor to a program that had opened but not sent yet
// when the message went out, and answers it late; but when a program
// replaced one that the engine looks for within a time-out of a few
// milliseconds.
enum class EOwing { NumbersWrapRound, FirstMessageWhileOwing, OpenedBeforeTheMessage, ReplacedUnderAShortTimeout };

using OwingCase = NamedCase<EOwing>;

class ShmChannelOwingProgram : public ShmChannel, public testing::WithParamInterface<OwingCase> {};

TEST_P(ShmChannelOwingProgram, OnlyItsReplacementIsForgiven)
{
    const HostPtr host = OpenHost();
    ASSERT_TRUE(host);
    const auto name = [this](int object) { return Name(object); };
    RawProgram owing;
    ASSERT_TRUE(owing.Open(name));
    const EOwing how = GetParam().how;
    if (how == EOwing::NumbersWrapRound) {
        ASSERT_TRUE(owing.SendNumbered(0xFFFFFFFEu));
        ASSERT_TRUE(owing.SendNumbered(0xFFFFFFFFu));
    } else if (how == EOwing::ReplacedUnderAShortTimeout || how == EOwing::OpenedBeforeTheMessage) {
        ASSERT_TRUE(owing.SendNumbered(10));
    }
    RawProgram answering;
    RawProgram* pOwing = &owing;
    if (how == EOwing::OpenedBeforeTheMessage) {
        // Its cleared block shows a number below the last one served
        // before the message goes out, and goes on showing it.
        ASSERT_TRUE(answering.Open(name));
        pOwing = &answering;
    }
    host->SetTimeout(kHeldTimeoutMs);
    const std::vector<uint8_t> owed = Pattern(10, 1);
    const RawExchange held = SendTo(host.get(), *pOwing, owed, false);
    ASSERT_EQ(held.sent.rc, -4);
    ASSERT_EQ(held.taken, owed);

    RawProgram* pAnswering = pOwing;
    if (how != EOwing::ReplacedUnderAShortTimeout) {
        if (how == EOwing::NumbersWrapRound) {
            // Past the top, the counter goes on at 1.
            ASSERT_TRUE(owing.SendNumbered(1));
            ASSERT_TRUE(owing.SendNumbered(2));
        } else if (how == EOwing::FirstMessageWhileOwing) {
            ASSERT_TRUE(owing.SendNumbered(1));
        }
        // Nothing may be written while the program that took the message
        // may still answer it: not under the short time-out of a few
        // milliseconds either, which looks for a replacement at once.
        const std::vector<uint8_t> before = pOwing->EngineBlock();
        for (const uint32_t timeoutMs : {kShortTimeoutMs, 10u, 10u}) {
            host->SetTimeout(timeoutMs);
            EXPECT_EQ(Send(host.get(), 2, Pattern(20, 2)).rc, -4);
            EXPECT_EQ(pOwing->EngineBlock(), before);
        }
        EXPECT_TRUE(WaitForEvent(kH2TGo, false));
        pOwing->Answer(owed);
        host->SetTimeout(CVXAL_FullDuplexController::kDefaultTimeoutMs);
    } else {
        ASSERT_TRUE(answering.Open(name));
        pAnswering = &answering;
        host->SetTimeout(10);
    }

    // Sends until one goes out (under the short time-out a send may end
    // before the new program is seen, or before it answers): the program
    // answering takes each as sent and its own reply comes back.
    const std::vector<uint8_t> payload = Pattern(40, 3);
    std::optional<std::vector<uint8_t>> taken;
    std::atomic<bool> bSent{false};
    std::thread taker([&] {
        while (!bSent)
            if (const auto message = pAnswering->Take(50)) {
                taken = message;
                pAnswering->Answer(*message);
            }
    });
    Exchange next;
    const auto until = std::chrono::steady_clock::now() + kDeadline;
    do
        next = Send(host.get(), 3, payload);
    while (next.rc == -4 && how == EOwing::ReplacedUnderAShortTimeout && std::chrono::steady_clock::now() < until);
    bSent = true;
    taker.join();
    EXPECT_EQ(next.rc, 0);
    EXPECT_EQ(next.reply, Xor5a(payload));
    EXPECT_EQ(taken, payload);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShmChannelOwingProgram,
                         testing::Values(OwingCase{"NumbersWrapRound", EOwing::NumbersWrapRound},
                                         OwingCase{"FirstMessageWhileOwing", EOwing::FirstMessageWhileOwing},
                                         OwingCase{"OpenedBeforeTheMessage", EOwing::OpenedBeforeTheMessage},
                                         OwingCase{"ReplacedUnderAShortTimeout", EOwing::ReplacedUnderAShortTimeout}),
                         kCaseName);

// Two programs overlap: a new one opens while the one it replaces still
// runs, and the old one takes the engine's message and dies, or hangs on it
// and answers long after. Until the new program has been served nothing is
// written; once it has, a time-out later the debt is given up and the
// engine's messages reach it again, each with its own answer, also after
// the old program's late one.
enum class EOldProgram { Dies, AnswersLate };

using OldProgramCase = NamedCase<EOldProgram>;

class ShmChannelOverlappingPrograms : public ShmChannel, public testing::WithParamInterface<OldProgramCase> {};

TEST_P(ShmChannelOverlappingPrograms, AMessageTheOldOneTookIsGivenUpATimeOutAfterTheNewOneIsServed)
{
    const bool bDies = GetParam().how == EOldProgram::Dies;
    const HostPtr host = OpenHost();
    ASSERT_TRUE(host);
    const auto name = [this](int object) { return Name(object); };
    // The old program has sent two messages; the one that dies writes its
    // blocks by hand, the other has the application's worker.
    RawProgram dying;
    PeerProcess* hanging = nullptr;
    if (bDies) {
        ASSERT_TRUE(dying.Open(name));
        ASSERT_TRUE(dying.SendNumbered(10));
        ASSERT_TRUE(dying.SendNumbered(11));
    } else {
        hanging = StartTarget();
        ASSERT_TRUE(hanging);
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(hanging->Send("send 100 0 0"));
            ASSERT_EQ(hanging->Expect("sent "), "sent rc=0 result=0 reply=0 sum=" + HexSum({}));
        }
        ASSERT_TRUE(hanging->Do("hold"));
    }
    RawProgram replacement;
    ASSERT_TRUE(replacement.Open(name));
    host->SetTimeout(kHeldTimeoutMs);
    const std::vector<uint8_t> lost = Pattern(10, 1);
    if (bDies) {
        const RawExchange held = SendTo(host.get(), dying, lost, false);
        ASSERT_EQ(held.sent.rc, -4);
        ASSERT_EQ(held.taken, lost);
    } else {
        ASSERT_EQ(Send(host.get(), 1, lost).rc, -4);
        ASSERT_TRUE(hanging->Expect("held "));
    }

    CVXAL_SharedMemory view;
    ASSERT_TRUE(view.Open(Name(kSection).c_str(), CVXAL_FullDuplexController::kSectionSize));
    const std::vector<uint8_t> before(view.GetAddress(), view.GetAddress() + kBlock);
    host->SetTimeout(kShortTimeoutMs);
    EXPECT_EQ(Send(host.get(), 2, Pattern(20, 2)).rc, -4);
    EXPECT_EQ(std::vector<uint8_t>(view.GetAddress(), view.GetAddress() + kBlock), before);

    // The new program says it is ready, then serves the engine.
    ASSERT_TRUE(replacement.SendNumbered(10));
    std::optional<std::vector<uint8_t>> taken;
    std::atomic<bool> bStop{false};
    std::thread taker([&] {
        while (!bStop)
            if (const auto message = replacement.Take(50)) {
                replacement.Answer(*message);
                if (!taken)
                    taken = message;
            }
    });
    // A send may end before the debt lapses, or before the program takes
    // the message: one goes out.
    host->SetTimeout(kHeldTimeoutMs);
    const std::vector<uint8_t> payload = Pattern(40, 3);
    Exchange next;
    int attempts = 0;
    const auto until = std::chrono::steady_clock::now() + kDeadline;
    do {
        next = Send(host.get(), 3, payload);
        ++attempts;
    } while (next.rc == -4 && std::chrono::steady_clock::now() < until);
    EXPECT_EQ(next.rc, 0) << "after " << attempts << " sends";
    EXPECT_EQ(next.reply, Xor5a(payload));

    // The old program's answer, when it comes, answers nothing sent since.
    if (hanging) {
        ASSERT_TRUE(hanging->Send("release"));
        EXPECT_TRUE(hanging->Expect("handled "));
    }
    const std::vector<uint8_t> after = Pattern(30, 4);
    const Exchange later = Send(host.get(), 4, after);
    bStop = true;
    taker.join();
    EXPECT_EQ(later.rc, 0);
    EXPECT_EQ(later.reply, Xor5a(after));
    EXPECT_EQ(taken, payload);
    if (hanging) {
        EXPECT_EQ(hanging->Quit(), 0) << hanging->Transcript();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShmChannelOverlappingPrograms,
                         testing::Values(OldProgramCase{"Dies", EOldProgram::Dies},
                                         OldProgramCase{"AnswersLate", EOldProgram::AnswersLate}),
                         kCaseName);

TEST_F(ShmChannel, StopMessageEndsTheWorkerOnly)
{
    PeerProcess* host = StartHost();
    ASSERT_TRUE(host);
    TestTarget target;
    ASSERT_TRUE(target.Init());

    ASSERT_TRUE(host->Send("stop"));
    EXPECT_EQ(host->Expect("stopped "), "stopped rc=0");
    EXPECT_TRUE(target.WaitThreadEnded());

    // Nothing serves block 0 any more; block 1 still works.
    ASSERT_TRUE(host->Do("timeout " + std::to_string(kShortTimeoutMs)));
    ASSERT_TRUE(host->Send("send 1 0 0"));
    const auto sent = host->Expect("sent ");
    ASSERT_TRUE(sent) << host->Transcript();
    EXPECT_EQ(sent->rfind("sent rc=-4 ", 0), 0u) << *sent;
    EXPECT_EQ(Send(&target, 100).rc, 0);
    EXPECT_TRUE(target.Messages().empty());
}

TEST_F(ShmChannel, CloseJoinsAndNotifiesThePeerOnlyWhenAsked)
{
    PeerProcess* host = StartHost();
    ASSERT_TRUE(host);

    CVXAL_FullDuplexController* pController = nullptr;
    ASSERT_EQ(VXAL_IPC_init(false, kChannel, &AnswerZero, nullptr, &pController), 0);
    EXPECT_EQ(Send(pController, 100).rc, 0);
    quarna_test::StdoutCapture capture;
    EXPECT_EQ(VXAL_IPC_close(pController), 0);
    const std::string text = capture.Text();
    EXPECT_NE(text.find("[ CVXAL_WorkingThread Thread is terminated ]\n"), std::string::npos) << text;

    // The host's worker was left running by that close; Close(true) ends it.
    TestTarget target;
    ASSERT_TRUE(target.Init());
    EXPECT_EQ(Send(&target, 101).rc, 0);
    target.Close(true);
    EXPECT_TRUE(host->Expect("worker ended"));
    EXPECT_EQ(Send(&target, 102).rc, -6);
}

struct KilledHostCase {
    const char* name;
    bool whileHandling;
};

void PrintTo(const KilledHostCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShmChannelKilledHost : public ShmChannel, public testing::WithParamInterface<KilledHostCase> {};

TEST_P(ShmChannelKilledHost, TargetTimesOutAndANewHostStarts)
{
    PeerProcess* host = StartHost();
    ASSERT_TRUE(host);
    TestTarget old;
    ASSERT_TRUE(old.Init());
    EXPECT_EQ(Send(&old, 100).rc, 0);
    if (GetParam().whileHandling) {
        ASSERT_TRUE(host->Do("hold"));
        old.SetTimeout(kHeldTimeoutMs);
        EXPECT_EQ(Send(&old, 101).rc, -4);
        ASSERT_TRUE(host->Expect("held "));
    }
    host->Kill();
    old.SetTimeout(kShortTimeoutMs);

    EXPECT_EQ(Send(&old, 102).rc, -4);
    EXPECT_EQ(Send(&old, 103).rc, -4);

    PeerProcess* next = StartHost();
    ASSERT_TRUE(next);
    // The old target still holds the replaced objects: it only times out.
    EXPECT_EQ(Send(&old, 104).rc, -4);

    TestTarget fresh;
    ASSERT_TRUE(fresh.Init());
    EXPECT_EQ(Send(&fresh, 105).rc, 0);
    const auto msg = next->Expect("msg ");
    ASSERT_TRUE(msg);
    EXPECT_NE(msg->find(" id=105 "), std::string::npos) << *msg;
    ASSERT_TRUE(next->Send("send 1 0 0"));
    EXPECT_EQ(next->Expect("sent "), "sent rc=0 result=0 reply=0 sum=" + HexSum({}));
    EXPECT_EQ(fresh.Messages().size(), 1u);
    EXPECT_TRUE(old.Messages().empty());
    EXPECT_EQ(next->Quit(), 0) << next->Transcript();
}

INSTANTIATE_TEST_SUITE_P(Cases, ShmChannelKilledHost,
                         testing::Values(KilledHostCase{"Idle", false}, KilledHostCase{"WhileHandling", true}),
                         kCaseName);

TEST_F(ShmChannel, HostReplacesStaleObjectsAndRemovesOnlyItsOwn)
{
    // What a crashed host leaves: a section of another size, a set event.
    const int fd = shm_open(Name(kSection).c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 64), 0);
    close(fd);
    sem_t* stale = sem_open(Name(kH2TGo).c_str(), O_CREAT, 0600, 3);
    ASSERT_NE(stale, SEM_FAILED);
    sem_close(stale);

    CVXAL_FullDuplexController* first = nullptr;
    ASSERT_EQ(VXAL_IPC_init(true, kChannel, &AnswerZero, nullptr, &first), 0);
    const int section = shm_open(Name(kSection).c_str(), O_RDONLY, 0);
    ASSERT_GE(section, 0);
    struct stat st {};
    ASSERT_EQ(fstat(section, &st), 0);
    close(section);
    EXPECT_EQ(st.st_size, static_cast<off_t>(CVXAL_FullDuplexController::kSectionSize));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const auto go = CVXAL_Event::OpenNamed(Name(kH2TGo).c_str());
    ASSERT_TRUE(go);
    EXPECT_FALSE(go->TryWait());

    // A second host takes the names over; the first one's close leaves them.
    CVXAL_FullDuplexController* second = nullptr;
    ASSERT_EQ(VXAL_IPC_init(true, kChannel, &AnswerZero, nullptr, &second), 0);
    EXPECT_EQ(VXAL_IPC_close(first), 0);
    for (int i = 0; i < kObjects; ++i)
        EXPECT_TRUE(Exists(i)) << Name(i);
    {
        TestTarget target;
        ASSERT_TRUE(target.Init());
        EXPECT_EQ(Send(&target, 100).rc, 0);
    }

    EXPECT_EQ(VXAL_IPC_close(second), 0);
    for (int i = 0; i < kObjects; ++i)
        EXPECT_FALSE(Exists(i)) << Name(i);
}

} // namespace
