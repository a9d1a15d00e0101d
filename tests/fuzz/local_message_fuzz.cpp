// The engine process's messages on the local channel: the payload bytes and
// their size are the peer's, and the device IPC decodes them (file
// references, text fields, storage names) before anything else sees them.
//
// The channel itself is left out: this file defines the three VXAL_IPC
// functions, and an object's own definitions keep the linker from taking the
// library's (an archive member is pulled only for symbols still missing). The
// device IPC's Init hands its receiver to VXAL_IPC_init here, and each input
// is delivered to that receiver on this thread, in a buffer of exactly the
// payload's size so that any read past it shows.
//
// Input: byte 0 the message id (modulo 16, so unknown ids come too); byte 1,
// when odd, makes the harness write the exchange file's own path into the
// message's file reference, which a fuzzer could not guess; the rest is the
// payload, at most a block's 2048 bytes as on the channel.

#include "FuzzTempDir.h"

#include "devicelink/local/CVXAL_MessageBlock.h"
#include "devicelink/local/EngineToUiMessage.h"
#include "devicelink/local/VXAL_IPC.h"
#include "devicelink/local/engine_oem_qven_device_ipc_callback.h"
#include "devicelink/local/oem_qven_device_ipc.h"
#include "devicelink/local/oem_qven_exchange_file.h"
#include "devicelink/local/oem_qven_payload.h"
#include "json/JsonAssert.h"
#include "json/JsonParse.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>


namespace {

using namespace oem_ui_process;
namespace payload = oem_qven_payload;

VXAL_IPC_Callback g_receive = nullptr;
void* g_receiver = nullptr;

// Answers every request; the query and I/O answers are written back into the
// exchange file that the message names.
class Engine : public engine_oem_qven_device_ipc_callback {
public:
    bool is_present() override { return true; }
    void configure(const SharedConstJsonDocument&) override {}
    void send_command(const std::string&) override {}
    bool send_query(const std::string&, const SharedJsonDocument& answer) override
    {
        return static_cast<bool>(JsonParse(*answer, R"({"answer":[1,"two",3.5]})"));
    }
    // Longer than the reply's text field, which must cut it.
    void get_storage_dir(std::string& folder) override { folder.assign(300, 'd'); }
    void load(const std::string&) override {}
    void save(const std::string&) override {}
    void recall(const std::string&, const std::string&) override {}
    void store(const std::string&, const std::string&) override {}
    void delete_storage(const std::string&) override {}
    void reset_to_factory() override {}
    bool get_ios(const SharedJsonDocument& answer) override
    {
        return static_cast<bool>(JsonParse(*answer, R"({"inputs":2,"outputs":2})"));
    }
};

class DeviceIpc : public oem_qven_device_ipc {
public:
    using oem_qven_device_ipc::oem_qven_device_ipc;
    void publish(const std::string&, const SharedConstJsonDocument&) override {}
};

Engine g_engine;
std::unique_ptr<DeviceIpc> g_ipc;
// What every input finds in the exchange file; earlier inputs' answers are
// overwritten so that runs do not depend on each other.
JsonDocument g_document;

// Where each message that names a file keeps its reference.
long ReferenceOffset(uint32_t msgId)
{
    switch (msgId) {
    case EngineToUi_Publish:
        return payload::kChannelNameSize;
    case EngineToUi_Configure:
    case EngineToUi_GetIOs:
        return 0;
    case EngineToUi_SendQuery:
        return payload::kQuerySize;
    default:
        return -1;
    }
}

} // namespace

int VXAL_IPC_init(bool, int, VXAL_IPC_Callback pCallback, void* pUserData, CVXAL_FullDuplexController** ppController,
                  VXAL_IPC_StopCallback)
{
    g_receive = pCallback;
    g_receiver = pUserData;
    // Never initialised: it only holds the time-out the device IPC sets.
    *ppController = new CVXAL_FullDuplexController(false, true, oem_qven_device_ipc::kChannel, 0);
    return CVXAL_FullDuplexController::kOk;
}

int VXAL_IPC_SendIOCTL(CVXAL_FullDuplexController*, uint32_t, const void*, uint32_t, void*, uint32_t*, int32_t*)
{
    return CVXAL_FullDuplexController::kNoChannel;
}

int VXAL_IPC_close(CVXAL_FullDuplexController* pController)
{
    delete pController;
    return CVXAL_FullDuplexController::kOk;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    JsonSetAssertFatal(true);
    FuzzTempDir();
    g_ipc = std::make_unique<DeviceIpc>(&g_engine);
    if (!g_ipc->Init() || !g_receive || !JsonParse(g_document, R"([{"path":"$.a","value":1}])"))
        std::abort();
    std::atexit([] { g_ipc.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const uint32_t msgId = data[0] % 16;
    const bool nameExchangeFile = data[1] & 1;
    const std::size_t payloadSize = std::min<std::size_t>(size - 2, CVXAL_MessageBlock::kMaxPayload);
    // new[] of 0 bytes still gives a pointer, as the channel's block does.
    const std::unique_ptr<uint8_t[]> message(new uint8_t[payloadSize]);
    std::memcpy(message.get(), data + 2, payloadSize);

    const std::string& exchange = g_ipc->GetExchangeFilePath();
    const long offset = ReferenceOffset(msgId);
    if (nameExchangeFile && offset >= 0 &&
        payloadSize >= static_cast<std::size_t>(offset) + payload::kFileReferenceSize) {
        uint8_t* reference = message.get() + offset;
        payload::PutFileReference(reference, exchange, payload::GetUint32(reference + payload::kPathSize));
    }
    oem_qven_exchange_file::write_json_to_file(exchange, g_document, 1);

    uint8_t reply[CVXAL_MessageBlock::kMaxPayload];
    uint32_t replySize = sizeof reply;
    g_receive(g_receiver, msgId, message.get(), static_cast<uint32_t>(payloadSize), reply, &replySize);
    if (replySize > sizeof reply)
        std::abort();
    return 0;
}
