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
// A send that follows a time-out whose message the peer had taken first
// waits for that message's late done, at most until one time-out after the
// loss, and then has a whole time-out of its own.
//
// The peer writes no mark of the message it answers into the block, so once
// a sender has stopped waiting for an owed done, a done is told apart by the
// peer's order: a peer serves one message at a time, so a late done comes
// before the peer takes the next go. A done that comes while dones are owed
// is therefore the late one when this side can still take its go back; the
// late reply went over the message, which is written again. When the peer
// has taken the go, either the late done came first and the peer then read
// the message over the late reply (the message's own done follows, and the
// message is sent again), or the peer that owed was replaced and the done is
// the message's own (nothing follows until the time-out, after which it is
// taken): the first send to a peer that replaced one owing a done waits out
// its time-out. A message sent again keeps its sequence number.
//
// What the layout cannot prevent: a peer that answers after the wait for its
// done was given up writes its reply over the next message, and when it has
// read that message before this side could take the go back, it acts on the
// damaged copy. Its answer to the copy is never taken when it comes apart
// from the late done; when both dones come before this side wakes, the
// events make one of them, and the copy's answer is taken after the time-out.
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
    // Before a message is written: the owed dones already given, then those
    // that come until m_DoneOwedUntil. False when waiting failed.
    bool SettleOwedDones(uint32_t msgId, CVXAL_Event& done);
    // After a done came while dones were owed: true when it was a late one
    // and the message must go again; false when it is the message's own.
    // rc receives kFailed when waiting failed.
    bool TookLateDone(uint32_t sequence, CVXAL_Event& go, CVXAL_Event& done, const timespec& deadline, int& rc);

    // Dones the peer still owes: one for each send that timed out after the
    // peer had taken its go. They must never answer a later message. The
    // next send waits for them with the block untouched until
    // m_DoneOwedUntil (one time-out after the last loss), then sends and
    // tells them from its own done (see above).
    uint32_t m_nDonesOwed;
    uint32_t m_nOwedSequence;
    timespec m_DoneOwedUntil;
    // The worker's private copy of a received block (see ServeBlock).
    uint8_t m_WorkBlock[CVXAL_MessageBlock::kBlockSize];
};
