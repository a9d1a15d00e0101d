#include "LocalEngineHost.h"

#include "LineDriver.h"
#include "SimMusicDocuments.h"

#include "devicelink/local/CVXAL_MessageBlock.h"
#include "devicelink/local/EOEMUIP_MessageId.h"
#include "devicelink/local/EngineToUiMessage.h"
#include "devicelink/local/VXAL_IPC.h"
#include "devicelink/local/oem_qven_device_ipc.h"
#include "devicelink/local/oem_qven_payload.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <utility>

// Driver lines (JSON objects on standard input), each answered on standard
// output with {"ok": word, ...} or {"error": text}:
//   {"send": NAME, ...}    sends one engine message, NAME one of
//       publish (channel, doc), shutdown, configure (doc), command (text),
//       query (text), storage_dir, load / save / delete (name), is_present,
//       get_ios, reset_to_factory, recall / store (name, path), stop, and
//       raw (type, size: a zero payload of that many bytes);
//       "file" and "jsonId" replace the path and the JsonId that the payload
//       names (the document itself goes to the engine's file as usual).
//       Answer: {"ok": "send", "send": NAME, "type": id, "rc": channel
//       result, "result": application's result, "answer": document read
//       back for query and get_ios, "reply": folder text for storage_dir}.
//   {"publish": CHANNEL, "doc": DOC}    short for send publish.
//   {"fault": KIND, "type": id, "count": n, "delay": ms}  for the next
//       messages received (of that id when given; count -1: all):
//       slow (answer after delay), no_answer (hold the answer until
//       {"fault": "none"} or the end), wrong_jsonid and corrupt_answer
//       (the answer files of 101 and 104).
//   {"fault": "none"}    forgets the faults and releases held answers.
//   {"timeout": ms}      how long a send waits for the application.
//   {"apply": CHANGE}    changes the device tree silently.
//   {"devices": LIST}    the answer to the query "devices" from now on.
//   {"publish_tree": PATH}    publishes the tree's node at PATH as the
//       change {"path": PATH, "value": node} on "/ravenna/settings".
//   {"meters": COUNT, "rate": HZ, "status": BOOL}    sends COUNT meter
//       documents (and with "status" a status document after each) at HZ
//       per second, or one after the other without a rate; answered when
//       done with {"ok": "meters", "sent": n, "failed": n}.
//   {"idle": ms}    answers {"ok": "idle"} once every send queued so far,
//       the scenario's follow-ups too, has been made, or {"error": ...}
//       when that takes longer than ms (30000 when not above 0).
// With --music the scenario of LocalMusicScenario runs as well; the reports
// of the sends it makes are captured as {"auto": "send", ...}.
// Once the driver's input has ended, a send the application leaves
// unanswered drops the sends still queued ({"ok": "stop", "dropped": n}).
// While sends wait in the queue, the reports of sends and the records of
// what was received are written in batches, each line at most 2 ms late; an
// idle simulator writes every line at once.

namespace {

namespace payload = oem_ui_process::oem_qven_payload;
using namespace oem_ui_process;
using rapidjson::StringRef;

constexpr int32_t kDone = 0;
constexpr int32_t kFailed = -1;
constexpr uint32_t kStop = CVXAL_MessageBlock::kStopMessageId;
constexpr uint32_t kRaw = 0;

struct SendName {
    const char* name;
    uint32_t type;
};

const SendName kSendNames[] = {
    {"publish", EngineToUi_Publish},
    {"shutdown", EngineToUi_Shutdown},
    {"configure", EngineToUi_Configure},
    {"command", EngineToUi_SendCommand},
    {"query", EngineToUi_SendQuery},
    {"storage_dir", EngineToUi_GetStorageDir},
    {"load", EngineToUi_Load},
    {"save", EngineToUi_Save},
    {"delete", EngineToUi_Delete},
    {"is_present", EngineToUi_IsPresent},
    {"get_ios", EngineToUi_GetIOs},
    {"reset_to_factory", EngineToUi_ResetToFactory},
    {"recall", EngineToUi_Recall},
    {"store", EngineToUi_Store},
    {"stop", kStop},
    {"raw", kRaw},
};

const char* ReceivedName(uint32_t msgId)
{
    switch (msgId) {
    case EOEMUIP_OEM_ready: return "ready";
    case EOEMUIP_OEM_get_config: return "get_config";
    case EOEMUIP_OEM_set_config: return "set_config";
    case EOEMUIP_OEM_send_command: return "send_command";
    case EOEMUIP_OEM_query: return "query";
    case EOEMUIP_OEM_engine_publish: return "engine_publish";
    case EOEMUIP_OEM_engine_io_changed: return "engine_io_changed";
    case EOEMUIP_OEM_engine_loaded: return "engine_loaded";
    default: return "unknown";
    }
}

std::string Reply(const char* key, const std::string& word)
{
    JsonDocument line;
    line.SetObject();
    JsonAddStringMember(line, key, word, line.GetAllocator());
    return JsonToString(line);
}

std::string TextMember(const JsonValue& object, const char* name)
{
    const JsonMember* member = JsonLocateMember(object, name);
    return member ? JsonReadStdString(member->value) : std::string();
}

const JsonValue& ValueMember(const JsonValue& object, const char* name)
{
    const JsonMember* member = JsonLocateMember(object, name);
    return member ? member->value : JsonSharedNull();
}

void AddCopy(JsonValue& object, const char* name, const JsonValue& value, MemoryPoolAllocator& allocator)
{
    JsonValue copy;
    JsonCopyFrom(copy, value, allocator);
    object.AddMember(StringRef(name), copy, allocator);
}

void AddNumber(JsonValue& object, const char* name, int64_t number, MemoryPoolAllocator& allocator)
{
    object.AddMember(StringRef(name), JsonValue(number), allocator);
}

// The values a record of a remote document holds at most.
constexpr std::size_t kMaxRecordedValues = 10000;

// Whether `value` (itself included) holds at most `budget` values; looks at
// no more than that many.
bool FitsIn(const JsonValue& value, std::size_t& budget)
{
    if (budget == 0)
        return false;
    --budget;
    if (value.IsObject()) {
        for (auto m = value.MemberBegin(); m != value.MemberEnd(); ++m) {
            if (!FitsIn(m->value, budget))
                return false;
        }
    } else if (value.IsArray()) {
        for (auto e = value.Begin(); e != value.End(); ++e) {
            if (!FitsIn(*e, budget))
                return false;
        }
    }
    return true;
}

// Writes bytes that are no JSON into the answer file, as a broken engine
// would.
bool WriteCorrupt(const std::string& path, uint32_t jsonId)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const std::string text = "{ \"JsonId\":" + std::to_string(jsonId) + ", \"JsonValue\":{\"path\":";
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

} // namespace

LocalEngineHost::LocalEngineHost(SimDeviceTree& tree, SimOutput& console, SimOutput& capture)
    : m_tree(tree)
    , m_console(console)
    , m_capture(capture)
    , m_File(kFileName)
    , m_Services(tree)
{
}

LocalEngineHost::~LocalEngineHost()
{
    Stop();
}

void LocalEngineHost::EnableMusic(const std::string& factoryFile)
{
    m_ptrMusic = std::make_unique<LocalMusicScenario>(m_tree, factoryFile);
}

void LocalEngineHost::Enqueue(const std::vector<SharedJsonDocument>& commands, bool bAuto)
{
    if (commands.empty())
        return;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (const SharedJsonDocument& command : commands) {
            if (bAuto)
                JsonGetOrAddMember(*command, "auto", command->GetAllocator()).SetBool(true);
            m_sends.push_back(command);
            m_nQueuedBytes += command->GetAllocator().Size();
        }
    }
    m_changed.notify_all();
}

bool LocalEngineHost::Start(std::string& error)
{
    if (!m_File.Create()) {
        error = "cannot create the exchange file " + m_File.Path();
        return false;
    }
    if (VXAL_IPC_init(true, oem_qven_device_ipc::kChannel, &LocalEngineHost::Serve, this, &m_pController) != 0) {
        error = "cannot create channel 15";
        ::unlink(m_File.Path().c_str());
        return false;
    }
    m_sender = std::thread(&LocalEngineHost::SendLoop, this);
    return true;
}

void LocalEngineHost::Stop()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_bStopping = true;
    }
    m_changed.notify_all();
    if (m_sender.joinable())
        m_sender.join();
    if (m_pController) {
        // Our worker may still hold an answer; closing joins it.
        VXAL_IPC_close(m_pController);
        m_pController = nullptr;
        ::unlink(m_File.Path().c_str());
    }
}

int32_t LocalEngineHost::Serve(void* pUserData, uint32_t msgId, const uint8_t* pPayload, uint32_t size,
                               uint8_t* /*pReply*/, uint32_t* pReplySize)
{
    *pReplySize = 0;
    return static_cast<LocalEngineHost*>(pUserData)->Handle(msgId, pPayload, size);
}

bool LocalEngineHost::TakeFault(uint32_t msgId, bool bDelay, Fault& fault)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        const bool delays = it->kind == "slow" || it->kind == "no_answer";
        if (delays != bDelay || (it->type != 0 && it->type != msgId))
            continue;
        fault = *it;
        if (it->count > 0 && --it->count == 0)
            m_faults.erase(it);
        return true;
    }
    return false;
}

void LocalEngineHost::Hold(const Fault& fault)
{
    std::unique_lock<std::mutex> lock(m_lock);
    const unsigned releases = m_nReleases;
    const auto released = [&] { return m_bStopping || m_nReleases != releases; };
    if (fault.kind == "slow")
        m_changed.wait_for(lock, std::chrono::milliseconds(fault.delay), released);
    else if (fault.kind == "no_answer")
        m_changed.wait(lock, released);
}

bool LocalEngineHost::WriteAnswer(uint32_t msgId, const std::string& path, uint32_t jsonId, const JsonValue& answer,
                                  JsonValue& record, MemoryPoolAllocator& allocator)
{
    Fault fault;
    const bool faulty = TakeFault(msgId, false, fault);
    bool ok;
    if (faulty && fault.kind == "corrupt_answer") {
        ok = WriteCorrupt(path, jsonId);
        JsonAddStringMember(record, "fault", fault.kind, allocator);
    } else {
        const uint32_t written = faulty && fault.kind == "wrong_jsonid" ? jsonId - 1 : jsonId;
        ok = oem_qven_exchange_file::write_json_to_file(path, answer, written);
        if (faulty)
            JsonAddStringMember(record, "fault", fault.kind, allocator);
    }
    if (!ok)
        JsonAddStringMember(record, "error", "answer not written", allocator);
    return ok;
}

int32_t LocalEngineHost::Handle(uint32_t msgId, const uint8_t* pPayload, uint32_t size)
{
    // Faults that delay the answer are taken first; those that spoil an
    // answer file are taken when the file is written.
    Fault fault;
    if (TakeFault(msgId, true, fault))
        Hold(fault);

    JsonDocument record;
    record.SetObject();
    MemoryPoolAllocator& allocator = record.GetAllocator();
    AddNumber(record, "received", msgId, allocator);
    JsonAddStringMember(record, "name", ReceivedName(msgId), allocator);
    if (!fault.kind.empty())
        JsonAddStringMember(record, "delayed_by", fault.kind, allocator);

    int32_t result = kDone;
    std::vector<SharedJsonDocument> followUps;
    payload::FileReference reference;
    const auto fileReference = [&](uint32_t offset) {
        if (!payload::GetFileReference(pPayload, size, offset, reference)) {
            JsonAddStringMember(record, "error", "no file reference", allocator);
            return false;
        }
        JsonAddStringMember(record, "file", reference.path, allocator);
        AddNumber(record, "jsonId", reference.jsonId, allocator);
        if (!m_File.Contains(reference.path)) {
            JsonAddStringMember(record, "error", "file outside the exchange folder", allocator);
            return false;
        }
        return true;
    };
    const auto readDocument = [&]() {
        JsonDocument document;
        if (!oem_qven_exchange_file::read_json_from_file(reference.path, reference.jsonId, document)) {
            JsonAddStringMember(record, "error", "document not readable", allocator);
            return false;
        }
        AddCopy(record, "document", document, allocator);
        return true;
    };

    switch (msgId) {
    case EOEMUIP_OEM_ready:
    case EOEMUIP_OEM_engine_io_changed:
    case EOEMUIP_OEM_engine_loaded:
        if (m_ptrMusic)
            m_ptrMusic->OnReceived(msgId, JsonSharedNull(), std::string(), followUps, record, allocator);
        break;
    case EOEMUIP_OEM_get_config: {
        if (!fileReference(0)) {
            result = kFailed;
            break;
        }
        JsonDocument answer;
        answer.SetObject();
        answer.AddMember(StringRef("path"), StringRef("$"), answer.GetAllocator());
        AddCopy(answer, "value", *m_tree.DeviceState(), answer.GetAllocator());
        if (!WriteAnswer(msgId, reference.path, reference.jsonId, answer, record, allocator))
            result = kFailed;
        break;
    }
    case EOEMUIP_OEM_set_config:
        if (!fileReference(0) || !readDocument()) {
            result = kFailed;
            break;
        }
        if (m_ptrMusic && m_ptrMusic->OnReceived(msgId, ValueMember(record, "document"), std::string(), followUps,
                                                 record, allocator)) {
            JsonAddStringMember(record, "applied", "scenario", allocator);
            break;
        }
        ApplyChange(record, allocator, followUps);
        break;
    case EOEMUIP_OEM_send_command: {
        std::string command;
        payload::GetText(pPayload, size, 0, payload::kCommandSize, command);
        JsonAddStringMember(record, "command", command, allocator);
        if (m_ptrMusic)
            m_ptrMusic->OnReceived(msgId, JsonSharedNull(), command, followUps, record, allocator);
        if (m_nRestartWakeFd >= 0 && (command == "restart" || command == "reboot")) {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_strRestart.empty())
                m_strRestart = command;
        }
        break;
    }
    case EOEMUIP_OEM_query: {
        std::string query;
        payload::GetText(pPayload, size, 0, payload::kQuerySize, query);
        JsonAddStringMember(record, "query", query, allocator);
        if (!fileReference(payload::kQuerySize)) {
            result = kFailed;
            break;
        }
        JsonDocument answer;
        answer.SetObject();
        JsonAddStringMember(answer, "query", query, answer.GetAllocator());
        SharedJsonDocument found = m_Services.Answer(query);
        if (!found && !query.empty())
            found = m_tree.SnapshotAt(query);
        AddCopy(answer, "result", found ? static_cast<const JsonValue&>(*found) : JsonSharedNull(),
                answer.GetAllocator());
        if (!WriteAnswer(msgId, reference.path, reference.jsonId, answer, record, allocator))
            result = kFailed;
        break;
    }
    case EOEMUIP_OEM_engine_publish: {
        std::string channel;
        payload::GetText(pPayload, size, 0, payload::kChannelNameSize, channel);
        JsonAddStringMember(record, "channel", channel, allocator);
        if (!fileReference(payload::kChannelNameSize) || !readDocument()) {
            result = kFailed;
            break;
        }
        if (m_PublicationSink) {
            const JsonValue& document = ValueMember(record, "document");
            if (document.IsArray()) {
                for (const JsonValue& change : document.GetArray())
                    m_PublicationSink(channel, change);
            } else {
                m_PublicationSink(channel, document);
            }
        }
        break;
    }
    default:
        result = -2;
        break;
    }
    AddNumber(record, "size", size, allocator);
    AddNumber(record, "result", result, allocator);
    // Queued before the record is written: a driver that has seen the record
    // and sends next is served after the follow-ups.
    Enqueue(followUps, true);
    m_capture.WriteLine(JsonToString(record), MoreToSend());
    if (msgId == EOEMUIP_OEM_send_command && !RestartCommand().empty()) {
        // The driver's thread ends the run; closing the channel waits for
        // this answer to reach the application.
        const char byte = 1;
        (void)!::write(m_nRestartWakeFd, &byte, 1);
    }
    return result;
}

std::string LocalEngineHost::RestartCommand() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_strRestart;
}

void LocalEngineHost::ApplyChange(JsonValue& record, MemoryPoolAllocator& allocator,
                                  std::vector<SharedJsonDocument>& followUps)
{
    std::vector<SharedJsonDocument> reports;
    std::string action;
    std::string error;
    const bool applied = m_Services.OnChange(ValueMember(record, "document"), reports, action, error);
    record.AddMember(StringRef("applied"), JsonValue(applied), allocator);
    if (!action.empty())
        JsonAddStringMember(record, "action", action, allocator);
    if (!error.empty())
        JsonAddStringMember(record, "error", error, allocator);
    if (!m_bEcho)
        return;
    for (const SharedJsonDocument& report : reports) {
        SharedJsonDocument publish = NewJsonDocument();
        MemoryPoolAllocator& publishAllocator = publish->GetAllocator();
        publish->SetObject();
        JsonAddStringMember(*publish, "publish", "/ravenna/settings", publishAllocator);
        AddCopy(*publish, "doc", *report, publishAllocator);
        followUps.push_back(publish);
    }
}

std::string LocalEngineHost::Command(const std::string& text)
{
    SharedJsonDocument command = NewJsonDocument();
    if (!command || !JsonParse(*command, text) || !command->IsObject())
        return Reply("error", "not a JSON object");
    if (JsonHasMember(*command, "send") || JsonHasMember(*command, "publish") || JsonHasMember(*command, "meters")) {
        Enqueue({command}, false);
        return std::string();
    }
    if (const JsonMember* path = JsonLocateMember(*command, "publish_tree")) {
        const std::string where = JsonReadStdString(path->value);
        const SharedJsonDocument node = where == "$" ? m_tree.DeviceState() : m_tree.SnapshotAt(where);
        if (!node)
            return Reply("error", "no node at " + where);
        SharedJsonDocument publish = NewJsonDocument();
        MemoryPoolAllocator& allocator = publish->GetAllocator();
        publish->SetObject();
        JsonAddStringMember(*publish, "publish", "/ravenna/settings", allocator);
        JsonValue doc(rapidjson::kObjectType);
        JsonAddStringMember(doc, "path", where, allocator);
        AddCopy(doc, "value", *node, allocator);
        publish->AddMember(StringRef("doc"), doc, allocator);
        Enqueue({publish}, false);
        return std::string();
    }
    if (const JsonMember* kind = JsonLocateMember(*command, "fault")) {
        Fault fault;
        fault.kind = JsonReadStdString(kind->value);
        if (fault.kind == "none") {
            {
                std::lock_guard<std::mutex> guard(m_lock);
                m_faults.clear();
                ++m_nReleases;
            }
            m_changed.notify_all();
            return Reply("ok", "fault");
        }
        if (fault.kind != "slow" && fault.kind != "no_answer" && fault.kind != "wrong_jsonid" &&
            fault.kind != "corrupt_answer")
            return Reply("error", "unknown fault " + fault.kind);
        if (const JsonMember* type = JsonLocateMember(*command, "type"))
            fault.type = JsonReadUint32(type->value);
        if (const JsonMember* count = JsonLocateMember(*command, "count"))
            fault.count = JsonReadInt32(count->value);
        fault.delay = JsonReadInt32(ValueMember(*command, "delay"));
        if (fault.count == 0)
            return Reply("error", "a fault needs a count");
        std::lock_guard<std::mutex> guard(m_lock);
        m_faults.push_back(fault);
        return Reply("ok", "fault");
    }
    if (const JsonMember* idle = JsonLocateMember(*command, "idle")) {
        const int32_t ms = JsonReadInt32(idle->value);
        return AwaitSends(std::chrono::milliseconds(ms > 0 ? ms : 30000)) ? Reply("ok", "idle")
                                                                          : Reply("error", "sends still queued");
    }
    if (const JsonMember* timeout = JsonLocateMember(*command, "timeout")) {
        if (m_pController)
            m_pController->SetTimeout(JsonReadUint32(timeout->value));
        return Reply("ok", "timeout");
    }
    if (const JsonMember* apply = JsonLocateMember(*command, "apply")) {
        if (!m_tree.Apply(apply->value))
            return Reply("error", "change not placed");
        return Reply("ok", "apply");
    }
    if (const JsonMember* devices = JsonLocateMember(*command, "devices")) {
        if (!m_Services.SetDevices(devices->value))
            return Reply("error", "devices needs a list");
        return Reply("ok", "devices");
    }
    return Reply("error", "unknown command");
}

void LocalEngineHost::SendEngineCommand(const std::string& command)
{
    SharedJsonDocument send = NewJsonDocument();
    if (!send)
        return;
    send->SetObject();
    JsonAddStringMember(*send, "send", "command", send->GetAllocator());
    JsonAddStringMember(*send, "text", command, send->GetAllocator());
    Enqueue({send}, true);
}

void LocalEngineHost::SendEngineConfigure(const JsonValue& change)
{
    EnqueueDocument("send", "configure", change);
}

void LocalEngineHost::PublishToEngine(const JsonValue& change)
{
    EnqueueDocument("publish", "/ravenna/settings", change);
}

void LocalEngineHost::EnqueueDocument(const char* key, const char* word, const JsonValue& doc)
{
    SharedJsonDocument send = NewJsonDocument();
    if (!send)
        return;
    send->SetObject();
    JsonAddStringMember(*send, key, word, send->GetAllocator());
    AddCopy(*send, "doc", doc, send->GetAllocator());
    Enqueue({send}, true);
}

bool LocalEngineHost::TakeDeviceChange(const JsonValue& change, std::vector<SharedJsonDocument>& published)
{
    std::vector<SharedJsonDocument> followUps;
    if (!OfferToScenario(EOEMUIP_OEM_set_config, change, std::string(), followUps))
        return false;
    for (const SharedJsonDocument& send : followUps) {
        if (TextMember(*send, "publish") != "/ravenna/settings")
            continue;
        SharedJsonDocument doc = NewJsonDocument();
        JsonCopyFrom(*doc, ValueMember(*send, "doc"), doc->GetAllocator());
        published.push_back(doc);
    }
    return true;
}

void LocalEngineHost::TakeDeviceCommand(const std::string& command)
{
    std::vector<SharedJsonDocument> followUps;
    OfferToScenario(EOEMUIP_OEM_send_command, JsonSharedNull(), command, followUps);
}

bool LocalEngineHost::OfferToScenario(uint32_t msgId, const JsonValue& document, const std::string& command,
                                      std::vector<SharedJsonDocument>& followUps)
{
    if (!m_ptrMusic)
        return false;
    JsonDocument record;
    record.SetObject();
    MemoryPoolAllocator& allocator = record.GetAllocator();
    JsonAddStringMember(record, "remote", ReceivedName(msgId), allocator);
    JsonAddStringMember(record, "command", command, allocator);
    const bool taken = m_ptrMusic->OnReceived(msgId, document, command, followUps, record, allocator);
    Enqueue(followUps, true);
    // The document is not copied into the record, and one of a remote
    // client's that holds more than the record keeps is named by its path
    // alone: the service's capture has it whole already, and writing it
    // again would hold the service's I/O thread.
    std::size_t budget = kMaxRecordedValues;
    if (!FitsIn(document, budget)) {
        JsonAddStringMember(record, "document_cut",
                            "more than " + std::to_string(kMaxRecordedValues) + " values at " +
                                std::string(JsonReadString(JsonFindMember(document, "path"))),
                            allocator);
        m_capture.WriteLine(JsonToString(record), MoreToSend());
        return taken;
    }
    m_capture.WriteLine(SimOutput::LineWithMember(record, "document", document), MoreToSend());
    return taken;
}

bool LocalEngineHost::AwaitSends(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, timeout, [this] { return m_bStopping || (m_sends.empty() && !m_bSending); });
}

unsigned long LocalEngineHost::SendsAnswered() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_nAnswered;
}

bool LocalEngineHost::HasRoom() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return HasRoomLocked();
}

bool LocalEngineHost::HasRoomLocked() const
{
    return m_sends.size() < kMaxQueuedSends && m_nQueuedBytes < kMaxQueuedBytes;
}

void LocalEngineHost::SendLoop()
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [this] { return m_bStopping || !m_sends.empty(); });
        if (m_sends.empty())
            return;
        const SharedJsonDocument command = m_sends.front();
        m_sends.pop_front();
        m_nQueuedBytes -= command->GetAllocator().Size();
        m_bSending = true;
        const bool bRoom = HasRoomLocked();
        lock.unlock();
        if (bRoom && m_RoomListener)
            m_RoomListener();
        bool bUnanswered = false;
        if (JsonHasMember(*command, "meters")) {
            m_console.WriteLine(SendMeters(*command));
        } else {
            SendOutcome outcome;
            const std::string report = Send(*command, outcome);
            bUnanswered = outcome.rc == CVXAL_FullDuplexController::kTimeout;
            if (outcome.rc == 0) {
                std::lock_guard<std::mutex> guard(m_lock);
                ++m_nAnswered;
            }
            (JsonHasMember(*command, "auto") ? m_capture : m_console).WriteLine(report, MoreToSend());
        }
        lock.lock();
        m_bSending = false;
        if (m_bStopping && bUnanswered && !m_sends.empty()) {
            // The application has gone: each send left would wait for the
            // whole time-out, and the simulator would not quit for minutes.
            JsonDocument line;
            line.SetObject();
            JsonAddStringMember(line, "ok", "stop", line.GetAllocator());
            AddNumber(line, "dropped", static_cast<int64_t>(m_sends.size()), line.GetAllocator());
            m_sends.clear();
            m_nQueuedBytes = 0;
            m_console.WriteLine(JsonToString(line));
        }
        m_changed.notify_all();
    }
}

bool LocalEngineHost::MoreToSend()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return !m_sends.empty();
}

std::string LocalEngineHost::Send(const JsonValue& command, SendOutcome& outcome)
{
    outcome = SendOutcome();
    int& rc = outcome.rc;
    int32_t& result = outcome.result;
    std::string name = TextMember(command, "send");
    std::string channel = TextMember(command, "channel");
    if (JsonHasMember(command, "publish") && name.empty()) {
        name = "publish";
        channel = TextMember(command, "publish");
    }
    const SendName* known = nullptr;
    for (const SendName& entry : kSendNames) {
        if (name == entry.name)
            known = &entry;
    }
    if (!known)
        return Reply("error", "unknown send " + name);
    const bool raw = known->type == kRaw;
    const uint32_t type = raw ? JsonReadUint32(ValueMember(command, "type")) : known->type;

    std::string path = m_File.Path();
    if (JsonHasMember(command, "file"))
        path = TextMember(command, "file");
    // The document is written with our own counter; "jsonId" only changes
    // what the payload names, so the application sees a stale file.
    const uint32_t fileJsonId = ++m_nJsonId;
    uint32_t jsonId = fileJsonId;
    if (const JsonMember* forced = JsonLocateMember(command, "jsonId"))
        jsonId = JsonReadUint32(forced->value);

    uint8_t message[payload::kMaxPayloadSize] = {};
    uint32_t size = 0;
    bool writeDocument = false;
    bool readAnswer = false;
    switch (raw ? kRaw : type) {
    case EngineToUi_Publish:
        payload::PutText(message, payload::kChannelNameSize, channel.empty() ? "/ravenna/settings" : channel);
        payload::PutFileReference(message + payload::kChannelNameSize, path, jsonId);
        size = payload::kPublishPayloadSize;
        writeDocument = true;
        break;
    case EngineToUi_Configure:
        payload::PutFileReference(message, path, jsonId);
        size = payload::kFileReferenceSize;
        writeDocument = true;
        break;
    case EngineToUi_SendCommand:
        payload::PutText(message, payload::kCommandSize, TextMember(command, "text"));
        size = payload::kCommandSize;
        break;
    case EngineToUi_SendQuery:
        payload::PutText(message, payload::kQuerySize, TextMember(command, "text"));
        payload::PutFileReference(message + payload::kQuerySize, path, jsonId);
        size = payload::kQueryPayloadSize;
        readAnswer = true;
        break;
    case EngineToUi_GetIOs:
        payload::PutFileReference(message, path, jsonId);
        size = payload::kFileReferenceSize;
        readAnswer = true;
        break;
    case EngineToUi_Load:
    case EngineToUi_Save:
    case EngineToUi_Delete:
        payload::PutText(message, payload::kStorageNameSize, TextMember(command, "name"));
        size = payload::kStorageNameSize;
        break;
    case EngineToUi_Recall:
    case EngineToUi_Store: {
        const std::string jsonPath = TextMember(command, "path");
        payload::PutText(message, payload::kStorageNameSize, TextMember(command, "name"));
        const uint32_t room = payload::kMaxPayloadSize - payload::kStorageNameSize;
        payload::PutText(message + payload::kStorageNameSize, room, jsonPath);
        size = payload::kStorageNameSize +
               (jsonPath.size() + 1 < room ? static_cast<uint32_t>(jsonPath.size()) + 1 : room);
        break;
    }
    case kRaw:
        size = JsonReadUint32(ValueMember(command, "size"));
        if (size > payload::kMaxPayloadSize)
            return Reply("error", "raw size above 2048");
        break;
    }

    JsonDocument line;
    line.SetObject();
    MemoryPoolAllocator& allocator = line.GetAllocator();
    JsonAddStringMember(line, JsonHasMember(command, "auto") ? "auto" : "ok", "send", allocator);
    JsonAddStringMember(line, "send", name, allocator);
    AddNumber(line, "type", type, allocator);

    if (writeDocument &&
        !oem_qven_exchange_file::write_json_to_file(m_File.Path(), ValueMember(command, "doc"), fileJsonId)) {
        JsonAddStringMember(line, "error", "document not written", allocator);
        return JsonToString(line);
    }

    uint8_t reply[payload::kMaxPayloadSize];
    uint32_t replySize = sizeof reply;
    if (type == kStop)
        rc = m_pController->SendMessage(kStop, nullptr, 0, nullptr, nullptr, &result);
    else
        rc = VXAL_IPC_SendIOCTL(m_pController, type, message, size, reply, &replySize, &result);
    AddNumber(line, "rc", rc, allocator);
    AddNumber(line, "result", result, allocator);
    if (rc == 0 && result == 0 && readAnswer) {
        JsonDocument answer;
        if (oem_qven_exchange_file::read_json_from_file(path, jsonId, answer))
            AddCopy(line, "answer", answer, allocator);
        else
            JsonAddStringMember(line, "error", "answer not readable", allocator);
    }
    if (rc == 0 && type == EngineToUi_GetStorageDir) {
        std::string folder;
        payload::GetText(reply, replySize, 0, payload::kStorageDirSize, folder);
        JsonAddStringMember(line, "reply", folder, allocator);
        if (m_ptrMusic)
            m_ptrMusic->SetStorageDir(folder);
        AddNumber(line, "reply_size", replySize, allocator);
    }
    return JsonToString(line);
}

std::string LocalEngineHost::SendMeters(const JsonValue& command)
{
    const uint64_t count = JsonReadUint32(ValueMember(command, "meters"));
    const double rate = JsonReadDouble(ValueMember(command, "rate"));
    const bool bStatus = JsonReadBool(ValueMember(command, "status"));
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(rate > 0 ? 1.0 / rate : 0.0));
    Clock::time_point next = Clock::now();
    uint64_t sent = 0;
    uint64_t failed = 0;
    const auto publish = [&](const char* channel, const SharedJsonDocument& doc) {
        JsonDocument send;
        send.SetObject();
        send.AddMember(StringRef("publish"), StringRef(channel), send.GetAllocator());
        // The generated document is handed over, not copied.
        send.AddMember(StringRef("doc"), static_cast<JsonValue&>(*doc), send.GetAllocator());
        SendOutcome outcome;
        (void)Send(send, outcome);
        const bool ok = outcome.rc == 0 && outcome.result == 0;
        ++(ok ? sent : failed);
    };
    for (uint64_t i = 0; i < count; ++i) {
        {
            std::unique_lock<std::mutex> lock(m_lock);
            if (period.count() > 0)
                m_changed.wait_until(lock, next, [this] { return m_bStopping; });
            if (m_bStopping)
                break;
        }
        next += period;
        const uint64_t sequence = m_nMeterSequence++;
        publish("/ravenna/meter", SimMeterDocument(m_tree, sequence));
        if (bStatus)
            publish("/ravenna/status", SimStatusDocument(sequence));
    }
    JsonDocument line;
    line.SetObject();
    JsonAddStringMember(line, "ok", "meters", line.GetAllocator());
    AddNumber(line, "sent", static_cast<int64_t>(sent), line.GetAllocator());
    AddNumber(line, "failed", static_cast<int64_t>(failed), line.GetAllocator());
    return JsonToString(line);
}

int RunLocalEngineHost(SimDeviceTree& tree, SimOutput& console, SimOutput& capture, int stopFd,
                       const std::string& musicFactoryFile, bool bEcho, int restartWakeFd)
{
    LocalEngineHost host(tree, console, capture);
    if (!musicFactoryFile.empty())
        host.EnableMusic(musicFactoryFile);
    if (bEcho)
        host.EnableEcho();
    if (restartWakeFd >= 0)
        host.EndOnRestart(restartWakeFd);
    std::string error;
    if (!host.Start(error)) {
        std::fprintf(stderr, "quarna-devicesim: %s\n", error.c_str());
        return 1;
    }
    console.WriteLine(Reply("ready", "local"));

    RunLineDriver(stopFd, [&](const std::string& text) {
        const std::string answer = host.Command(text);
        if (!answer.empty())
            console.WriteLine(answer);
    });
    host.Stop();
    const std::string restart = host.RestartCommand();
    if (restart.empty())
        return 0;
    console.WriteLine(Reply("ended", restart));
    return kRestartExitCode;
}
