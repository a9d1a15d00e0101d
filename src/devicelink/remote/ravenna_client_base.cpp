#include "devicelink/remote/ravenna_client_base.h"

#include "json/JsonMembers.h"
#include "json/JsonParse.h"
#include "json/JsonReads.h"
#include "json/JsonStrings.h"
#include "json/JsonWriter.h"
#include "json/TraceLog.h"

#include <chrono>
#include <cstdio>

namespace ravenna {

namespace {

using rapidjson::StringRef;

// Whether an element of the reply answers the message `id` with that
// "successful".
bool AnswersMessage(const JsonValue& element, const std::string& id, bool successful)
{
    if (!element.IsObject())
        return false;
    const JsonMember* success = JsonLocateMember(element, "successful");
    const JsonMember* replyId = JsonLocateMember(element, "id");
    return success && success->value.IsBool() && success->value.GetBool() == successful && replyId &&
           replyId->value.IsString() && JsonReadString(replyId->value) == id;
}

bool ReplyAnswers(const JsonDocument& reply, const std::string& id, bool successful)
{
    if (!reply.IsArray())
        return false;
    for (auto element = reply.Begin(); element != reply.End(); ++element) {
        if (AnswersMessage(*element, id, successful))
            return true;
    }
    return false;
}

// A reply that also refuses the message acknowledges nothing: the device
// may or may not have carried it out.
bool IsAcknowledgement(const JsonDocument& reply, const std::string& id)
{
    return ReplyAnswers(reply, id, true) && !ReplyAnswers(reply, id, false);
}

bool IsContradiction(const JsonDocument& reply, const std::string& id)
{
    return ReplyAnswers(reply, id, true) && ReplyAnswers(reply, id, false);
}

// A device that answers with an error status has not taken the message,
// whatever its body says.
bool FailureStatus(const httprtsp::reply& answer)
{
    if (answer.status >= 200 && answer.status < 300)
        return false;
    TRACE(3, "cometd reply with status %d %s\n", answer.status, answer.reason.c_str());
    return true;
}

void AddText(JsonDocument& message, const char* name, const char* constantText)
{
    message.AddMember(StringRef(name), StringRef(constantText), message.GetAllocator());
}

void AddCopy(JsonDocument& message, const char* name, const std::string& text)
{
    JsonAddStringMember(message, name, text, message.GetAllocator());
}

} // namespace

const JsonValue* refusing_element(const JsonValue& reply, const std::string& id)
{
    if (!reply.IsArray() || reply.Empty())
        return nullptr;
    for (auto element = reply.Begin(); element != reply.End(); ++element) {
        const JsonMember* success = element->IsObject() ? JsonLocateMember(*element, "successful") : nullptr;
        const bool refuses = id.empty() ? success && success->value.IsFalse() : AnswersMessage(*element, id, false);
        if (refuses)
            return &*element;
    }
    return &reply[reply.Size() - 1];
}

client_base::client_base(const std::string& address, const std::string& port,
                         std::shared_ptr<httprtsp::request_handler_base> handler, io_service_helper& io,
                         std::int64_t connect_timeout, std::int64_t request_timeout, std::int64_t resend_count,
                         bool long_poll)
    : httprtsp::client(address, port, std::move(handler), io, 0),
      m_connectTimeout(connect_timeout),
      m_requestTimeout(request_timeout),
      m_resendCount(resend_count),
      m_longPoll(long_poll)
{
}

client_base::~client_base() = default;

bool client_base::send(const std::string& method, const JsonValue& message, const std::string& id,
                       JsonDocument& reply, bool idempotent)
{
    reply.SetNull();
    httprtsp::request request(method, "/cometd", "RTSP/1.1");
    request.add_header("Content-Type", "application/json;charset=UTF8");
    request.add_header("Access-Control-Allow-Origin", "*");
    request.add_header("Connection", "Keep-Alive");
    request.body = "[" + JsonToString(message) + "]";
    request.idempotent = idempotent;

    std::optional<httprtsp::reply> answer;
    if (m_requestTimeout < 0) {
        answer = send_request(request);
    } else {
        if (!is_connected())
            httprtsp::client::connect(m_connectTimeout < 0 ? 0 : m_connectTimeout);
        answer = timed_request(request, m_requestTimeout, m_resendCount);
    }
    if (!answer)
        return false;
    if (FailureStatus(*answer)) {
        // Answered, and nothing acknowledged: a refusal, not a lost device.
        reply.SetArray();
        return false;
    }
    const JsonParseResult parsed = JsonParse(reply, answer->body);
    if (!parsed) {
        TRACE(3, "cometd reply not readable at offset %zu: %s\n", parsed.offset, parsed.message.c_str());
        return false;
    }
    return IsAcknowledgement(reply, id);
}

bool client_base::handshake(JsonDocument& reply)
{
    JsonDocument message;
    MemoryPoolAllocator& allocator = message.GetAllocator();
    message.SetObject();
    AddText(message, "version", "1.0");
    AddText(message, "minimumVersion", "0.9");
    AddText(message, "channel", "/meta/handshake");
    JsonValue types(rapidjson::kArrayType);
    if (m_longPoll) {
        types.PushBack(StringRef("long-polling"), allocator);
        types.PushBack(StringRef("callback-polling"), allocator);
    }
    message.AddMember(StringRef("supportedConnectionTypes"), types, allocator);
    const std::string id = new_id();
    AddCopy(message, "id", id);
    // Taken twice, it leaves the device a second session that nobody uses.
    if (!send("POST", message, id, reply, false))
        return false;
    const JsonMember* clientId = JsonLocateMember(reply[0], "clientId");
    if (!clientId || !clientId->value.IsString()) {
        // Without a client id nothing else can be sent: count it as failed.
        TRACE(3, "handshake acknowledged without a clientId\n");
        return false;
    }
    m_clientId = JsonReadStdString(clientId->value);
    return true;
}

bool client_base::subscribe(const std::string& channel, JsonDocument& reply)
{
    JsonDocument message;
    message.SetObject();
    AddText(message, "channel", "/meta/subscribe");
    const std::string id = new_id();
    AddCopy(message, "id", id);
    AddCopy(message, "clientId", m_clientId);
    AddCopy(message, "subscription", channel);
    return send("POST", message, id, reply, true);
}

bool client_base::connect(JsonDocument& reply)
{
    JsonDocument message;
    message.SetObject();
    AddText(message, "channel", "/meta/connect");
    AddText(message, "connectionType", "callback-polling");
    const std::string id = new_id();
    AddCopy(message, "id", id);
    AddCopy(message, "clientId", m_clientId);
    // A poll taken twice delivers nothing twice.
    return send("POST", message, id, reply, true);
}

bool client_base::disconnect()
{
    JsonDocument message;
    message.SetObject();
    AddText(message, "channel", "/meta/disconnect");
    AddText(message, "connectionType", "callback-polling");
    const std::string id = new_id();
    AddCopy(message, "id", id);
    AddCopy(message, "clientId", m_clientId);
    JsonDocument reply;
    return send("POST", message, id, reply, true);
}

bool client_base::publish(const std::string& channel, const JsonValue& data, JsonDocument& reply,
                          publish_outcome* outcome, bool idempotent)
{
    publish_outcome result = publish_outcome::rejected;
    for (int advised = 0;; ++advised) {
        JsonDocument message;
        message.SetObject();
        AddCopy(message, "channel", channel);
        const std::string id = new_id();
        AddCopy(message, "id", id);
        AddCopy(message, "clientId", m_clientId);
        JsonValue copy;
        JsonCopyFrom(copy, data, message.GetAllocator());
        message.AddMember(StringRef("data"), copy, message.GetAllocator());

        if (send("POST", message, id, reply, idempotent)) {
            result = publish_outcome::accepted;
            break;
        }
        std::printf("client::set error %s\n", JsonToPrettyString(reply).c_str());
        std::fflush(stdout);
        if (!reply.IsArray()) {
            result = publish_outcome::no_answer;
            break;
        }
        if (reply.Empty()) {
            result = publish_outcome::rejected;
            break;
        }
        if (!idempotent && IsContradiction(reply, id)) {
            // Carried out or not, nobody knows; a second time could do it
            // twice.
            TRACE(2, "publish on %s both acknowledged and refused: its fate is unknown\n", channel.c_str());
            result = publish_outcome::unknown_fate;
            break;
        }
        const JsonValue& refusal = *refusing_element(reply, id);
        // A refusal is not a success, whatever advice comes with it; only
        // "handshake" and "retry" ask for another attempt.
        const JsonMember* advice = refusal.IsObject() ? JsonLocateMember(refusal, "advice") : nullptr;
        std::string reconnect;
        std::int32_t interval = 0;
        if (advice) {
            if (const JsonMember* member = JsonLocateMember(advice->value, "interval"))
                interval = JsonReadInt32(member->value);
            if (advice->value.IsObject()) {
                if (const JsonMember* member = JsonLocateMember(advice->value, "reconnect"))
                    reconnect = JsonReadStdString(member->value);
            }
        }
        if (reconnect != "handshake" && reconnect != "retry") {
            const JsonMember* error = refusal.IsObject() ? JsonLocateMember(refusal, "error") : nullptr;
            const std::string text = error ? JsonReadStdString(error->value) : std::string();
            TRACE(3, "publish on %s refused: %s\n", channel.c_str(), text.empty() ? "(no error given)" : text.c_str());
            result = publish_outcome::rejected;
            break;
        }
        if (advised == kMaxAdviceAttempts) {
            TRACE(3, "publish on %s: advice \"%s\" still given after %d attempts, giving up\n", channel.c_str(),
                  reconnect.c_str(), kMaxAdviceAttempts);
            result = publish_outcome::advice_exhausted;
            break;
        }
        if (interval < 0)
            interval = 0;
        if (interval > kMaxAdviceIntervalMs)
            interval = kMaxAdviceIntervalMs;
        if (!wait_interruptibly(interval)) {
            result = publish_outcome::interrupted;
            break;
        }
        if (reconnect == "handshake")
            handshake(reply);
        else
            connect(reply);
    }
    if (outcome)
        *outcome = result;
    return result == publish_outcome::accepted;
}

bool client_base::update(JsonDocument& reply, publish_outcome* outcome)
{
    JsonDocument data;
    data.SetObject();
    AddText(data, "command", "update");
    return publish("/service/ravenna/commands", data, reply, outcome, true);
}

void client_base::interrupt()
{
    std::lock_guard<std::mutex> guard(m_waitLock);
    m_interrupted = true;
    m_waitCondition.notify_all();
}

bool client_base::wait_interruptibly(std::int32_t milliseconds)
{
    std::unique_lock<std::mutex> guard(m_waitLock);
    m_waitCondition.wait_for(guard, std::chrono::milliseconds(milliseconds), [this] { return m_interrupted; });
    if (!m_interrupted)
        return true;
    m_interrupted = false;
    return false;
}

} // namespace ravenna
