// One end of a channel in a process of its own: the host, or the target when
// "target" follows the channel number. Driven line by line on stdin and
// reporting on stdout (trace lines may appear between reports):
//   result <id> <value>     answer messages of <id> with <value> (default 0)
//   delay <id> <ms>         handle each message of <id> for <ms> more
//   hold                    keep the next received message until "release"
//   timeout <ms>            this side's send time-out
//                           (these four answer "ok <command>" once in force)
//   release
//   send <id> <size> <seed> -> "sent rc=<rc> result=<r> reply=<n> sum=<hex>"
//   stop                    stop message to the other end -> "stopped rc=<rc>"
//   quit (or end of input)  close and exit 0
// Reports of received messages: "msg seq=<s> id=<id> size=<n> sum=<hex>",
// "held seq=<s>" and, after release, "handled seq=<s> shared_sum=<hex>" (the
// sum of the block as it lies in the shared section at that moment).
// Replies are the payload with every byte xor 0x5a.
#include "PeerProtocol.h"

#include "devicelink/local/CMyController.h"
#include "devicelink/local/VXAL_IPC.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::mutex g_outputMutex;

void Report(const std::string& line)
{
    std::lock_guard<std::mutex> lock(g_outputMutex);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class CPeer : public CMyController
{
public:
    CPeer(bool bCreator, int channel)
        : CMyController(bCreator, channel, &CPeer::Callback, this)
    {
    }
    ~CPeer() override { Close(false); }

    void SetResult(uint32_t id, int32_t value)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Results[id] = value;
    }

    void SetDelay(uint32_t id, uint32_t ms)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Delays[id] = ms;
    }

    void Hold()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bHoldNext = true;
    }

    void Release()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bReleased = true;
        m_Changed.notify_all();
    }

    int32_t HandleMessage(CVXAL_MessageBlock& block) override
    {
        const uint32_t size = block.Size();
        std::ostringstream line;
        line << "msg seq=" << block.Sequence() << " id=" << block.MessageId() << " size=" << size
             << " sum=" << quarna_test::HexSum(block.Payload(), size);
        Report(line.str());

        std::unique_lock<std::mutex> lock(m_Mutex);
        const auto delay = m_Delays.find(block.MessageId());
        if (delay != m_Delays.end()) {
            // A slow handler, as the other side meets it: no order between
            // the two sides but that of the clock.
            const auto ms = std::chrono::milliseconds(delay->second);
            lock.unlock();
            std::this_thread::sleep_for(ms);
            lock.lock();
        }
        if (m_bHoldNext) {
            m_bHoldNext = false;
            Report("held seq=" + std::to_string(block.Sequence()));
            m_Changed.wait(lock, [this] { return m_bReleased; });
            m_bReleased = false;
            CVXAL_MessageBlock shared(m_bCreator ? m_pBlock1 : m_pBlock0);
            Report("handled seq=" + std::to_string(block.Sequence()) +
                   " shared_sum=" + quarna_test::HexSum(shared.Payload(), size));
        }
        lock.unlock();
        return CMyController::HandleMessage(block);
    }

    void OnThreadEnd() override { Report("worker ended"); }

private:
    static int32_t Callback(void* pUserData, uint32_t msgId, const uint8_t* pPayload, uint32_t size,
                            uint8_t* pReply, uint32_t* pReplySize)
    {
        auto* self = static_cast<CPeer*>(pUserData);
        for (uint32_t i = 0; i < size; ++i)
            pReply[i] = pPayload[i] ^ 0x5a;
        *pReplySize = size;
        std::lock_guard<std::mutex> lock(self->m_Mutex);
        const auto it = self->m_Results.find(msgId);
        return it == self->m_Results.end() ? 0 : it->second;
    }

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::map<uint32_t, int32_t> m_Results;
    std::map<uint32_t, uint32_t> m_Delays;
    bool m_bHoldNext = false;
    bool m_bReleased = false;
};

} // namespace

int main(int argc, char** argv)
{
    const bool target = argc == 3 && std::string(argv[2]) == "target";
    if (argc != 2 && !target) {
        std::fprintf(stderr, "usage: shm_peer <channel> [target]\n");
        return 2;
    }
    CPeer peer(!target, std::atoi(argv[1]));
    if (!peer.Init()) {
        Report("initfailed");
        return 1;
    }
    Report("ready");

    std::string text;
    while (std::getline(std::cin, text)) {
        std::istringstream in(text);
        std::string command;
        in >> command;
        if (command == "result") {
            uint32_t id = 0;
            int32_t value = 0;
            in >> id >> value;
            peer.SetResult(id, value);
            Report("ok result");
        } else if (command == "delay") {
            uint32_t id = 0, ms = 0;
            in >> id >> ms;
            peer.SetDelay(id, ms);
            Report("ok delay");
        } else if (command == "hold") {
            peer.Hold();
            Report("ok hold");
        } else if (command == "release") {
            peer.Release();
        } else if (command == "timeout") {
            uint32_t ms = 0;
            in >> ms;
            peer.SetTimeout(ms);
            Report("ok timeout");
        } else if (command == "send") {
            uint32_t id = 0, size = 0, seed = 0;
            in >> id >> size >> seed;
            const std::vector<uint8_t> payload = quarna_test::Pattern(size, seed);
            std::vector<uint8_t> reply(CVXAL_MessageBlock::kMaxPayload);
            uint32_t replySize = static_cast<uint32_t>(reply.size());
            int32_t result = 0;
            const int rc =
                VXAL_IPC_SendIOCTL(&peer, id, payload.data(), size, reply.data(), &replySize, &result);
            std::ostringstream line;
            line << "sent rc=" << rc << " result=" << result << " reply=" << replySize
                 << " sum=" << quarna_test::HexSum(reply.data(), rc == 0 ? replySize : 0);
            Report(line.str());
        } else if (command == "stop") {
            int32_t result = 0;
            const int rc =
                peer.SendMessage(CVXAL_MessageBlock::kStopMessageId, nullptr, 0, nullptr, nullptr, &result);
            Report("stopped rc=" + std::to_string(rc));
        } else if (command == "quit") {
            break;
        }
    }
    peer.Close(false);
    return 0;
}
