#include "CRecordingDeviceLink.h"

#include "json/Json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace quarna_test {

namespace {
constexpr const char* kEngineMember = "_oem_ui_process_engine";
}

CRecordingDeviceLink::CRecordingDeviceLink(std::string engineRootPath)
    : m_engineRootPath(std::move(engineRootPath))
{
}

CRecordingDeviceLink::~CRecordingDeviceLink() = default;

void CRecordingDeviceLink::SetConfigFixture(SharedConstJsonDocument tree)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_configFixture = std::move(tree);
}

bool CRecordingDeviceLink::LoadConfigFixture(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SharedJsonDocument tree = NewJsonDocument();
    if (!tree || !JsonParse(*tree, text))
        return false;
    SetConfigFixture(std::move(tree));
    return true;
}

void CRecordingDeviceLink::SetQueryAnswer(const std::string& query, SharedConstJsonDocument answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queryAnswers[query] = std::move(answer);
}

std::vector<CRecordingDeviceLink::Record> CRecordingDeviceLink::Sets() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sets;
}

std::vector<CRecordingDeviceLink::Record> CRecordingDeviceLink::Publishes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_publishes;
}

std::vector<std::string> CRecordingDeviceLink::Commands() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
}

std::vector<std::string> CRecordingDeviceLink::Queries() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queries;
}

void CRecordingDeviceLink::ClearRecords()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sets.clear();
    m_publishes.clear();
    m_commands.clear();
    m_queries.clear();
}

template <typename Predicate>
bool CRecordingDeviceLink::WaitFor(std::chrono::milliseconds timeout, Predicate ready) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_recorded.wait_for(lock, timeout, ready);
}

bool CRecordingDeviceLink::WaitForSets(std::size_t count, std::chrono::milliseconds timeout) const
{
    return WaitFor(timeout, [&] { return m_sets.size() >= count; });
}

bool CRecordingDeviceLink::WaitForPublishes(std::size_t count, std::chrono::milliseconds timeout) const
{
    return WaitFor(timeout, [&] { return m_publishes.size() >= count; });
}

bool CRecordingDeviceLink::WaitForCommands(std::size_t count, std::chrono::milliseconds timeout) const
{
    return WaitFor(timeout, [&] { return m_commands.size() >= count; });
}

SharedJsonDocument CRecordingDeviceLink::ParseDocument(std::string_view text)
{
    SharedJsonDocument document = NewJsonDocument();
    if (!document) {
        ADD_FAILURE() << "cannot create a document";
        return {};
    }
    const JsonParseResult parsed = JsonParse(*document, text);
    if (!parsed) {
        ADD_FAILURE() << "fixture does not parse at offset " << parsed.offset << ": " << parsed.message;
        return {};
    }
    return document;
}

void CRecordingDeviceLink::Append(std::vector<Record>& records, const std::string& channel,
                                  const SharedConstJsonDocument& document)
{
    // The text is made outside the lock: the writer may take a while on big
    // documents and the lock only guards the lists.
    std::string text = document ? JsonToString(*document) : std::string();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        records.push_back(Record{channel, document, std::move(text)});
    }
    m_recorded.notify_all();
}

bool CRecordingDeviceLink::Start()
{
    ++m_startCount;
    return true;
}

void CRecordingDeviceLink::Stop()
{
    ++m_stopCount;
}

const std::string& CRecordingDeviceLink::GetEngineRootPath() const
{
    return m_engineRootPath;
}

bool CRecordingDeviceLink::GetEngineConfig(const SharedJsonDocument& ptrjsConfig)
{
    SharedConstJsonDocument tree;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        tree = m_configFixture;
    }
    if (!ptrjsConfig || !tree || !tree->IsObject())
        return false;
    const JsonMember* engine = JsonLocateMember(*tree, kEngineMember);
    if (!engine)
        return false;
    JsonCopyFrom(*ptrjsConfig, engine->value, ptrjsConfig->GetAllocator());
    return true;
}

void CRecordingDeviceLink::Ready()
{
    ++m_readyCount;
}

bool CRecordingDeviceLink::GetConfig(const SharedJsonDocument& ptrjsAnswer, bool bWithEngine)
{
    ++m_getConfigCount;
    SharedConstJsonDocument tree;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        tree = m_configFixture;
    }
    if (!ptrjsAnswer || !tree || !tree->IsObject())
        return false;
    MemoryPoolAllocator& allocator = ptrjsAnswer->GetAllocator();
    JsonValue value(rapidjson::kObjectType);
    for (auto member = tree->MemberBegin(); member != tree->MemberEnd(); ++member) {
        if (!bWithEngine && JsonReadString(member->name) == kEngineMember)
            continue;
        JsonValue name;
        JsonValue copy;
        JsonCopyFrom(name, member->name, allocator);
        JsonCopyFrom(copy, member->value, allocator);
        value.AddMember(name, copy, allocator);
    }
    ptrjsAnswer->SetObject();
    JsonAddStringMember(*ptrjsAnswer, "path", "$", allocator);
    ptrjsAnswer->AddMember(rapidjson::StringRef("value"), value, allocator);
    return true;
}

void CRecordingDeviceLink::Set(const SharedConstJsonDocument& ptrjsChange)
{
    Append(m_sets, std::string(), ptrjsChange);
    if (m_bEchoSets && ptrjsChange)
        emit signalSet(ptrjsChange);
}

void CRecordingDeviceLink::SendCommand(const std::string& strCommand)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_commands.push_back(strCommand);
    }
    m_recorded.notify_all();
}

bool CRecordingDeviceLink::Query(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer)
{
    SharedConstJsonDocument answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queries.push_back(strQuery);
        const auto found = m_queryAnswers.find(strQuery);
        if (found != m_queryAnswers.end())
            answer = found->second;
    }
    m_recorded.notify_all();
    if (!ptrjsAnswer || !answer)
        return false;
    JsonCopyFrom(*ptrjsAnswer, *answer, ptrjsAnswer->GetAllocator());
    return true;
}

void CRecordingDeviceLink::Publish(const std::string& strChannel, const SharedConstJsonDocument& ptrjsDocument)
{
    Append(m_publishes, strChannel, ptrjsDocument);
}

void CRecordingDeviceLink::EngineIOChanged()
{
    ++m_engineIOChangedCount;
}

void CRecordingDeviceLink::EngineLoaded()
{
    ++m_engineLoadedCount;
}

} // namespace quarna_test
