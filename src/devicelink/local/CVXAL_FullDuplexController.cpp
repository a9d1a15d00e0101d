#include "devicelink/local/CVXAL_FullDuplexController.h"

#include "devicelink/local/CVXAL_CriticalSection.h"
#include "json/TraceLog.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace {

// One counter for every channel of the process; each message takes the next
// value, the first one 10.
std::atomic<uint32_t> g_nNextSequence{10};

// How long the worker waits for go before it looks at its stop event.
constexpr uint32_t kStopPollMs = 50;
// How long a sender looks for its done, and the worker for the next go,
// before it sleeps. The peer mostly answers within a few tens of
// microseconds, and a sleep with its wake-up costs both processes more than
// that: under a flood of messages, sleeping between them was most of the
// channel's cost. An idle channel pays it once per message.
constexpr unsigned kSpinBeforeSleepNs = 30000;
// How often a host that is owed a done looks whether the program that owes
// it was replaced.
constexpr uint32_t kOwedLookMs = 20;

int64_t MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

timespec MonotonicAt(int64_t ns)
{
    timespec at{};
    at.tv_sec = static_cast<time_t>(ns / 1000000000);
    at.tv_nsec = static_cast<long>(ns % 1000000000);
    return at;
}

bool Before(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

const char* const kDefaultBaseNames[] = {
    "VXAL_SM_Controller",
    "VXAL_E_H2T_GO_Controller",
    "VXAL_E_H2T_DONE_Controller",
    "VXAL_E_T2H_GO_Controller",
    "VXAL_E_T2H_DONE_Controller",
};

class CSectionLock
{
public:
    explicit CSectionLock(CVXAL_CriticalSectionBase& section)
        : m_Section(section)
    {
        m_Section.Lock();
    }
    ~CSectionLock() { m_Section.Unlock(); }
    CSectionLock(const CSectionLock&) = delete;
    CSectionLock& operator=(const CSectionLock&) = delete;

private:
    CVXAL_CriticalSectionBase& m_Section;
};

} // namespace

CVXAL_FullDuplexController::CVXAL_FullDuplexController(bool bCreator, bool bFullDuplex, int channel,
                                                       int priority)
    : m_bCreator(bCreator)
    , m_bFullDuplex(bFullDuplex)
    , m_nChannel(channel)
    , m_nPriority(priority)
    , m_nTimeoutMs(kDefaultTimeoutMs)
    , m_pBlock0(nullptr)
    , m_pBlock1(nullptr)
    , m_szBaseNames{}
    , m_szNames{}
    , m_bRunning(false)
    , m_pCriticalSection(new CVXAL_CriticalSection)
    , m_bDoneOwed(false)
    , m_nOwedSequence(0)
    , m_nOpeningsBeforeOwed(0)
    , m_bUnseenOpeningBeforeOwed(false)
    , m_nServedBeforeOwed(0)
    , m_nOwedSinceNs(0)
    , m_bLapseSet(false)
    , m_nLapseAtNs(0)
    , m_bLooked(false)
    , m_nLookedSequence(0)
    , m_nLastServedSequence(0)
    , m_nPeerOpenings(0)
    , m_nServedMessages(0)
    , m_bNoteServeTime(false)
    , m_nNotedServeNs(0)
    , m_WorkBlock{}
{
    for (int i = 0; i < kObjectCount; ++i)
        std::snprintf(m_szBaseNames[i], kBaseNameSize, "%s", kDefaultBaseNames[i]);
}

CVXAL_FullDuplexController::~CVXAL_FullDuplexController()
{
    Close(false);
}

bool CVXAL_FullDuplexController::FormNames()
{
    const char* prefix = std::getenv(kPrefixVariable);
    if (!prefix)
        prefix = "";
    // A POSIX name has its one slash in front.
    if (std::strchr(prefix, '/')) {
        TRACE(3, "%s must not contain '/'\n", kPrefixVariable);
        return false;
    }
    for (int i = 0; i < kObjectCount; ++i) {
        // Through a copy: GCC cannot tell the base names from the
        // destination, both being members, and warns of an overlap.
        const std::string base = m_szBaseNames[i];
        const int n = std::snprintf(m_szNames[i], sizeof m_szNames[i], "/%s%s_%d", prefix, base.c_str(), m_nChannel);
        if (n < 0 || n >= static_cast<int>(sizeof m_szNames[i])) {
            TRACE(3, "Name of %s on channel %d is too long\n", m_szBaseNames[i], m_nChannel);
            m_szNames[i][0] = '\0';
            return false;
        }
    }
    return true;
}

bool CVXAL_FullDuplexController::Init()
{
    if (m_SharedMemory.GetAddress()) {
        TRACE(3, "Channel %d is already open\n", m_nChannel);
        return false;
    }
    if (!FormNames())
        return false;

    const uint32_t size = m_bFullDuplex ? kSectionSize : CVXAL_MessageBlock::kBlockSize;
    if (m_bCreator) {
        // A host that crashed left its objects behind; a new host replaces
        // them, and a target still attached to the old ones only times out.
        CVXAL_SharedMemory::Remove(m_szNames[kSection]);
        for (int i = kH2TGo; i < kObjectCount; ++i)
            CVXAL_Event::Remove(m_szNames[i]);
        if (!m_SharedMemory.Create(m_szNames[kSection], size)) {
            TRACE(3, "CreateSharedMemory %s failed (%s)\n", m_szNames[kSection] + 1, std::strerror(errno));
            return false;
        }
    } else if (!m_SharedMemory.Open(m_szNames[kSection], size)) {
        std::printf("OpenSharedMemory %s failed\n", m_szNames[kSection] + 1);
        std::fflush(stdout);
        return false;
    }

    m_pBlock0 = m_SharedMemory.GetAddress();
    if (m_bFullDuplex) {
        m_pBlock1 = m_pBlock0 + CVXAL_MessageBlock::kBlockSize;
        if (!m_bCreator)
            std::memset(m_pBlock1, 0, CVXAL_MessageBlock::kBlockSize);
    }

    std::unique_ptr<CVXAL_Event>* const events[] = {nullptr, &m_pEventH2TGo, &m_pEventH2TDone,
                                                    &m_pEventT2HGo, &m_pEventT2HDone};
    for (int i = kH2TGo; i < kObjectCount; ++i) {
        // The target only opens: events it created would outlive it with no
        // host left to remove them.
        *events[i] = m_bCreator ? CVXAL_Event::CreateNamed(m_szNames[i]) : CVXAL_Event::OpenNamed(m_szNames[i]);
        if (!*events[i]) {
            TRACE(3, "Unable to %s event %s (%s)\n", m_bCreator ? "create" : "open", m_szNames[i] + 1,
                  std::strerror(errno));
            Release();
            return false;
        }
    }
    m_pThreadExitEvent = CVXAL_Event::CreateUnnamed();
    if (!m_pThreadExitEvent) {
        TRACE(3, "Unable to create the thread-exit event\n");
        Release();
        return false;
    }

    if (m_bFullDuplex) {
        m_pStopEvent = CVXAL_Event::CreateUnnamed();
        if (!m_pStopEvent) {
            TRACE(3, "Unable to create the stop event\n");
            Release();
            return false;
        }
        // Only the normal priority (0) is used; other values are not mapped
        // onto this platform's scheduling classes.
        m_bRunning = true;
        try {
            m_Thread = std::thread(&CVXAL_FullDuplexController::WorkingThread, this);
        } catch (const std::system_error& e) {
            m_bRunning = false;
            TRACE(3, "Unable to start CVXAL_WorkingThread (%s)\n", e.what());
            Release();
            return false;
        }
    }
    return true;
}

void CVXAL_FullDuplexController::Close(bool bNotifyPeer)
{
    if (bNotifyPeer && m_SharedMemory.GetAddress()) {
        int32_t result = 0;
        const int rc = SendMessage(CVXAL_MessageBlock::kStopMessageId, nullptr, 0, nullptr, nullptr, &result);
        if (rc != kOk)
            TRACE(4, "Stop message to the peer of channel %d not handled (%d)\n", m_nChannel, rc);
    }
    if (!StopThread()) {
        TRACE(3, "Channel %d cannot be closed from its own worker\n", m_nChannel);
        return;
    }
    Release();
}

void CVXAL_FullDuplexController::Release()
{
    // A sender on another thread finishes its exchange before the section
    // goes away under it.
    CSectionLock lock(*m_pCriticalSection);
    m_pBlock0 = nullptr;
    m_pBlock1 = nullptr;
    const bool removed = m_SharedMemory.Close();
    m_pEventH2TGo.reset();
    m_pEventH2TDone.reset();
    m_pEventT2HGo.reset();
    m_pEventT2HDone.reset();
    m_pThreadExitEvent.reset();
    if (removed) {
        for (int i = kH2TGo; i < kObjectCount; ++i)
            CVXAL_Event::Remove(m_szNames[i]);
    }
    m_bDoneOwed = false;
    m_nLastServedSequence = 0;
}

bool CVXAL_FullDuplexController::StopThread()
{
    m_bRunning = false;
    if (m_Thread.joinable()) {
        if (m_Thread.get_id() == std::this_thread::get_id()) {
            // Joining itself would dead-lock, and releasing the events would
            // pull them from under the handler that is running; the worker
            // ends once the handler returns, and a later Close joins it.
            std::printf("[ Stop CVXAL_WorkingThread Thread failed ]\n");
            std::fflush(stdout);
            return false;
        }
        m_pStopEvent->Set();
        m_pThreadExitEvent->Wait(CVXAL_Event::kInfinite);
        try {
            m_Thread.join();
            std::printf("[ CVXAL_WorkingThread Thread is terminated ]\n");
        } catch (const std::system_error&) {
            std::printf("[ Stop CVXAL_WorkingThread Thread failed ]\n");
            m_Thread.detach();
        }
        std::fflush(stdout);
    }
    m_pStopEvent.reset();
    return true;
}

void CVXAL_FullDuplexController::OnThreadStart()
{
}

void CVXAL_FullDuplexController::OnThreadEnd()
{
}

void CVXAL_FullDuplexController::OnPeerStopped()
{
}

void CVXAL_FullDuplexController::OnHeaderTaken()
{
}

int32_t CVXAL_FullDuplexController::HandleMessage(CVXAL_MessageBlock& /*block*/)
{
    return 0;
}

void CVXAL_FullDuplexController::WorkingThread()
{
    OnThreadStart();
    m_bStoppedByPeer = false;
    CVXAL_Event* pGo = m_bCreator ? m_pEventT2HGo.get() : m_pEventH2TGo.get();
    while (m_bRunning) {
        switch (pGo->SpinThenWaitUntil(CVXAL_Event::DeadlineAfter(kStopPollMs), kSpinBeforeSleepNs)) {
        case CVXAL_Event::EWait::Signalled:
            ServeBlock();
            break;
        case CVXAL_Event::EWait::Timeout:
            if (m_pStopEvent->TryWait())
                m_bRunning = false;
            break;
        case CVXAL_Event::EWait::Failed:
            std::printf("WaitForSingleObject error\n");
            std::fflush(stdout);
            break;
        }
    }
    if (m_bStoppedByPeer)
        OnPeerStopped();
    OnThreadEnd();
    m_pThreadExitEvent->Set();
}

void CVXAL_FullDuplexController::ServeBlock()
{
    CVXAL_MessageBlock shared(m_bCreator ? m_pBlock1 : m_pBlock0);
    const CVXAL_Event* pGo = m_bCreator ? m_pEventT2HGo.get() : m_pEventH2TGo.get();
    CVXAL_Event* pDone = m_bCreator ? m_pEventT2HDone.get() : m_pEventH2TDone.get();

    // The header is read from the shared block exactly once, into the private
    // copy that the handler gets: a peer that gave up waiting (or means harm)
    // may rewrite the shared block at any moment, and a size checked in one
    // read but used from another would hand the handler whatever it likes.
    std::memcpy(m_WorkBlock, shared.Data(), CVXAL_MessageBlock::kHeaderSize);
    CVXAL_MessageBlock work(m_WorkBlock);
    const uint32_t msgId = work.MessageId();
    const uint32_t size = work.Size();
    const uint32_t sequence = work.Sequence();
    if (m_bCreator) {
        // A program numbers its messages upwards from its opening on: one
        // not above the last served comes from a program opened since.
        // The first one ever served tells nothing: a program that owes and
        // had not sent yet numbers it as its replacement would, and taking
        // it for a replacement would write over the message it still
        // answers. Serial-number order keeps a counter that wraps round
        // going upwards.
        const uint32_t lastServed = m_nLastServedSequence.load(std::memory_order_relaxed);
        if (lastServed != 0 && static_cast<int32_t>(sequence - lastServed) <= 0)
            m_nPeerOpenings.fetch_add(1, std::memory_order_relaxed);
        m_nLastServedSequence.store(sequence, std::memory_order_relaxed);
        // A sender owed by a program that had opened before its message
        // went out wants to know when a program is heard from next.
        if (m_bNoteServeTime.load(std::memory_order_relaxed)) {
            m_nNotedServeNs.store(MonotonicNs(), std::memory_order_relaxed);
            m_bNoteServeTime.store(false, std::memory_order_release);
        }
        m_nServedMessages.fetch_add(1, std::memory_order_release);
    }
    int32_t result = 0;
    uint32_t replySize = 0;
    if (msgId == CVXAL_MessageBlock::kStopMessageId) {
        m_bStoppedByPeer = true;
        m_bRunning = false;
    } else if (size > CVXAL_MessageBlock::kMaxPayload) {
        // Trusting it would let the handler read past the block.
        TRACE(3, "MsgId = %u; size %u refused\n", msgId, size);
        result = kInvalidArgument;
    } else {
        OnHeaderTaken();
        // The payload bytes may still change while they are copied; their
        // number may not.
        std::memcpy(work.Payload(), shared.Payload(), size);
        result = HandleMessage(work);
        replySize = work.Size();
        if (replySize > CVXAL_MessageBlock::kMaxPayload) {
            TRACE(3, "MsgId = %u; reply size %u refused\n", msgId, replySize);
            replySize = 0;
        }
    }
    // The answer belongs to the message taken. When the block holds another
    // one, or its sender has posted another go, the sender gave this one up
    // for good (it writes nothing while it waits for an answer, so only a
    // new program or one that took us for replaced does): the answer would
    // go over that message and its done answer it.
    if (shared.Sequence() != sequence || shared.MessageId() != msgId || pGo->IsSet()) {
        TRACE(4, "MsgId = %u; sequence %u no longer in the block: answer dropped\n", msgId, sequence);
        return;
    }
    std::memcpy(shared.Payload(), work.Payload(), replySize);
    shared.SetSize(replySize);
    shared.SetResult(result);
    // Written again after the reply, so that a sender can tell whose answer
    // the done brings. A host's senders look at its block 1 meanwhile.
    shared.SetSequenceLookedAt(sequence);
    pDone->Set();
}

bool CVXAL_FullDuplexController::PeerIsNew()
{
    if (static_cast<int32_t>(m_nPeerOpenings.load(std::memory_order_relaxed) - m_nOpeningsBeforeOwed) > 0)
        return true;
    // A program that had opened without sending when the message went out
    // shows a number below the last one served until it is served: that is
    // no sign of a program opened since.
    if (m_bUnseenOpeningBeforeOwed &&
        m_nServedMessages.load(std::memory_order_acquire) == m_nServedBeforeOwed)
        return false;
    // A program that opens clears its sending block, and its numbers start
    // again from the first: until it has sent as many messages as the one
    // before it, its block carries a number below the last one served. The
    // number is written a byte at a time, so a sender of the old program
    // can show a smaller one for an instant: it counts when two looks a
    // slice apart agree. The looks of one debt carry over from send to
    // send, so that short time-outs see it too.
    const uint32_t lastServed = m_nLastServedSequence.load(std::memory_order_relaxed);
    if (lastServed == 0)
        return false;
    const uint32_t sequence = CVXAL_MessageBlock(m_pBlock1).LookAtSequence();
    const bool bBelow = static_cast<int32_t>(sequence - lastServed) < 0;
    const bool bSeenBefore = m_bLooked && sequence == m_nLookedSequence;
    m_bLooked = bBelow;
    m_nLookedSequence = sequence;
    return bBelow && bSeenBefore;
}

bool CVXAL_FullDuplexController::DebtLapsed(int64_t nowNs)
{
    if (!m_bUnseenOpeningBeforeOwed)
        return false;
    if (!m_bLapseSet) {
        if (m_nServedMessages.load(std::memory_order_acquire) == m_nServedBeforeOwed)
            return false;
        // Served since the message went out: from the first such serve on
        // (or from the debt, when that serve came before it), the program
        // that owes has one more full time-out to answer.
        const int64_t servedNs = m_bNoteServeTime.load(std::memory_order_acquire)
                                     ? m_nOwedSinceNs
                                     : std::max(m_nOwedSinceNs, m_nNotedServeNs.load(std::memory_order_relaxed));
        m_bLapseSet = true;
        m_nLapseAtNs = servedNs + static_cast<int64_t>(m_nTimeoutMs.load()) * 1000000;
    }
    return nowNs >= m_nLapseAtNs;
}

int CVXAL_FullDuplexController::SettleOwedDone(uint32_t msgId, CVXAL_Event& done, const timespec& deadline)
{
    // The block is the peer's until it has answered: whatever this side
    // wrote now could be read as the owed message or replaced by its reply.
    // A host learns of a new program only by looking, between slices of
    // the wait; a target needs no look: a new host makes new objects, and
    // this side stays with the old ones.
    const uint32_t timeoutMs = m_nTimeoutMs;
    const uint32_t lookMs = std::min(kOwedLookMs, std::max<uint32_t>(1, timeoutMs / 4));
    for (;;) {
        timespec until = deadline;
        bool bSlice = false;
        if (m_bCreator) {
            if (PeerIsNew()) {
                TRACE(4, "MsgId = %u; sequence %u was owed by a program since replaced\n", msgId,
                      m_nOwedSequence);
                // That program's done may lie posted: it answers nothing
                // sent from now on.
                if (done.TryWait())
                    TRACE(4, "Done of sequence %u from the replaced program dropped\n", m_nOwedSequence);
                m_bDoneOwed = false;
                return kOk;
            }
            if (DebtLapsed(MonotonicNs())) {
                TRACE(4, "MsgId = %u; sequence %u still owed a time-out after a program was served: given up\n",
                      msgId, m_nOwedSequence);
                if (done.TryWait())
                    TRACE(4, "Done of sequence %u dropped\n", m_nOwedSequence);
                m_bDoneOwed = false;
                return kOk;
            }
            timespec look = CVXAL_Event::DeadlineAfter(lookMs);
            if (m_bLapseSet && Before(MonotonicAt(m_nLapseAtNs), look))
                look = MonotonicAt(m_nLapseAtNs);
            bSlice = Before(look, deadline);
            if (bSlice)
                until = look;
        }
        switch (done.WaitUntil(until)) {
        case CVXAL_Event::EWait::Signalled:
            TRACE(4, "Late done of sequence %u dropped\n", m_nOwedSequence);
            m_bDoneOwed = false;
            return kOk;
        case CVXAL_Event::EWait::Timeout:
            if (bSlice)
                break;
            TRACE(4, "MsgId = %u; not sent: sequence %u is still owed\n", msgId, m_nOwedSequence);
            return kTimeout;
        case CVXAL_Event::EWait::Failed:
            return kFailed;
        }
    }
}

namespace {

void WriteMessage(CVXAL_MessageBlock& block, uint32_t msgId, uint32_t sequence, const void* pPayload,
                  uint32_t size)
{
    block.SetMessageId(msgId);
    block.SetSize(size);
    block.SetSequence(sequence);
    block.SetResult(0);
    if (size != 0)
        std::memcpy(block.Payload(), pPayload, size);
}

} // namespace

int CVXAL_FullDuplexController::SendMessage(uint32_t msgId, const void* pPayload, uint32_t size, void* pReply,
                                            uint32_t* pReplySize, int32_t* pResult)
{
    if (size > CVXAL_MessageBlock::kMaxPayload || (size != 0 && !pPayload) || (pReply && !pReplySize))
        return kInvalidArgument;

    CSectionLock lock(*m_pCriticalSection);
    uint8_t* pBlock = m_bCreator ? m_pBlock0 : m_pBlock1;
    CVXAL_Event* pGo = m_bCreator ? m_pEventH2TGo.get() : m_pEventT2HGo.get();
    CVXAL_Event* pDone = m_bCreator ? m_pEventH2TDone.get() : m_pEventT2HDone.get();
    if (!pBlock || !pGo || !pDone)
        return kNoChannel;

    // The whole send, the wait for an owed done included, keeps to one
    // time-out.
    const timespec deadline = CVXAL_Event::DeadlineAfter(m_nTimeoutMs);
    if (m_bDoneOwed) {
        const int rc = SettleOwedDone(msgId, *pDone, deadline);
        if (rc != kOk)
            return rc;
    } else if (pDone->TryWait()) {
        // Nothing is owed, so no done can answer this message yet.
        TRACE(4, "MsgId = %u; done of no message drained\n", msgId);
    }

    CVXAL_MessageBlock block(pBlock);
    uint32_t sequence = g_nNextSequence.fetch_add(1);
    // 0 is a cleared block's number, never a message's, also once the
    // counter has wrapped round.
    if (sequence == 0)
        sequence = g_nNextSequence.fetch_add(1);
    // Before the message goes out: a program seen to open after this is
    // taken to have replaced whichever took it (see the class comment for
    // what that cannot tell). One that has opened already but not been
    // served yet may be the one to take it: its first message, and its
    // cleared block, show that opening, not a later one. The counts and
    // the look belong together: taken again if a message was served
    // between them.
    uint32_t openings = 0;
    uint32_t served = 0;
    bool bUnseenOpening = false;
    if (m_bCreator && m_pBlock1) {
        do {
            served = m_nServedMessages.load(std::memory_order_acquire);
            openings = m_nPeerOpenings.load(std::memory_order_relaxed);
            const uint32_t lastServed = m_nLastServedSequence.load(std::memory_order_relaxed);
            const uint32_t shown = CVXAL_MessageBlock(m_pBlock1).LookAtSequence();
            bUnseenOpening = lastServed != 0 && static_cast<int32_t>(shown - lastServed) < 0;
        } while (m_nServedMessages.load(std::memory_order_acquire) != served);
    }
    WriteMessage(block, msgId, sequence, pPayload, size);
    if (!pGo->Set())
        return kFailed;

    for (;;) {
        const CVXAL_Event::EWait outcome = pDone->SpinThenWaitUntil(deadline, kSpinBeforeSleepNs);
        if (outcome != CVXAL_Event::EWait::Signalled) {
            // Taking the go back tells whether the peer has seen the message;
            // if it has, its done is still to come, unless it came just now.
            if (pGo->TryWait())
                return outcome == CVXAL_Event::EWait::Timeout ? kTimeout : kFailed;
            if (!pDone->TryWait()) {
                m_bDoneOwed = true;
                m_nOwedSequence = sequence;
                m_nOpeningsBeforeOwed = openings + (bUnseenOpening ? 1 : 0);
                m_bUnseenOpeningBeforeOwed = bUnseenOpening;
                m_nServedBeforeOwed = served;
                m_nOwedSinceNs = MonotonicNs();
                m_bLapseSet = false;
                if (bUnseenOpening)
                    m_bNoteServeTime.store(true, std::memory_order_relaxed);
                m_bLooked = false;
                return outcome == CVXAL_Event::EWait::Timeout ? kTimeout : kFailed;
            }
        }
        // The peer writes the number of the message it answers after its
        // reply.
        if (block.Sequence() == sequence)
            break;
        // A done for another message: the peer that answered had been
        // taken for replaced. Its reply may have gone over this message;
        // when nobody has taken it yet, it goes out again.
        TRACE(4, "MsgId = %u; done of sequence %u dropped\n", msgId, block.Sequence());
        if (pGo->TryWait()) {
            WriteMessage(block, msgId, sequence, pPayload, size);
            if (!pGo->Set())
                return kFailed;
        }
    }

    if (pResult)
        *pResult = block.Result();
    if (pReply) {
        const uint32_t replySize = block.Size();
        if (replySize > CVXAL_MessageBlock::kMaxPayload) {
            TRACE(3, "MsgId = %u; reply size %u refused\n", msgId, replySize);
            *pReplySize = 0;
            return kInvalidArgument;
        }
        std::memcpy(pReply, block.Payload(), replySize < *pReplySize ? replySize : *pReplySize);
        *pReplySize = replySize;
    }
    return kOk;
}

void CVXAL_FullDuplexController::SetTimeout(uint32_t timeoutMs)
{
    m_nTimeoutMs = timeoutMs;
}

uint32_t CVXAL_FullDuplexController::GetTimeout() const
{
    return m_nTimeoutMs;
}

bool CVXAL_FullDuplexController::IsCreator() const
{
    return m_bCreator;
}

int CVXAL_FullDuplexController::GetChannel() const
{
    return m_nChannel;
}
