#include "devicelink/local/qt_oem_qven_device_ipc.h"

#include "devicelink/local/CDeliveryGate.h"
#include "devicelink/local/CMergingSetQueue.h"
#include "devicelink/local/engine_oem_qven_device_ipc.h"
#include "json/JsonMembers.h"
#include "json/JsonStrings.h"
#include "json/TraceLog.h"

#include <QMetaObject>

#include <mutex>

namespace oem_ui_process {

namespace {

// Deliveries that may wait for the main thread before the worker answers the
// next message: enough to keep the main thread busy, a few documents' worth
// of memory.
constexpr std::size_t kPendingDeliveries = 32;
// Well inside the device engine's own time-out for an answer (10 s).
constexpr std::chrono::milliseconds kDeliveryPatience{2000};
// Plain sets of distinct paths that may wait to be merged; as many as the
// deliveries that may wait, so that a full queue is one gate's worth.
constexpr std::size_t kWaitingSets = kPendingDeliveries;

} // namespace

// Turns the local channel's callbacks into the owner's signals. Document
// handles are passed on as they come; nothing is copied.
class qt_oem_qven_device_ipc::Impl : public engine_oem_qven_device_ipc {
public:
    explicit Impl(qt_oem_qven_device_ipc* pOwner)
        : m_pOwner(pOwner)
        , m_Gate(kPendingDeliveries, kDeliveryPatience)
        , m_ptrSets(std::make_shared<WaitingSets>())
    {
        m_ptrSets->pImpl = this;
    }

    ~Impl() override
    {
        // Before this class's overrides are gone, not in a base destructor.
        Close();
        std::lock_guard<std::recursive_mutex> lock(m_ptrSets->lock);
        m_ptrSets->pImpl = nullptr;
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
        // While deliveries wait, a device's plain value set waits too, where
        // a later set of its path can replace it; it then goes out with the
        // next delivery or once the main thread has got this far.
        if (!IsAnsweringEngine()) {
            // The application's own change comes after the device's that
            // wait, as it would have without them waiting.
            std::lock_guard<std::recursive_mutex> lock(m_ptrSets->lock);
            EmitWaitingSets();
            emit m_pOwner->signalEngine_Configure(ptrjsConfig);
            return;
        }
        if (ptrjsConfig && HoldSet(ptrjsConfig))
            return;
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
    // From the worker the waiting sets go out first, so that whatever comes
    // after them is handled after them; the sets' lock keeps the emissions
    // of the worker and of the main thread in one order.
    template <typename EmitFn>
    void Deliver(const EmitFn& emitFn)
    {
        if (!IsAnsweringEngine()) {
            emitFn();
            return;
        }
        m_Gate.Enter();
        std::lock_guard<std::recursive_mutex> lock(m_ptrSets->lock);
        EmitWaitingSets();
        emitFn();
        m_Gate.Queued(m_pOwner);
    }

    // Worker: keeps a plain set back while deliveries wait; false when it is
    // to be delivered now (nothing waits, it is no plain set, or the queue
    // is full).
    bool HoldSet(const SharedConstJsonDocument& ptrjsConfig)
    {
        WaitingSets& sets = *m_ptrSets;
        std::lock_guard<std::recursive_mutex> lock(sets.lock);
        if (sets.queue.Empty() && m_Gate.Pending() == 0)
            return false;
        if (!sets.queue.Offer(ptrjsConfig))
            return false;
        if (!sets.bEmitQueued) {
            // Behind everything delivered so far: it runs once the main
            // thread has caught up, and by then later sets have merged.
            sets.bEmitQueued = true;
            QMetaObject::invokeMethod(
                m_pOwner,
                [ptrSets = m_ptrSets] {
                    std::lock_guard<std::recursive_mutex> guard(ptrSets->lock);
                    ptrSets->bEmitQueued = false;
                    if (ptrSets->pImpl)
                        ptrSets->pImpl->EmitWaitingSets();
                },
                Qt::QueuedConnection);
        }
        return true;
    }

    // Under the sets' lock. Counted by the gate like any delivery, so that
    // the worker waits while they are being handled.
    void EmitWaitingSets()
    {
        WaitingSets& sets = *m_ptrSets;
        if (sets.queue.Empty())
            return;
        for (const SharedConstJsonDocument& ptrjsConfig : sets.queue.TakeAll()) {
            emit m_pOwner->signalEngine_Configure(ptrjsConfig);
            m_Gate.Queued(m_pOwner);
        }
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

    struct WaitingSets {
        // Recursive: a receiver connected directly may deliver again.
        std::recursive_mutex lock;
        CMergingSetQueue queue{kWaitingSets};
        // The main thread has been asked to emit them.
        bool bEmitQueued = false;
        // Null once the Impl is gone.
        Impl* pImpl = nullptr;
    };

    qt_oem_qven_device_ipc* const m_pOwner;
    CDeliveryGate m_Gate;
    // Shared with the queued emission, which may outlive the Impl.
    std::shared_ptr<WaitingSets> m_ptrSets;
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
