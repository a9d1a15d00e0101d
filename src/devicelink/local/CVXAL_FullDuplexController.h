#pragma once

#include "devicelink/local/CVXAL_CriticalSectionBase.h"
#include "devicelink/local/CVXAL_Event.h"
#include "devicelink/local/CVXAL_MessageBlock.h"
#include "devicelink/local/CVXAL_SharedMemory.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <memory>
#include <thread>

// Message channel between two processes over one named shared section and
// four named auto-reset events. The host (creator) creates them, the target
// opens them. Each direction has one block: the sender writes it, sets its
// go event and waits for done; the other side's worker hands the message to
// HandleMessage, writes result and reply into the same block and sets done.
//
//   section  <prefix>VXAL_SM_Controller_<channel>        2 x 2064 bytes
//            block 0 host -> target, block 1 target -> host
//   events   <prefix>VXAL_E_{H2T,T2H}_{GO,DONE}_Controller_<channel>
//
// The prefix comes from the environment variable QUARNA_SHM_PREFIX (empty
// when unset) so that several channels of one number can live side by side,
// as parallel tests need.
//
// Events are named semaphores (see CVXAL_Event for why). A semaphore cannot
// be waited on together with a private stop event, and posting the shared go
// semaphore to wake our own worker could leave a count behind for a later
// peer or be taken by the peer's sender withdrawing its go; so the worker
// waits for go in slices and looks at its stop event between them. Close
// therefore takes up to one slice; messages are served at once.
//
// Results of SendMessage: 0 handled (the handler's result is passed out
// separately), -1 failure, -2 invalid argument, -4 time-out, -6 closed.
//
// An answer belongs to the message it was written for. The worker answers
// only while the block still holds the message it took (same number and
// id, and no new go from its sender); otherwise its sender gave the message
// up for good and the answer is dropped. After the reply it writes the
// message's number again, and a sender takes a done as its answer only
// when the block carries its own number; a done of another message is
// dropped, and the message, unless the peer took it already, goes out
// again.
//
// A sender that stopped waiting after the peer had taken its message still
// cannot let a new message share the block with the late reply: until that
// done has come, the sending block is the peer's. A send waits for it
// within its own time-out, drops it and only then writes its message; when
// it does not come in time the send reports a time-out without writing or
// posting anything. A host stops waiting for it when the program that owes
// it was replaced, and then drops whatever done that program left posted: a
// program that opens clears its sending block and numbers its messages
// from the first again, so the host finds a number below the last one it
// served in that block (two looks a slice apart, at most a quarter of the
// time-out), or receives a message numbered no higher. A program that had
// opened so but not been served yet when the message went out may be the
// one that took it: its own cleared block and its first message are no
// sign of a later one. Numbers are compared as serial numbers, so
// a counter that wraps round goes on upwards and is not taken for a new
// program (0 is skipped: it is a cleared block's). A target needs no such
// sign: a new host makes new objects.
//
// What this cannot tell:
// - A program that opened while a message of the host waited in the block,
//   took it and handles it past the host's time-out, is taken for the one
//   it replaced; the engine's next message then goes out and the late
//   answer is dropped by that program's worker.
// - The counter is the process's, shared by its channels, so a program that
//   sent on other channels first can number its first message here above
//   the last one served; and the numbers of a program that replaced one
//   which had sent more than 2^31 messages look higher in serial order.
//   Neither is seen as a new program, and the engine's sends would time
//   out until the owed done came. Neither happens in this application: it
//   opens one channel (15), and at the rate it sends (a hundred messages a
//   second would be many) 2^31 messages take more than eight months.
// - A host owed by a program it has not served yet (never, or not since
//   it opened) cannot tell that program's first message from its
//   replacement's: both are numbered as a program's first, and the block
//   was clear before either. The debt stands until the owed done comes;
//   forgiving it to a live program lets the next message meet the late
//   reply. Here it needs a program that stalls for 10 s on an engine
//   message and dies before it has sent anything: the application's
//   worker hands each engine message on to the main thread at once, and
//   the application sends its ready as part of its start-up, right after
//   opening the channel. One exception bounds it: when a program had
//   opened so before the message went out and a message has been served
//   since, a program is alive there, and the application's worker answers
//   at once; a done that has not come one more full time-out after that
//   serve will not come (the message was taken by the program being
//   replaced, still running then, which died or hangs). The debt lapses
//   then; should its done come after all, the worker that took the message
//   finds another one in the block and drops its answer.
// - Between the worker's look at the block and its reply there is no lock
//   across the processes: a sender that writes exactly then, which only a
//   new program or a debt forgiven to a live program can, may still meet
//   that reply: it gets a done without its number and sends again or
//   times out, or, when it wrote after the number, takes the done for its
//   own answer with its own message as the reply.
class CVXAL_FullDuplexController
{
public:
    static constexpr int kOk = 0;
    static constexpr int kFailed = -1;
    static constexpr int kInvalidArgument = -2;
    static constexpr int kTimeout = -4;
    static constexpr int kNoChannel = -6;

    static constexpr uint32_t kDefaultTimeoutMs = 10000;
    static constexpr uint32_t kSectionSize = 2 * CVXAL_MessageBlock::kBlockSize;
    static constexpr const char* kPrefixVariable = "QUARNA_SHM_PREFIX";

    CVXAL_FullDuplexController(bool bCreator, bool bFullDuplex, int channel, int priority);
    virtual ~CVXAL_FullDuplexController();
    CVXAL_FullDuplexController(const CVXAL_FullDuplexController&) = delete;
    CVXAL_FullDuplexController& operator=(const CVXAL_FullDuplexController&) = delete;

    virtual bool Init();
    // Stops the worker and releases everything; a host also removes its
    // objects. With bNotifyPeer the peer's worker is first sent the stop
    // message. Must not be called from HandleMessage.
    virtual void Close(bool bNotifyPeer);
    // Run on the worker thread when it starts and just before it ends.
    virtual void OnThreadStart();
    virtual void OnThreadEnd();
    // Run on the worker, before OnThreadEnd, when the peer's stop message
    // (not our own Close) ended it: the channel can no longer hear the peer.
    virtual void OnPeerStopped();
    // Run on the worker once a received message's header has been taken and
    // its size accepted, before the payload is copied and handled. The peer
    // can still write the shared block at this point; tests act as such a
    // peer here.
    virtual void OnHeaderTaken();
    // Handles one received message on the worker thread and answers its
    // result; the reply is written over the payload and its length into the
    // block's size (at most 2048). The block is a private copy.
    virtual int32_t HandleMessage(CVXAL_MessageBlock& block);

    // Sends one message in this side's block and waits for the peer to handle
    // it. With pReply, *pReplySize gives the buffer's room and receives the
    // reply's length; min(room, length) bytes are copied.
    int SendMessage(uint32_t msgId, const void* pPayload, uint32_t size, void* pReply,
                    uint32_t* pReplySize, int32_t* pResult);

    void SetTimeout(uint32_t timeoutMs);
    uint32_t GetTimeout() const;
    bool IsCreator() const;
    int GetChannel() const;

protected:
    // False when called from the worker itself, which cannot be joined there.
    bool StopThread();

    bool m_bCreator;
    bool m_bFullDuplex;
    int m_nChannel;
    int m_nPriority;
    std::atomic<uint32_t> m_nTimeoutMs;
    CVXAL_SharedMemory m_SharedMemory;

    uint8_t* m_pBlock0;
    std::unique_ptr<CVXAL_Event> m_pEventH2TGo;
    std::unique_ptr<CVXAL_Event> m_pEventH2TDone;
    uint8_t* m_pBlock1;
    std::unique_ptr<CVXAL_Event> m_pEventT2HGo;
    std::unique_ptr<CVXAL_Event> m_pEventT2HDone;

    enum { kSection, kH2TGo, kH2TDone, kT2HGo, kT2HDone, kObjectCount };
    static constexpr uint32_t kBaseNameSize = 260;
    char m_szBaseNames[kObjectCount][kBaseNameSize];
    // The POSIX names formed at Init, kept so that a host can remove them.
    char m_szNames[kObjectCount][CVXAL_SharedMemory::kNameSize];

    std::atomic<bool> m_bRunning;
    // Set when the peer's stop message cleared m_bRunning.
    bool m_bStoppedByPeer = false;
    std::thread m_Thread;
    std::unique_ptr<CVXAL_Event> m_pStopEvent;
    std::unique_ptr<CVXAL_Event> m_pThreadExitEvent;

    std::unique_ptr<CVXAL_CriticalSectionBase> m_pCriticalSection;

private:
    bool FormNames();
    void Release();
    void WorkingThread();
    void ServeBlock();
    // Waits, before a message is written, for the done that the peer owes
    // until the deadline; kOk when it came or the program that owed it was
    // replaced, kTimeout or kFailed otherwise.
    int SettleOwedDone(uint32_t msgId, CVXAL_Event& done, const timespec& deadline);
    // On a host: whether the program that owes the done was replaced.
    bool PeerIsNew();
    // On a host owed by a program that had opened, not yet served, when the
    // message went out: whether a time-out has passed since a program was
    // served after it, with no done.
    bool DebtLapsed(int64_t nowNs);

    // Set when a send timed out after the peer had taken its message; the
    // sender's own, under the critical section.
    bool m_bDoneOwed;
    uint32_t m_nOwedSequence;
    // m_nPeerOpenings when the owed message was posted, counting a program
    // that had opened then but not been served yet as seen.
    uint32_t m_nOpeningsBeforeOwed;
    // Whether such a program had opened, and m_nServedMessages then: until
    // a message has been served since, a number below the last one served
    // may be that program's, which took the message.
    bool m_bUnseenOpeningBeforeOwed;
    uint32_t m_nServedBeforeOwed;
    // When the debt began (monotonic clock, ns), and, once a message has
    // been served since, when it lapses.
    int64_t m_nOwedSinceNs;
    bool m_bLapseSet;
    int64_t m_nLapseAtNs;
    // The number that the last look of this debt found in block 1, when it
    // was below the last one served.
    bool m_bLooked;
    uint32_t m_nLookedSequence;
    // A host's worker: the number of the last message served, how often a
    // number not above it showed that a new program had opened, and how
    // many messages it has served. Read by the host's senders.
    std::atomic<uint32_t> m_nLastServedSequence;
    std::atomic<uint32_t> m_nPeerOpenings;
    std::atomic<uint32_t> m_nServedMessages;
    // Set by a sender whose debt began with such an unseen opening; the
    // worker notes when it next serves a message and clears it.
    std::atomic<bool> m_bNoteServeTime;
    std::atomic<int64_t> m_nNotedServeNs;
    // The worker's private copy of a received block (see ServeBlock).
    uint8_t m_WorkBlock[CVXAL_MessageBlock::kBlockSize];
};
