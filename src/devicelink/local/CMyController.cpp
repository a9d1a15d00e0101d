#include "devicelink/local/CMyController.h"

#include "json/TraceLog.h"

#include <cstring>

CMyController::CMyController(bool bCreator, int channel, VXAL_IPC_Callback pCallback, void* pUserData,
                             VXAL_IPC_StopCallback pStopped)
    : CVXAL_FullDuplexController(bCreator, true, channel, 0)
    , m_pCallback(pCallback)
    , m_pStopped(pStopped)
    , m_pUserData(pUserData)
{
}

CMyController::~CMyController()
{
    // The worker calls HandleMessage: it must end while this object is still
    // whole, not in the base destructor.
    Close(false);
}

int32_t CMyController::HandleMessage(CVXAL_MessageBlock& block)
{
    if (!m_pCallback)
        return -1;
    uint8_t reply[CVXAL_MessageBlock::kMaxPayload];
    uint32_t replySize = sizeof reply;
    const int32_t result =
        m_pCallback(m_pUserData, block.MessageId(), block.Payload(), block.Size(), reply, &replySize);
    if (replySize > sizeof reply) {
        TRACE(3, "MsgId = %u; reply size %u refused\n", block.MessageId(), replySize);
        replySize = 0;
    }
    block.SetSize(replySize);
    std::memcpy(block.Payload(), reply, replySize);
    return result;
}

void CMyController::OnPeerStopped()
{
    if (m_pStopped)
        m_pStopped(m_pUserData);
}
