#include "devicelink/local/VXAL_IPC.h"

#include "json/TraceLog.h"

#include <memory>
#include <new>

int VXAL_IPC_init(bool bCreator, int channel, VXAL_IPC_Callback pCallback, void* pUserData,
                  CVXAL_FullDuplexController** ppController, VXAL_IPC_StopCallback pStopped)
{
    if (!ppController || !pCallback)
        return CVXAL_FullDuplexController::kInvalidArgument;
    std::unique_ptr<CMyController> pController(new (std::nothrow)
                                                   CMyController(bCreator, channel, pCallback, pUserData, pStopped));
    if (!pController || !pController->Init())
        return CVXAL_FullDuplexController::kFailed;
    *ppController = pController.release();
    return CVXAL_FullDuplexController::kOk;
}

int VXAL_IPC_SendIOCTL(CVXAL_FullDuplexController* pController, uint32_t msgId, const void* pPayload,
                       uint32_t payloadSize, void* pReply, uint32_t* pReplySize, int32_t* pResult)
{
    if (!pController)
        return CVXAL_FullDuplexController::kNoChannel;
    if (msgId == CVXAL_MessageBlock::kStopMessageId) {
        TRACE(3, "Message id = 0x%x is reserved\n", msgId);
        return CVXAL_FullDuplexController::kInvalidArgument;
    }
    const int rc = pController->SendMessage(msgId, pPayload, payloadSize, pReply, pReplySize, pResult);
    switch (rc) {
    case CVXAL_FullDuplexController::kInvalidArgument:
        TRACE(3, "MsgId = %u; Invalid argument\n", msgId);
        break;
    case CVXAL_FullDuplexController::kTimeout:
        TRACE(3, "MsgId = %u; Timeout\n", msgId);
        break;
    case CVXAL_FullDuplexController::kFailed:
        TRACE(3, "MsgId = %u; Wait failed\n", msgId);
        break;
    case CVXAL_FullDuplexController::kNoChannel:
        TRACE(3, "MsgId = %u; Channel closed\n", msgId);
        break;
    default:
        break;
    }
    return rc;
}

int VXAL_IPC_close(CVXAL_FullDuplexController* pController)
{
    if (!pController)
        return CVXAL_FullDuplexController::kNoChannel;
    delete pController;
    return CVXAL_FullDuplexController::kOk;
}
