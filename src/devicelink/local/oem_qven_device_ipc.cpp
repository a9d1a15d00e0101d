#include "devicelink/local/oem_qven_device_ipc.h"

#include "devicelink/StorageName.h"
#include "devicelink/local/EOEMUIP_MessageId.h"
#include "devicelink/local/EngineToUiMessage.h"
#include "devicelink/local/VXAL_IPC.h"
#include "devicelink/local/engine_oem_qven_device_ipc_callback.h"
#include "devicelink/local/oem_qven_exchange_file.h"
#include "devicelink/local/oem_qven_payload.h"
#include "json/ChangeDocument.h"
#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/JsonStrings.h"
#include "json/TraceLog.h"

#include <mutex>
#include <string_view>

namespace oem_ui_process {

namespace payload = oem_qven_payload;

namespace {

constexpr int32_t kDone = 0;
constexpr int32_t kFailed = -1;
constexpr int32_t kUnreadable = -3;

// The "path" of a change, or false when the change has no text path.
bool ChangePath(const JsonValue& change, std::string_view& path)
{
    if (!change.IsObject())
        return false;
    const JsonMember* member = JsonLocateMember(change, "path");
    if (!member || !member->value.IsString())
        return false;
    path = JsonReadString(member->value);
    return true;
}

// Set while the worker answers a message of the engine process: closing the
// channel from there would have to join the very thread that asks.
thread_local bool t_bInReceiver = false;

class CReceiverScope {
public:
    CReceiverScope() { t_bInReceiver = true; }
    ~CReceiverScope() { t_bInReceiver = false; }
    CReceiverScope(const CReceiverScope&) = delete;
    CReceiverScope& operator=(const CReceiverScope&) = delete;
};

} // namespace

class oem_qven_device_ipc::Impl {
public:
    Impl(oem_qven_device_ipc* pOwner, engine_oem_qven_device_ipc_callback* pEngineCallback)
        : m_pOwner(pOwner)
        , m_pEngineCallback(pEngineCallback)
    {
    }
    ~Impl() { Close(); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    bool Init();
    void Close();
    void SetTimeout(uint32_t timeoutMs);

    void Ready();
    bool GetConfig(const SharedJsonDocument& ptrjsAnswer);
    bool SetConfig(const SharedConstJsonDocument& ptrjsConfig);
    bool SendCommand(const std::string& strCommand);
    bool Query(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer);
    void EnginePublish(const std::string& strChannel, const SharedConstJsonDocument& ptrjsDocument);
    void EngineIOChanged();
    void EngineLoaded();

    const std::string m_strEngineRootPath = "$._oem_ui_process_engine";

    const std::string& ExchangePath() const { return m_ExchangeFile.Path(); }

private:
    static void PeerStopped(void* pUserData);
    static int32_t Receive(void* pUserData, uint32_t msgId, const uint8_t* pPayload, uint32_t size,
                           uint8_t* pReply, uint32_t* pReplySize);
    int32_t Handle(uint32_t msgId, const uint8_t* pPayload, uint32_t size, uint8_t* pReply, uint32_t* pReplySize);
    int32_t ReadDocument(const uint8_t* pPayload, uint32_t size, uint32_t offset, SharedJsonDocument& document);
    int32_t WriteAnswer(const uint8_t* pPayload, uint32_t size, uint32_t offset, const JsonValue& answer);
    bool StorageName(const uint8_t* pPayload, uint32_t size, std::string& name);

    // Sends one message; true when the channel delivered it and the engine
    // process answered 0.
    bool Send(uint32_t msgId, const uint8_t* pPayload, uint32_t size);

    std::recursive_mutex m_Lock;
    oem_qven_device_ipc* const m_pOwner;
    engine_oem_qven_device_ipc_callback* const m_pEngineCallback;
    oem_qven_exchange_file m_ExchangeFile;
    uint32_t m_nJsonId = 0;
    uint32_t m_nTimeoutMs = CVXAL_FullDuplexController::kDefaultTimeoutMs;
    CVXAL_FullDuplexController* m_pController = nullptr;
};

bool oem_qven_device_ipc::Impl::Init()
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_pController) {
        TRACE(3, "The engine channel is already open\n");
        return false;
    }
    if (!m_ExchangeFile.Create())
        return false;
    CVXAL_FullDuplexController* pController = nullptr;
    if (VXAL_IPC_init(false, kChannel, &Impl::Receive, this, &pController, &Impl::PeerStopped) != 0) {
        TRACE(3, "VXAL_IPC_init failed\n");
        return false;
    }
    pController->SetTimeout(m_nTimeoutMs);
    m_pController = pController;
    return true;
}

void oem_qven_device_ipc::Impl::Close()
{
    if (t_bInReceiver) {
        TRACE(3, "The engine channel cannot be closed while it answers the engine\n");
        return;
    }
    CVXAL_FullDuplexController* pController;
    {
        // A sender on another thread finishes first; the worker is joined
        // outside the lock, since an answer it is giving may need a sender.
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        pController = m_pController;
        m_pController = nullptr;
    }
    if (pController)
        VXAL_IPC_close(pController);
}

void oem_qven_device_ipc::Impl::SetTimeout(uint32_t timeoutMs)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_nTimeoutMs = timeoutMs;
    if (m_pController)
        m_pController->SetTimeout(timeoutMs);
}

bool oem_qven_device_ipc::Impl::Send(uint32_t msgId, const uint8_t* pPayload, uint32_t size)
{
    int32_t result = kFailed;
    const int rc = VXAL_IPC_SendIOCTL(m_pController, msgId, pPayload, size, nullptr, nullptr, &result);
    return rc == 0 && result == kDone;
}

void oem_qven_device_ipc::Impl::Ready()
{
    // Under the lock like every sender, so that Close cannot take the channel
    // from under it.
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!Send(EOEMUIP_OEM_ready, nullptr, 0))
        TRACE(3, "VXAL_IPC_SendIOCTL(EOEMUIP_OEM_ready) failed\n");
}

bool oem_qven_device_ipc::Impl::GetConfig(const SharedJsonDocument& ptrjsAnswer)
{
    if (!ptrjsAnswer)
        return false;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    const uint32_t jsonId = ++m_nJsonId;
    uint8_t message[payload::kFileReferenceSize];
    payload::PutFileReference(message, ExchangePath(), jsonId);
    if (!Send(EOEMUIP_OEM_get_config, message, sizeof message)) {
        TRACE(3, "VXAL_IPC_SendIOCTL(EOEMUIP_OEM_get_config) failed\n");
        return false;
    }
    return oem_qven_exchange_file::read_json_from_file(ExchangePath(), jsonId, *ptrjsAnswer);
}

bool oem_qven_device_ipc::Impl::SetConfig(const SharedConstJsonDocument& ptrjsConfig)
{
    if (!ptrjsConfig) {
        TRACE(3, "ptrjsConfig is null\n");
        return false;
    }
    std::string_view path;
    if (!ChangePath(*ptrjsConfig, path)) {
        // Neither engine could place it.
        TRACE(3, "A change without a \"path\" text is not sent\n");
        return false;
    }
    if (path.compare(0, m_strEngineRootPath.size(), m_strEngineRootPath) == 0) {
        if (!m_pEngineCallback)
            return false;
        // The engine takes it through a queued connection, after the
        // caller's texts may be gone.
        const SharedConstJsonDocument owned = JsonOwningDocument(ptrjsConfig);
        if (!owned) {
            TRACE(3, "unable to create json document\n");
            return false;
        }
        m_pEngineCallback->configure(owned);
        return true;
    }
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    const uint32_t jsonId = ++m_nJsonId;
    if (!oem_qven_exchange_file::write_json_to_file(ExchangePath(), *ptrjsConfig, jsonId)) {
        TRACE(3, "write_json_to_file() failed\n");
        return false;
    }
    uint8_t message[payload::kFileReferenceSize];
    payload::PutFileReference(message, ExchangePath(), jsonId);
    if (!Send(EOEMUIP_OEM_set_config, message, sizeof message)) {
        TRACE(3, "VXAL_IPC_SendIOCTL(EOEMUIP_OEM_set_config) failed\n");
        return false;
    }
    return true;
}

bool oem_qven_device_ipc::Impl::SendCommand(const std::string& strCommand)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    uint8_t message[payload::kCommandSize];
    payload::PutText(message, payload::kCommandSize, strCommand);
    if (!Send(EOEMUIP_OEM_send_command, message, sizeof message)) {
        TRACE(3, "VXAL_IPC_SendIOCTL(EOEMUIP_OEM_send_command) failed\n");
        return false;
    }
    return true;
}

bool oem_qven_device_ipc::Impl::Query(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer)
{
    if (!ptrjsAnswer)
        return false;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    const uint32_t jsonId = ++m_nJsonId;
    uint8_t message[payload::kQueryPayloadSize];
    payload::PutText(message, payload::kQuerySize, strQuery);
    payload::PutFileReference(message + payload::kQuerySize, ExchangePath(), jsonId);
    if (!Send(EOEMUIP_OEM_query, message, sizeof message))
        return false;
    return oem_qven_exchange_file::read_json_from_file(ExchangePath(), jsonId, *ptrjsAnswer);
}

void oem_qven_device_ipc::Impl::EnginePublish(const std::string& strChannel,
                                              const SharedConstJsonDocument& ptrjsDocument)
{
    if (!ptrjsDocument) {
        TRACE(3, "ptrjsDocument is null\n");
        return;
    }
    // The local echo comes first and outside the lock: the application's own
    // receivers learn of their engine's changes without waiting for the
    // engine process. They may take it through queued connections, so it
    // owns its strings.
    if (strChannel == "/ravenna/logs") {
        if (const SharedConstJsonDocument owned = JsonOwningDocument(ptrjsDocument))
            m_pOwner->publish(strChannel, owned);
    } else if (ptrjsDocument->IsArray()) {
        for (const JsonValue& change : ptrjsDocument->GetArray()) {
            std::string_view path;
            if (!ChangePath(change, path) ||
                path.compare(0, m_strEngineRootPath.size(), m_strEngineRootPath) != 0)
                continue;
            SharedJsonDocument echo = NewJsonDocument();
            if (!echo) {
                TRACE(3, "unable to create json document\n");
                continue;
            }
            JsonCopyOwned(*echo, change, echo->GetAllocator());
            m_pOwner->publish(strChannel, echo);
        }
    }

    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    uint8_t message[payload::kPublishPayloadSize];
    payload::PutText(message, payload::kChannelNameSize, strChannel);
    const uint32_t jsonId = ++m_nJsonId;
    payload::PutFileReference(message + payload::kChannelNameSize, ExchangePath(), jsonId);
    if (!oem_qven_exchange_file::write_json_to_file(ExchangePath(), *ptrjsDocument, jsonId)) {
        TRACE(3, "write_json_to_file() failed\n");
        return;
    }
    if (!Send(EOEMUIP_OEM_engine_publish, message, sizeof message))
        TRACE(3, "VXAL_IPC_SendIOCTL(EOEMUIP_OEM_engine_publish) failed\n");
}

void oem_qven_device_ipc::Impl::EngineIOChanged()
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!Send(EOEMUIP_OEM_engine_io_changed, nullptr, 0))
        TRACE(3, "VXAL_IPC_SendIOCTL(EOEMUIP_OEM_engine_io_changed) failed\n");
}

void oem_qven_device_ipc::Impl::EngineLoaded()
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!Send(EOEMUIP_OEM_engine_loaded, nullptr, 0))
        TRACE(3, "VXAL_IPC_SendIOCTL(EOEMUIP_OEM_engine_loaded) failed\n");
}

void oem_qven_device_ipc::Impl::PeerStopped(void* pUserData)
{
    // Outside input like any other message, not our own Close: whoever
    // runs the link must learn that it has gone deaf.
    TRACE(3, "The device engine process has stopped the engine channel\n");
    static_cast<Impl*>(pUserData)->m_pOwner->channel_stopped();
}

int32_t oem_qven_device_ipc::Impl::Receive(void* pUserData, uint32_t msgId, const uint8_t* pPayload, uint32_t size,
                                           uint8_t* pReply, uint32_t* pReplySize)
{
    CReceiverScope scope;
    return static_cast<Impl*>(pUserData)->Handle(msgId, pPayload, size, pReply, pReplySize);
}

int32_t oem_qven_device_ipc::Impl::ReadDocument(const uint8_t* pPayload, uint32_t size, uint32_t offset,
                                                SharedJsonDocument& document)
{
    payload::FileReference reference;
    if (!payload::GetFileReference(pPayload, size, offset, reference)) {
        TRACE(3, "Payload of %u bytes holds no file reference\n", size);
        return kUnreadable;
    }
    if (!m_ExchangeFile.Contains(reference.path)) {
        TRACE(3, "File %s refused: not in %s\n", reference.path.c_str(), m_ExchangeFile.Directory().c_str());
        return kUnreadable;
    }
    document = NewJsonDocument();
    if (!document) {
        TRACE(3, "unable to create json document\n");
        return kUnreadable;
    }
    if (!oem_qven_exchange_file::read_json_from_file(reference.path, reference.jsonId, *document))
        return kUnreadable;
    return kDone;
}

int32_t oem_qven_device_ipc::Impl::WriteAnswer(const uint8_t* pPayload, uint32_t size, uint32_t offset,
                                               const JsonValue& answer)
{
    payload::FileReference reference;
    if (!payload::GetFileReference(pPayload, size, offset, reference)) {
        TRACE(3, "Payload of %u bytes holds no file reference\n", size);
        return kFailed;
    }
    if (!m_ExchangeFile.Contains(reference.path)) {
        TRACE(3, "File %s refused: not in %s\n", reference.path.c_str(), m_ExchangeFile.Directory().c_str());
        return kFailed;
    }
    return oem_qven_exchange_file::write_json_to_file(reference.path, answer, reference.jsonId) ? kDone : kFailed;
}

bool oem_qven_device_ipc::Impl::StorageName(const uint8_t* pPayload, uint32_t size, std::string& name)
{
    if (!payload::GetText(pPayload, size, 0, payload::kStorageNameSize, name) || !IsValidStorageName(name)) {
        TRACE(3, "Storage name refused\n");
        return false;
    }
    return true;
}

int32_t oem_qven_device_ipc::Impl::Handle(uint32_t msgId, const uint8_t* pPayload, uint32_t size, uint8_t* pReply,
                                          uint32_t* pReplySize)
{
    const uint32_t replyRoom = *pReplySize;
    *pReplySize = 0;

    switch (msgId) {
    case EngineToUi_Publish: {
        std::string channel;
        if (!payload::GetText(pPayload, size, 0, payload::kChannelNameSize, channel))
            return kUnreadable;
        SharedJsonDocument document;
        const int32_t rc = ReadDocument(pPayload, size, payload::kChannelNameSize, document);
        if (rc != kDone)
            return rc;
        m_pOwner->publish(channel, document);
        return kDone;
    }
    case EngineToUi_Shutdown:
        return m_pOwner->shutdown() ? kDone : kFailed;
    default:
        break;
    }

    if (msgId < EngineToUi_Publish || msgId > EngineToUi_Store) {
        TRACE(3, "Unknown message(%u)\n", msgId);
        return kUnreadable;
    }
    if (!m_pEngineCallback)
        return kFailed;
    engine_oem_qven_device_ipc_callback& engine = *m_pEngineCallback;

    switch (msgId) {
    case EngineToUi_Configure: {
        SharedJsonDocument document;
        const int32_t rc = ReadDocument(pPayload, size, 0, document);
        if (rc != kDone)
            return rc;
        engine.configure(document);
        return kDone;
    }
    case EngineToUi_SendCommand: {
        std::string command;
        if (!payload::GetText(pPayload, size, 0, payload::kCommandSize, command))
            return kUnreadable;
        engine.send_command(command);
        return kDone;
    }
    case EngineToUi_SendQuery: {
        std::string query;
        if (!payload::GetText(pPayload, size, 0, payload::kQuerySize, query))
            return kUnreadable;
        SharedJsonDocument answer = NewJsonDocument();
        if (!answer)
            return kFailed;
        if (!engine.send_query(query, answer))
            return kFailed;
        return WriteAnswer(pPayload, size, payload::kQuerySize, *answer);
    }
    case EngineToUi_GetStorageDir: {
        std::string folder;
        engine.get_storage_dir(folder);
        if (replyRoom < payload::kStorageDirSize)
            return kFailed;
        payload::PutText(pReply, payload::kStorageDirSize, folder);
        *pReplySize = payload::kStorageDirSize;
        return kDone;
    }
    case EngineToUi_Load:
    case EngineToUi_Save:
    case EngineToUi_Delete: {
        std::string name;
        if (!StorageName(pPayload, size, name))
            return kFailed;
        if (msgId == EngineToUi_Load)
            engine.load(name);
        else if (msgId == EngineToUi_Save)
            engine.save(name);
        else
            engine.delete_storage(name);
        return kDone;
    }
    case EngineToUi_IsPresent:
        return engine.is_present() ? kDone : kFailed;
    case EngineToUi_GetIOs: {
        SharedJsonDocument answer = NewJsonDocument();
        if (!answer)
            return kFailed;
        if (!engine.get_ios(answer))
            return kFailed;
        return WriteAnswer(pPayload, size, 0, *answer);
    }
    case EngineToUi_ResetToFactory:
        engine.reset_to_factory();
        return kDone;
    case EngineToUi_Recall:
    case EngineToUi_Store: {
        std::string name;
        if (!StorageName(pPayload, size, name))
            return kFailed;
        std::string path;
        if (!payload::GetText(pPayload, size, payload::kStorageNameSize, size, path))
            return kUnreadable;
        if (msgId == EngineToUi_Recall)
            engine.recall(name, path);
        else
            engine.store(name, path);
        return kDone;
    }
    default:
        TRACE(3, "Unknown message(%u)\n", msgId);
        return kUnreadable;
    }
}

oem_qven_device_ipc::oem_qven_device_ipc(engine_oem_qven_device_ipc_callback* pEngineCallback)
    : m_ptrImpl(std::make_shared<Impl>(this, pEngineCallback))
{
}

bool oem_qven_device_ipc::IsAnsweringEngine()
{
    return t_bInReceiver;
}

oem_qven_device_ipc::~oem_qven_device_ipc()
{
    m_ptrImpl->Close();
}

bool oem_qven_device_ipc::Init()
{
    return m_ptrImpl->Init();
}

void oem_qven_device_ipc::Close()
{
    m_ptrImpl->Close();
}

void oem_qven_device_ipc::SetTimeout(uint32_t timeoutMs)
{
    m_ptrImpl->SetTimeout(timeoutMs);
}

const std::string& oem_qven_device_ipc::GetEngineRootPath() const
{
    return m_ptrImpl->m_strEngineRootPath;
}

const std::string& oem_qven_device_ipc::GetExchangeFilePath() const
{
    return m_ptrImpl->ExchangePath();
}

void oem_qven_device_ipc::Ready()
{
    m_ptrImpl->Ready();
}

bool oem_qven_device_ipc::GetConfig(const SharedJsonDocument& ptrjsAnswer)
{
    return m_ptrImpl->GetConfig(ptrjsAnswer);
}

bool oem_qven_device_ipc::SetConfig(const SharedConstJsonDocument& ptrjsConfig)
{
    return m_ptrImpl->SetConfig(ptrjsConfig);
}

bool oem_qven_device_ipc::SendCommand(const std::string& strCommand)
{
    return m_ptrImpl->SendCommand(strCommand);
}

bool oem_qven_device_ipc::Query(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer)
{
    return m_ptrImpl->Query(strQuery, ptrjsAnswer);
}

void oem_qven_device_ipc::EnginePublish(const std::string& strChannel, const SharedConstJsonDocument& ptrjsDocument)
{
    m_ptrImpl->EnginePublish(strChannel, ptrjsDocument);
}

void oem_qven_device_ipc::EngineIOChanged()
{
    m_ptrImpl->EngineIOChanged();
}

void oem_qven_device_ipc::EngineLoaded()
{
    m_ptrImpl->EngineLoaded();
}

} // namespace oem_ui_process
