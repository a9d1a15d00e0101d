#pragma once

#include "devicelink/local/CVXAL_FullDuplexController.h"

#include <cstdint>

// Receives one message: (user data, message id, payload, payload size, reply
// buffer, reply size). The reply size comes in as the buffer's room (2048)
// and goes out as the reply's length. Answers the message's result.
using VXAL_IPC_Callback = int32_t (*)(void* pUserData, uint32_t msgId, const uint8_t* pPayload,
                                      uint32_t payloadSize, uint8_t* pReply, uint32_t* pReplySize);

// Told, on the worker, that the peer's stop message has ended the worker.
using VXAL_IPC_StopCallback = void (*)(void* pUserData);

// A full-duplex channel at normal priority that hands received messages to a
// callback.
class CMyController : public CVXAL_FullDuplexController
{
public:
    CMyController(bool bCreator, int channel, VXAL_IPC_Callback pCallback, void* pUserData,
                  VXAL_IPC_StopCallback pStopped = nullptr);
    ~CMyController() override;

    int32_t HandleMessage(CVXAL_MessageBlock& block) override;
    void OnPeerStopped() override;

private:
    VXAL_IPC_Callback m_pCallback;
    VXAL_IPC_StopCallback m_pStopped;
    void* m_pUserData;
};
