#include "devicelink/remote/CRavennaDeviceClient.h"

#include "devicelink/JsonRemoveMember.h"
#include "devicelink/remote/CRavennaDeviceCache.h"
#include "devicelink/remote/RepeatableChange.h"
#include "devicelink/remote/io_service_helper.h"
#include "devicelink/remote/proxy_request_handler.h"
#include "devicelink/remote/ravenna_client.h"
#include "devicelink/remote/ravenna_listener.h"
#include "devicelink/remote/ravenna_listener_handler.h"
#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/JsonStrings.h"
#include "json/JsonWriter.h"
#include "json/TraceLog.h"

#include <boost/system/system_error.hpp>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

constexpr int kIoThreads = 3;
constexpr const char* kSettingsChannel = "/service/ravenna/settings";

} // namespace

class CRavennaDeviceClient::Impl : public ravenna::listener_handler, public std::enable_shared_from_this<Impl> {
public:
    Impl(const std::string& strAddress, const std::string& strPort, CRavennaDeviceClient* pOwner)
        : m_strAddress(strAddress),
          m_strPort(strPort),
          m_pOwner(pOwner),
          m_ptrIoServiceHelper(std::make_shared<io_service_helper>(kIoThreads, "")),
          m_ptrCache(std::make_shared<CRavennaDeviceCache>())
    {
    }

    ~Impl() override { Stop(); }

    void SetTimeouts(const Timeouts& timeouts) { m_timeouts = timeouts; }

    bool Start(const std::vector<std::string>& extraChannels);
    void Stop();
    bool Publish(const std::string& strChannel, const JsonValue& data);
    bool SendCommand(const std::string& strCommand);
    bool Query(const std::string& strQuery, JsonDocument& answer);
    void GetConfig(SharedJsonDocument& ptrjsConfig);

    void on_message(const std::string& channel, const SharedConstJsonDocument& document) override;
    void on_error(std::int32_t code, const std::string& text) override;

private:
    // Publishes on the command client; false without a client.
    bool PublishOnCommandClient(const std::string& strChannel, const JsonValue& data, JsonDocument& reply,
                                bool bIdempotent);
    void StartFailed();

    const std::string m_strAddress;
    const std::string m_strPort;
    CRavennaDeviceClient* const m_pOwner;
    // Shared with the listener, whose thread may end after this object when
    // it was stopped from one of its own handlers.
    const std::shared_ptr<io_service_helper> m_ptrIoServiceHelper;
    std::shared_ptr<ravenna::client> m_ptrCommandClient;
    std::shared_ptr<ravenna::client> m_ptrLongPollClient;
    std::shared_ptr<ravenna::listener> m_ptrListener;
    const std::shared_ptr<CRavennaDeviceCache> m_ptrCache;
    std::atomic<bool> m_bTreeComplete{false};

    Timeouts m_timeouts;
    // Guards the three handles above: Stop may come from the listener thread.
    std::mutex m_handlesLock;
    // One operation at a time on the command client, whichever thread asks.
    std::recursive_mutex m_operationLock;
};

bool CRavennaDeviceClient::Impl::Start(const std::vector<std::string>& extraChannels)
{
    {
        std::lock_guard<std::mutex> guard(m_handlesLock);
        if (m_ptrCommandClient) {
            TRACE(3, "CRavennaDeviceClient::Start: already started\n");
            return false;
        }
    }
    std::shared_ptr<ravenna::client> command;
    std::shared_ptr<ravenna::client> longPoll;
    try {
        command = std::make_shared<ravenna::client>(m_strAddress, m_strPort, std::make_shared<proxy_request_handler>(),
                                                    *m_ptrIoServiceHelper, m_timeouts.connectMs,
                                                    m_timeouts.commandRequestMs, 0, false,
                                                    std::vector<std::string>());
        longPoll = std::make_shared<ravenna::client>(m_strAddress, m_strPort, std::make_shared<proxy_request_handler>(),
                                                     *m_ptrIoServiceHelper, m_timeouts.connectMs,
                                                     m_timeouts.pollRequestMs, 0, true, extraChannels);
    } catch (const std::exception&) {
        StartFailed();
        return false;
    }

    JsonDocument reply;
    try {
        ravenna::take_whole_state(*longPoll, reply, [this](const JsonValue& messages) {
            return ravenna::deliver_messages(messages, *this);
        });
    } catch (const boost::system::system_error&) {
        // The device went away between the subscriptions and the update: as
        // unreachable as if it had never answered.
        StartFailed();
        return false;
    }
    if (!m_ptrCache->HasDeviceTree())
        TRACE(3, "doesn't contain complete tree: %s\n", JsonToString(reply).c_str());

    // Registered before the first poll, so that its deliveries reach the
    // cache.
    auto listener = std::make_shared<ravenna::listener>(
        longPoll, std::vector<std::shared_ptr<ravenna::listener_handler>>{shared_from_this()}, m_timeouts.backOffMs,
        m_ptrIoServiceHelper);
    {
        std::lock_guard<std::mutex> guard(m_handlesLock);
        m_ptrCommandClient = command;
        m_ptrLongPollClient = longPoll;
        m_ptrListener = listener;
    }
    m_pOwner->sigConnected();
    return true;
}

void CRavennaDeviceClient::Impl::StartFailed()
{
    std::fprintf(stderr, "Cannot establish a connection with %s:%s starting offline\n", m_strAddress.c_str(),
                 m_strPort.c_str());
    std::fflush(stderr);
    m_pOwner->sigConnectionLost();
}

void CRavennaDeviceClient::Impl::Stop()
{
    std::shared_ptr<ravenna::listener> listener;
    std::shared_ptr<ravenna::client> command;
    std::shared_ptr<ravenna::client> longPoll;
    {
        std::lock_guard<std::mutex> guard(m_handlesLock);
        listener.swap(m_ptrListener);
        command.swap(m_ptrCommandClient);
        longPoll.swap(m_ptrLongPollClient);
    }
    // The listener's release ends its thread (or, on that thread, lets it end)
    // and drops its registration of this object.
    listener.reset();
    // Each client is disconnected on its own: a device that is gone fails the
    // first disconnect, and the second client must still be released.
    for (std::shared_ptr<ravenna::client>* client : {&command, &longPoll}) {
        if (!*client)
            continue;
        try {
            (*client)->disconnect();
        } catch (...) {
            std::fprintf(stderr, "CRavennaDeviceClient::Impl::Stop: exception! \n");
            std::fflush(stderr);
        }
        client->reset();
    }
}

bool CRavennaDeviceClient::Impl::PublishOnCommandClient(const std::string& strChannel, const JsonValue& data,
                                                        JsonDocument& reply, bool bIdempotent)
{
    std::lock_guard<std::recursive_mutex> operation(m_operationLock);
    std::shared_ptr<ravenna::client> command;
    {
        std::lock_guard<std::mutex> guard(m_handlesLock);
        command = m_ptrCommandClient;
    }
    if (!command)
        return false;
    ravenna::publish_outcome outcome = ravenna::publish_outcome::no_answer;
    try {
        if (command->publish(strChannel, data, reply, &outcome, bIdempotent))
            return true;
    } catch (const boost::system::system_error& e) {
        // No new connection could carry the message, even on a second try:
        // the device must be sought again, or the message is lost unseen.
        TRACE(2, "publish on %s: %s\n", strChannel.c_str(), e.what());
        m_pOwner->sigConnectionLost();
        return false;
    } catch (const std::exception& e) {
        TRACE(2, "publish on %s: %s\n", strChannel.c_str(), e.what());
        return false;
    }
    // A refusal is the device's answer to this one message and leaves the
    // link as good as it was; only silence, or a device that keeps asking for
    // a new session, means that the link is gone. A message both taken and
    // refused leaves the device's state unknown: it must be taken afresh,
    // as after a loss.
    if (outcome == ravenna::publish_outcome::no_answer || outcome == ravenna::publish_outcome::advice_exhausted ||
        outcome == ravenna::publish_outcome::unknown_fate)
        m_pOwner->sigConnectionLost();
    return false;
}

bool CRavennaDeviceClient::Impl::Publish(const std::string& strChannel, const JsonValue& data)
{
    JsonDocument reply;
    return PublishOnCommandClient(strChannel, data, reply, strChannel == kSettingsChannel && IsRepeatableChange(data));
}

bool CRavennaDeviceClient::Impl::SendCommand(const std::string& strCommand)
{
    JsonDocument data;
    data.SetObject();
    JsonAddStringMember(data, "command", strCommand, data.GetAllocator());
    JsonDocument reply;
    if (!PublishOnCommandClient("/service/ravenna/commands", data, reply, false))
        return false;
    ravenna::deliver_messages(reply, *this);
    return true;
}

bool CRavennaDeviceClient::Impl::Query(const std::string& strQuery, JsonDocument& answer)
{
    JsonDocument data;
    data.SetObject();
    JsonAddStringMember(data, "query", strQuery, data.GetAllocator());
    JsonDocument reply;
    if (!PublishOnCommandClient("/service/ravenna/query", data, reply, true))
        return false;
    ravenna::deliver_messages(reply, *this);
    if (!reply.IsArray())
        return false;
    bool result = false;
    for (auto message = reply.Begin(); message != reply.End(); ++message) {
        if (!message->IsObject() || ravenna::is_connect_acknowledgement(*message))
            continue;
        const JsonMember* channel = JsonLocateMember(*message, "channel");
        if (!channel)
            continue;
        if (const JsonMember* successful = JsonLocateMember(*message, "successful")) {
            if (JsonReadString(channel->value) == "/service/ravenna/query")
                result = JsonToBool(successful->value);
            continue;
        }
        const JsonMember* answerData = JsonLocateMember(*message, "data");
        if (answerData && JsonReadString(channel->value) == "/ravenna/query")
            JsonCopyFrom(answer, answerData->value, answer.GetAllocator());
    }
    return result;
}

void CRavennaDeviceClient::Impl::GetConfig(SharedJsonDocument& ptrjsConfig)
{
    SharedJsonDocument copy = m_ptrCache->CopyDeviceTree();
    if (!copy)
        return;
    SharedJsonDocument engine = m_ptrCache->CopyEngineTree();
    if (engine && copy->IsObject()) {
        // The engine tree is kept apart from the device tree: one member of
        // that name, and the last.
        JsonRemoveMember(*copy, "_oem_ui_process_engine");
        JsonValue value;
        JsonCopyFrom(value, *engine, copy->GetAllocator());
        copy->AddMember(rapidjson::StringRef("_oem_ui_process_engine"), value, copy->GetAllocator());
    }
    ptrjsConfig = copy;
}

void CRavennaDeviceClient::Impl::on_message(const std::string& channel, const SharedConstJsonDocument& document)
{
    m_ptrCache->Update(channel, document);
    if (!m_bTreeComplete && m_ptrCache->HasEngineTree() && !m_bTreeComplete.exchange(true))
        m_pOwner->sigTreeComplete();
    if (!document || !document->IsObject())
        return;
    if (channel == "/ravenna/settings")
        m_pOwner->sigSettings(document);
    else if (channel == "/ravenna/query")
        m_pOwner->sigQuery(document);
    else if (channel == "/ravenna/status")
        m_pOwner->sigStatus(document);
    else if (channel == "/ravenna/meter")
        m_pOwner->sigMeter(document);
    else if (channel == "/ravenna/monitoring_meters")
        m_pOwner->sigMonitoringMeters(document);
    else if (channel == "/ravenna/logs")
        m_pOwner->sigLogs(document);
}

void CRavennaDeviceClient::Impl::on_error(std::int32_t code, const std::string& text)
{
    std::fprintf(stderr, "error: %d = %s\n", static_cast<int>(code), text.c_str());
    std::fflush(stderr);
    if (ravenna::is_connection_loss(code))
        m_pOwner->sigConnectionLost();
}

CRavennaDeviceClient::CRavennaDeviceClient(const std::string& strAddress, const std::string& strPort)
    : m_ptrImpl(std::make_shared<Impl>(strAddress, strPort, this))
{
}

CRavennaDeviceClient::~CRavennaDeviceClient()
{
    // Before the signals go: the listener may still be firing them.
    m_ptrImpl->Stop();
}

void CRavennaDeviceClient::SetTimeouts(const Timeouts& timeouts)
{
    m_ptrImpl->SetTimeouts(timeouts);
}

bool CRavennaDeviceClient::Start(const std::vector<std::string>& extraChannels)
{
    return m_ptrImpl->Start(extraChannels);
}

void CRavennaDeviceClient::Stop()
{
    m_ptrImpl->Stop();
}

bool CRavennaDeviceClient::Set(const JsonValue& change)
{
    return m_ptrImpl->Publish(kSettingsChannel, change);
}

bool CRavennaDeviceClient::Publish(const std::string& strChannel, const JsonValue& data)
{
    return m_ptrImpl->Publish(strChannel, data);
}

bool CRavennaDeviceClient::SendCommand(const std::string& strCommand)
{
    return m_ptrImpl->SendCommand(strCommand);
}

bool CRavennaDeviceClient::Query(const std::string& strQuery, JsonDocument& answer)
{
    return m_ptrImpl->Query(strQuery, answer);
}

void CRavennaDeviceClient::GetConfig(SharedJsonDocument& ptrjsConfig)
{
    m_ptrImpl->GetConfig(ptrjsConfig);
}
