#pragma once

#include "devicelink/local/CMyController.h"

#include <cstdint>

// The channel as a C-style interface. Results: 0 success, -1 failure,
// -2 invalid argument or reserved message id, -4 time-out, -6 no controller.

// Makes a CMyController (host when bCreator) on `channel` and initialises it.
// A controller whose initialisation fails is destroyed at once. pStopped,
// when given, is told when the peer's stop message has ended the worker.
int VXAL_IPC_init(bool bCreator, int channel, VXAL_IPC_Callback pCallback, void* pUserData,
                  CVXAL_FullDuplexController** ppController, VXAL_IPC_StopCallback pStopped = nullptr);

// Sends one message and waits for the peer to handle it; the peer's result
// goes to *pResult. pReply and pReplySize may be null; see
// CVXAL_FullDuplexController::SendMessage.
int VXAL_IPC_SendIOCTL(CVXAL_FullDuplexController* pController, uint32_t msgId, const void* pPayload,
                       uint32_t payloadSize, void* pReply, uint32_t* pReplySize, int32_t* pResult);

// Destroys the controller; no stop message goes to the peer.
int VXAL_IPC_close(CVXAL_FullDuplexController* pController);
