#include "devicelink/remote/qt_oem_qven_device_ipc_remote.h"

#include "devicelink/remote/QImpl.h"
#include "devicelink/remote/ReconnectDelay.h"
#include "devicelink/remote/impl_browser_listener.h"
#include "devicelink/remote/zeroconf_dns_sd_client.h"
#include "json/JsonMembers.h"
#include "json/JsonStrings.h"
#include "json/TraceLog.h"

#include <QPointer>
#include <QTimer>

#include <boost/signals2/connection.hpp>

#include <atomic>
#include <mutex>
#include <vector>

namespace oem_ui_process {

class qt_oem_qven_device_ipc_remote::Impl : public std::enable_shared_from_this<Impl>, public QImpl {
public:
    Impl(qt_oem_qven_device_ipc_remote* pOwner, std::string strDeviceName, int iOption,
         std::shared_ptr<zeroconf::client> ptrZeroconf)
        : m_pOwner(pOwner),
          m_strDeviceName(std::move(strDeviceName)),
          m_iOption(iOption),
          m_ptrZeroconf(std::move(ptrZeroconf)),
          m_pRetryTimer(new QTimer(pOwner))
    {
        // A child of the owner, so that tests can find it and drive it.
        m_pRetryTimer->setObjectName(kRetryTimerName);
        m_pRetryTimer->setSingleShot(true);
        QObject::connect(m_pRetryTimer, &QTimer::timeout, this, &QImpl::slotRetry);
    }

    ~Impl() override { Stop(); }

    bool Start();
    void Stop();
    const std::string& EngineRootPath() const { return m_strEngineRootPath; }
    void SetTimeouts(const CRavennaDeviceClient::Timeouts& timeouts) { m_timeouts = timeouts; }
    std::shared_ptr<CRavennaDeviceClient> Client();

    void slotBonjourResolved(const QString& qsIPAddress, const QString& qsPort) override;
    void slotBonjourRemoved() override;
    void slotConnectionLost() override;
    void slotRetry() override;

private:
    bool Browse();
    void DropClient();

    qt_oem_qven_device_ipc_remote* const m_pOwner;
    const std::string m_strEngineRootPath = "$._oem_ui_process_engine.fake";
    const std::string m_strDeviceName;
    [[maybe_unused]] const int m_iOption;
    std::shared_ptr<zeroconf::browser> m_ptrBrowser;
    std::shared_ptr<CRavennaDeviceClient> m_ptrRavennaDeviceClient;

    const std::shared_ptr<zeroconf::client> m_ptrZeroconf;
    CRavennaDeviceClient::Timeouts m_timeouts;
    std::vector<boost::signals2::connection> m_clientConnections;
    // Guards the client handle and its lost flag: operations may come from
    // other threads than the main thread, which replaces the client.
    std::mutex m_clientLock;
    // Set when the current client reports its loss. A loss that a replaced
    // client reported on its way out may still be queued when its successor
    // is in place; it must not drop the successor.
    bool m_bClientLost = false;

    // Main thread only: failed or lost connections since the last one that
    // worked, and the wait before the next browse.
    int m_nFailures = 0;
    const QPointer<QTimer> m_pRetryTimer;
};

bool qt_oem_qven_device_ipc_remote::Impl::Start()
{
    const auto type = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection);
    QObject::connect(this, &QImpl::signalBonjourResolved, this, &QImpl::slotBonjourResolved, type);
    QObject::connect(this, &QImpl::signalBonjourRemoved, this, &QImpl::slotBonjourRemoved, type);
    QObject::connect(this, &QImpl::signalConnectionLost, this, &QImpl::slotConnectionLost, type);
    return Browse();
}

bool qt_oem_qven_device_ipc_remote::Impl::Browse()
{
    const std::shared_ptr<zeroconf::client> zeroconf =
        m_ptrZeroconf ? m_ptrZeroconf : zeroconf::dns_sd_client::create(-1);
    auto listener = std::make_shared<impl_browser_listener>(std::weak_ptr<QImpl>(shared_from_this()), m_strDeviceName);
    // The earlier browse ends when its handle goes.
    m_ptrBrowser = zeroconf->browse(m_strDeviceName, "_http._tcp", "", listener, true);
    if (!m_ptrBrowser) {
        TRACE(3, "unable to browse for the remote device %s\n", m_strDeviceName.c_str());
        return false;
    }
    return true;
}

void qt_oem_qven_device_ipc_remote::Impl::Stop()
{
    if (m_pRetryTimer)
        m_pRetryTimer->stop();
    m_nFailures = 0;
    m_ptrBrowser.reset();
    DropClient();
}

std::shared_ptr<CRavennaDeviceClient> qt_oem_qven_device_ipc_remote::Impl::Client()
{
    std::lock_guard<std::mutex> guard(m_clientLock);
    return m_ptrRavennaDeviceClient;
}

void qt_oem_qven_device_ipc_remote::Impl::DropClient()
{
    std::shared_ptr<CRavennaDeviceClient> client;
    {
        std::lock_guard<std::mutex> guard(m_clientLock);
        client.swap(m_ptrRavennaDeviceClient);
        m_bClientLost = false;
    }
    for (boost::signals2::connection& connection : m_clientConnections)
        connection.disconnect();
    m_clientConnections.clear();
    if (client)
        client->Stop();
}

void qt_oem_qven_device_ipc_remote::Impl::slotBonjourResolved(const QString& qsIPAddress, const QString& qsPort)
{
    auto client = std::make_shared<CRavennaDeviceClient>(qsIPAddress.toStdString(), qsPort.toStdString());
    client->SetTimeouts(m_timeouts);
    // A client already there is replaced without a word to the owner.
    DropClient();
    {
        std::lock_guard<std::mutex> guard(m_clientLock);
        m_ptrRavennaDeviceClient = client;
    }

    qt_oem_qven_device_ipc_remote* owner = m_pOwner;
    using DocumentSignal = void (qt_oem_qven_device_ipc_interface::*)(const SharedConstJsonDocument&);
    const std::pair<boost::signals2::signal<void(const SharedConstJsonDocument&)>*, DocumentSignal> documents[] = {
        {&client->sigSettings, &qt_oem_qven_device_ipc_interface::signalSet},
        {&client->sigQuery, &qt_oem_qven_device_ipc_interface::signalQuery},
        {&client->sigStatus, &qt_oem_qven_device_ipc_interface::signalStatus},
        {&client->sigMeter, &qt_oem_qven_device_ipc_interface::signalMeters},
        {&client->sigMonitoringMeters, &qt_oem_qven_device_ipc_interface::signalMonitoringMeters},
        {&client->sigLogs, &qt_oem_qven_device_ipc_interface::signalLogs},
    };
    for (const auto& entry : documents) {
        const DocumentSignal signal = entry.second;
        m_clientConnections.push_back(entry.first->connect(
            [owner, signal](const SharedConstJsonDocument& document) { emit(owner->*signal)(document); }));
    }
    m_clientConnections.push_back(client->sigTreeComplete.connect([owner] { emit owner->signalConnected(); }));
    // A client that never connected has nothing to lose: its failure is
    // traced once for the whole series of attempts, below.
    auto connected = std::make_shared<std::atomic<bool>>(false);
    m_clientConnections.push_back(client->sigConnected.connect([connected] {
        *connected = true;
        TRACE(6, "Connected\n");
    }));
    m_clientConnections.push_back(client->sigConnectionLost.connect([this, owner, connected, pClient = client.get()] {
        if (*connected)
            TRACE(6, "Connection lost\n");
        {
            std::lock_guard<std::mutex> guard(m_clientLock);
            if (m_ptrRavennaDeviceClient.get() == pClient)
                m_bClientLost = true;
        }
        emit owner->signalDisconnected();
        // Queued: the client is never dropped from inside its own signal.
        emit signalConnectionLost();
    }));

    // A resolution during the wait is as good as the browse it waits for.
    m_pRetryTimer->stop();
    if (!client->Start({"/ravenna/status", "/ravenna/meter", "/ravenna/logs", "/ravenna/monitoring_meters"})) {
        if (m_nFailures == 0)
            TRACE(3, "unable to connect to the remote device!\n");
        return;
    }
    if (m_nFailures > 0)
        TRACE(5, "remote device %s reached again\n", m_strDeviceName.c_str());
    m_nFailures = 0;
}

void qt_oem_qven_device_ipc_remote::Impl::slotBonjourRemoved()
{
    // The record alone going away does not end a working connection; a lost
    // connection does.
}

void qt_oem_qven_device_ipc_remote::Impl::slotConnectionLost()
{
    {
        std::lock_guard<std::mutex> guard(m_clientLock);
        if (!m_bClientLost)
            return;
    }
    DropClient();
    if (++m_nFailures == 1)
        TRACE(4, "remote device %s not reachable: looking for it again, less often each time\n",
              m_strDeviceName.c_str());
    m_pRetryTimer->start(ReconnectDelay(m_nFailures));
}

void qt_oem_qven_device_ipc_remote::Impl::slotRetry()
{
    Browse();
}

qt_oem_qven_device_ipc_remote::qt_oem_qven_device_ipc_remote(const std::string& strDeviceName, int iOption,
                                                             std::shared_ptr<zeroconf::client> ptrZeroconf)
    : m_ptrImpl(std::make_shared<Impl>(this, strDeviceName, iOption, std::move(ptrZeroconf)))
{
}

qt_oem_qven_device_ipc_remote::~qt_oem_qven_device_ipc_remote()
{
    // While this object is whole: the client's threads emit its signals
    // until they have ended.
    m_ptrImpl->Stop();
}

void qt_oem_qven_device_ipc_remote::SetTimeouts(const CRavennaDeviceClient::Timeouts& timeouts)
{
    m_ptrImpl->SetTimeouts(timeouts);
}

bool qt_oem_qven_device_ipc_remote::Start()
{
    return m_ptrImpl->Start();
}

void qt_oem_qven_device_ipc_remote::Stop()
{
    m_ptrImpl->Stop();
}

const std::string& qt_oem_qven_device_ipc_remote::GetEngineRootPath() const
{
    return m_ptrImpl->EngineRootPath();
}

bool qt_oem_qven_device_ipc_remote::GetEngineConfig(const SharedJsonDocument& ptrjsConfig)
{
    return GetConfig(ptrjsConfig, true);
}

void qt_oem_qven_device_ipc_remote::Ready() {}

bool qt_oem_qven_device_ipc_remote::GetConfig(const SharedJsonDocument& ptrjsAnswer, bool bWithEngine)
{
    if (!ptrjsAnswer)
        return false;
    const std::shared_ptr<CRavennaDeviceClient> client = m_ptrImpl->Client();
    // Answering true here would hand the caller its own untouched document
    // as the device's configuration.
    if (!client)
        return false;
    SharedJsonDocument tree;
    client->GetConfig(tree);
    MemoryPoolAllocator& allocator = ptrjsAnswer->GetAllocator();
    ptrjsAnswer->SetObject();
    ptrjsAnswer->AddMember(rapidjson::StringRef("path"), rapidjson::StringRef("$"), allocator);
    JsonValue value;
    if (tree)
        JsonCopyFrom(value, *tree, allocator);
    ptrjsAnswer->AddMember(rapidjson::StringRef("value"), value, allocator);
    if (bWithEngine) {
        const JsonMember* copied = JsonLocateMember(*ptrjsAnswer, "value");
        if (!copied || !copied->value.IsObject() || !JsonLocateMember(copied->value, "_oem_ui_process_engine"))
            TRACE(3, "_oem_ui_process_engine entry missing.\n");
    }
    return true;
}

void qt_oem_qven_device_ipc_remote::Set(const SharedConstJsonDocument& ptrjsChange)
{
    TrySet(ptrjsChange);
}

bool qt_oem_qven_device_ipc_remote::TrySet(const SharedConstJsonDocument& ptrjsChange)
{
    const std::shared_ptr<CRavennaDeviceClient> client = m_ptrImpl->Client();
    if (!client) {
        TRACE(3, "m_ptrRavennaDeviceClient is null\n");
        return false;
    }
    return ptrjsChange && client->Set(*ptrjsChange);
}

void qt_oem_qven_device_ipc_remote::SendCommand(const std::string& strCommand)
{
    TrySendCommand(strCommand);
}

bool qt_oem_qven_device_ipc_remote::TrySendCommand(const std::string& strCommand)
{
    const std::shared_ptr<CRavennaDeviceClient> client = m_ptrImpl->Client();
    if (!client) {
        TRACE(3, "m_ptrRavennaDeviceClient is null\n");
        return false;
    }
    return client->SendCommand(strCommand);
}

bool qt_oem_qven_device_ipc_remote::Query(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer)
{
    const std::shared_ptr<CRavennaDeviceClient> client = m_ptrImpl->Client();
    if (!client) {
        TRACE(3, "m_ptrRavennaDeviceClient is null\n");
        return false;
    }
    return ptrjsAnswer && client->Query(strQuery, *ptrjsAnswer);
}

void qt_oem_qven_device_ipc_remote::Publish(const std::string& strChannel, const SharedConstJsonDocument& ptrjsDocument)
{
    const std::shared_ptr<CRavennaDeviceClient> client = m_ptrImpl->Client();
    if (!client) {
        TRACE(3, "m_ptrRavennaDeviceClient is null\n");
        return;
    }
    if (ptrjsDocument)
        client->Publish(strChannel, *ptrjsDocument);
}

void qt_oem_qven_device_ipc_remote::EngineIOChanged() {}

void qt_oem_qven_device_ipc_remote::EngineLoaded() {}

} // namespace oem_ui_process
