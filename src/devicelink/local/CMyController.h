#pragma once

#include "devicelink/local/CVXAL_FullDuplexController.h"

#include <cstdint>

// Receives one message: (user data, message id, payload, payload size, reply
// buffer, reply size). The reply size comes in as the buffer's room (2048)
// and goes out as the reply's length. Answers the message's result.
using VXAL_IPC_Callback = int32_t (*)(void* pUserData, uint32_t msgId, const uint8_t* pPayload,
                                      uint32_t payloadSize, uint8_t* pReply, uint32_t* pReplySize);

// A full-duplex channel at normal priority that hands received messages to a
// callback.
class CMyController : public CVXAL_FullDuplexController
{
public:
    CMyController(bool bCreator, int channel, VXAL_IPC_Callback pCallback, void* pUserData);
    ~CMyController() override;

    int32_t HandleMessage(CVXAL_MessageBlock& block) override;

private:
    VXAL_IPC_Callback m_pCallback;
    void* m_pUserData;
};
