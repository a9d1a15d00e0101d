#include "devicelink/local/qt_oem_qven_device_ipc.h"

#include "devicelink/local/CDeliveryGate.h"
#include "devicelink/local/engine_oem_qven_device_ipc.h"
#include "json/JsonMembers.h"
#include "json/JsonStrings.h"
#include "json/TraceLog.h"

namespace oem_ui_process {

namespace {

// Deliveries that may wait for the main thread before the worker answers the
// next message: enough to keep the main thread busy, a few documents' worth
// of memory.
constexpr std::size_t kPendingDeliveries = 32;
// Well inside the device engine's own time-out for an answer (10 s).
constexpr std::chrono::milliseconds kDeliveryPatience{2000};

} // namespace

// Turns the local channel's callbacks into the owner's signals. Document
// handles are passed on as they come; nothing is copied.
class qt_oem_qven_device_ipc::Impl : public engine_oem_qven_device_ipc {
public:
    explicit Impl(qt_oem_qven_device_ipc* pOwner)
        : m_pOwner(pOwner)
        , m_Gate(kPendingDeliveries, kDeliveryPatience)
    {
    }

    ~Impl() override
    {
        // Before this class's overrides are gone, not in a base destructor.
        Close();
    }

    bool Init() override
    {
        m_Gate.Shut();
        return engine_oem_qven_device_ipc::Init();
    }

    void Close() override
    {
        // The worker may be waiting for a main thread that is the one
        // closing: it must be let go before it is joined.
        m_Gate.Open();
        engine_oem_qven_device_ipc::Close();
    }

    void publish(const std::string& strChannel, const SharedConstJsonDocument& ptrjsDocument) override
    {
        if (!ptrjsDocument)
            return;
        Deliver([&] { Emit(strChannel, ptrjsDocument); });
    }

    bool shutdown() override { return emit m_pOwner->signalShutdown(); }

    void channel_stopped() override { emit m_pOwner->signalChannelStopped(); }

    bool is_present() override { return emit m_pOwner->signalEngine_is_present(); }
    void configure(const SharedConstJsonDocument& ptrjsConfig) override
    {
        Deliver([&] { emit m_pOwner->signalEngine_Configure(ptrjsConfig); });
    }
    void send_command(const std::string& strCommand) override
    {
        Deliver([&] { emit m_pOwner->signalEngine_SendCommand(strCommand); });
    }
    bool send_query(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer) override
    {
        return emit m_pOwner->signalEngine_SendQuery(strQuery, ptrjsAnswer);
    }
    void get_storage_dir(std::string& strStorageDir) override
    {
        emit m_pOwner->signalEngine_GetStorageDir(strStorageDir);
    }
    void load(const std::string& strStorageName) override
    {
        Deliver([&] { emit m_pOwner->signalEngine_Load(strStorageName); });
    }
    void save(const std::string& strStorageName) override
    {
        Deliver([&] { emit m_pOwner->signalEngine_Save(strStorageName); });
    }
    void recall(const std::string& strStorageName, const std::string& strPath) override
    {
        Deliver([&] { emit m_pOwner->signalEngine_Recall(strStorageName, strPath); });
    }
    void store(const std::string& strStorageName, const std::string& strPath) override
    {
        Deliver([&] { emit m_pOwner->signalEngine_Store(strStorageName, strPath); });
    }
    void delete_storage(const std::string& strStorageName) override
    {
        Deliver([&] { emit m_pOwner->signalEngine_Delete(strStorageName); });
    }
    void reset_to_factory() override { emit m_pOwner->signalEngine_ResetToFactory(); }
    bool get_ios(const SharedJsonDocument& ptrjsConfig) override
    {
        return emit m_pOwner->signalEngine_GetIOs(ptrjsConfig);
    }

private:
    // A delivery from the channel's worker waits while the main thread lags
    // (see CDeliveryGate); the local echo and engine-path changes come from
    // the main thread itself and never wait for it.
    template <typename EmitFn>
    void Deliver(const EmitFn& emitFn)
    {
        if (!IsAnsweringEngine()) {
            emitFn();
            return;
        }
        m_Gate.Enter();
        emitFn();
        m_Gate.Queued(m_pOwner);
    }

    void Emit(const std::string& strChannel, const SharedConstJsonDocument& ptrjsDocument)
    {
        if (strChannel == "/ravenna/settings")
            emit m_pOwner->signalSet(ptrjsDocument);
        else if (strChannel == "/ravenna/query")
            emit m_pOwner->signalQuery(ptrjsDocument);
        else if (strChannel == "/ravenna/status")
            emit m_pOwner->signalStatus(ptrjsDocument);
        else if (strChannel == "/ravenna/meter")
            emit m_pOwner->signalMeters(ptrjsDocument);
        else if (strChannel == "/ravenna/monitoring_meters")
            emit m_pOwner->signalMonitoringMeters(ptrjsDocument);
        else if (strChannel == "/ravenna/logs")
            emit m_pOwner->signalLogs(ptrjsDocument);
    }

    qt_oem_qven_device_ipc* const m_pOwner;
    CDeliveryGate m_Gate;
};

qt_oem_qven_device_ipc::qt_oem_qven_device_ipc()
    : m_ptrImpl(std::make_shared<Impl>(this))
{
}

qt_oem_qven_device_ipc::~qt_oem_qven_device_ipc()
{
    // The channel's worker emits on this object: it must stop while the
    // object is still whole.
    m_ptrImpl.reset();
}

bool qt_oem_qven_device_ipc::Start()
{
    return m_ptrImpl->Init();
}

void qt_oem_qven_device_ipc::Stop()
{
    m_ptrImpl->Close();
}

const std::string& qt_oem_qven_device_ipc::GetEngineRootPath() const
{
    return m_ptrImpl->GetEngineRootPath();
}

bool qt_oem_qven_device_ipc::GetEngineConfig(const SharedJsonDocument& ptrjsConfig)
{
    if (!ptrjsConfig)
        return false;
    return emit signalEngine_GetConfig(ptrjsConfig);
}

void qt_oem_qven_device_ipc::Ready()
{
    m_ptrImpl->Ready();
}

bool qt_oem_qven_device_ipc::GetConfig(const SharedJsonDocument& ptrjsAnswer, bool bWithEngine)
{
    if (!m_ptrImpl->GetConfig(ptrjsAnswer)) {
        TRACE(3, "get_config failed\n");
        return false;
    }
    if (!bWithEngine)
        return true;
    SharedJsonDocument ptrjsEngine = NewJsonDocument();
    if (!ptrjsEngine) {
        TRACE(3, "unable to create json document\n");
        return true;
    }
    if (emit signalEngine_GetConfig(ptrjsEngine)) {
        MemoryPoolAllocator& allocator = ptrjsAnswer->GetAllocator();
        JsonValue& value = JsonGetOrAddMember(*ptrjsAnswer, "value", allocator);
        JsonValue& engine = JsonGetOrAddMember(value, "_oem_ui_process_engine", allocator);
        JsonCopyFrom(engine, JsonFindMember(*ptrjsEngine, "value"), allocator, 0);
    }
    return true;
}

void qt_oem_qven_device_ipc::Set(const SharedConstJsonDocument& ptrjsChange)
{
    TrySet(ptrjsChange);
}

void qt_oem_qven_device_ipc::SendCommand(const std::string& strCommand)
{
    TrySendCommand(strCommand);
}

bool qt_oem_qven_device_ipc::TrySet(const SharedConstJsonDocument& ptrjsChange)
{
    return m_ptrImpl->SetConfig(ptrjsChange);
}

bool qt_oem_qven_device_ipc::TrySendCommand(const std::string& strCommand)
{
    return m_ptrImpl->SendCommand(strCommand);
}

bool qt_oem_qven_device_ipc::Query(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer)
{
    return m_ptrImpl->Query(strQuery, ptrjsAnswer);
}

void qt_oem_qven_device_ipc::Publish(const std::string& strChannel, const SharedConstJsonDocument& ptrjsDocument)
{
    m_ptrImpl->EnginePublish(strChannel, ptrjsDocument);
}

void qt_oem_qven_device_ipc::EngineIOChanged()
{
    m_ptrImpl->EngineIOChanged();
}

void qt_oem_qven_device_ipc::EngineLoaded()
{
    m_ptrImpl->EngineLoaded();
}

void qt_oem_qven_device_ipc::SetTimeout(uint32_t timeoutMs)
{
    m_ptrImpl->SetTimeout(timeoutMs);
}

} // namespace oem_ui_process
