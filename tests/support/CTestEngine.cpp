#include "CTestEngine.h"

#include "json/Json.h"

#include <QCoreApplication>
#include <QThread>

#include <stdexcept>

namespace quarna_test {

namespace {

std::string DocumentText(const SharedConstJsonDocument& document)
{
    return document ? JsonToString(*document) : std::string("<none>");
}

} // namespace

const char* CTestEngine::InitialState()
{
    return R"({"music":{"counter":0,"mixer":{)"
           R"("busses":[)"
           R"({"id":7,"name":"FX 1","reverb":{"enabled":true,"time":25,"predelay":10,"damping":0.5}},)"
           R"({"id":8,"name":"FX 2","reverb":{"enabled":false,"time":12,"predelay":0,"damping":0.25}}],)"
           R"("strips":[)"
           R"({"id":1,"eq":{"enabled":true,"bands":[{"gain":30,"freq":100},{"gain":-20,"freq":1000}]},)"
           R"("dynamics":{"enabled":false,"threshold":-200}},)"
           R"({"id":2,"eq":{"enabled":false,"bands":[{"gain":0,"freq":100},{"gain":0,"freq":1000}]},)"
           R"("dynamics":{"enabled":true,"threshold":-100}}]}}})";
}

CTestEngine::CTestEngine(std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc_interface> ptrLink,
                         std::vector<std::string> categories)
    : qt_oem_qven_engine_base(ptrLink)
    , m_strRoot(ptrLink ? ptrLink->GetEngineRootPath() : std::string(kDefaultRoot))
    , m_Categories(std::move(categories))
{
    if (!JsonParse(m_State, InitialState()))
        throw std::logic_error("the test engine's initial state does not parse");
}

CTestEngine::~CTestEngine() = default;

std::vector<CTestEngine::Call> CTestEngine::Calls() const
{
    std::lock_guard<std::mutex> lock(m_CallsLock);
    return m_Calls;
}

std::size_t CTestEngine::CallCount(std::string_view slot) const
{
    std::lock_guard<std::mutex> lock(m_CallsLock);
    std::size_t n = 0;
    for (const Call& call : m_Calls)
        n += call.slot == slot ? 1 : 0;
    return n;
}

void CTestEngine::ClearCalls()
{
    std::lock_guard<std::mutex> lock(m_CallsLock);
    m_Calls.clear();
}

bool CTestEngine::WaitForCalls(std::string_view slot, std::size_t count, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Queued slots run only when this thread's events are processed.
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        std::unique_lock<std::mutex> lock(m_CallsLock);
        std::size_t n = 0;
        for (const Call& call : m_Calls)
            n += call.slot == slot ? 1 : 0;
        if (n >= count)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // Woken by a record, or after a short while to process new events.
        m_Called.wait_for(lock, std::chrono::milliseconds(5));
    }
}

std::string CTestEngine::ValueText(const std::string& strAbsolutePath) const
{
    std::lock_guard<std::recursive_mutex> lock(m_EngineLock);
    const JsonValue* value = JsonPathFind(m_strRoot, static_cast<const JsonValue*>(&m_State), strAbsolutePath);
    return value ? JsonToString(*value) : std::string();
}

void CTestEngine::SetValue(bool, const std::string& strAbsolutePath, const JsonValue& value, bool)
{
    std::lock_guard<std::recursive_mutex> lock(m_EngineLock);
    if (JsonValue* target = JsonPathFind(m_strRoot, static_cast<JsonValue*>(&m_State), strAbsolutePath))
        JsonCopyFrom(*target, value, m_State.GetAllocator());
}

void CTestEngine::ToJson(bool, JsonValue& value, MemoryPoolAllocator& allocator)
{
    std::lock_guard<std::recursive_mutex> lock(m_EngineLock);
    JsonCopyFrom(value, m_State, allocator);
    PresetsToJson(JsonGetOrAddMember(value, "presets", allocator), allocator);
    SubsetsToJson(JsonGetOrAddMember(value, "subsets", allocator), allocator);
}

std::string CTestEngine::GetStorageSubDir()
{
    return "music/";
}

std::vector<std::string> CTestEngine::GetSubsetCategories()
{
    return m_Categories;
}

void CTestEngine::Record(const char* slot, std::vector<std::string> args)
{
    {
        std::lock_guard<std::mutex> lock(m_CallsLock);
        m_Calls.push_back({slot, std::this_thread::get_id(), std::move(args)});
    }
    m_Called.notify_all();
}

bool CTestEngine::slotShutdown()
{
    Record("slotShutdown");
    return qt_oem_qven_engine_base::slotShutdown();
}

void CTestEngine::slotSet(const SharedConstJsonDocument& ptrjsDocument)
{
    Record("slotSet", {DocumentText(ptrjsDocument)});
}

void CTestEngine::slotQuery(const SharedConstJsonDocument& ptrjsDocument)
{
    Record("slotQuery", {DocumentText(ptrjsDocument)});
}

void CTestEngine::slotStatus(const SharedConstJsonDocument& ptrjsDocument)
{
    Record("slotStatus", {DocumentText(ptrjsDocument)});
}

void CTestEngine::slotMeters(const SharedConstJsonDocument& ptrjsDocument)
{
    Record("slotMeters", {DocumentText(ptrjsDocument)});
}

bool CTestEngine::slotEngine_is_present()
{
    Record("slotEngine_is_present");
    return qt_oem_qven_engine_base::slotEngine_is_present();
}

bool CTestEngine::slotEngine_Configure(const SharedConstJsonDocument& ptrjsConfig)
{
    bool bApplied = false;
    if (ptrjsConfig && ptrjsConfig->IsObject()) {
        const JsonMember* path = JsonLocateMember(*ptrjsConfig, "path");
        const JsonMember* value = JsonLocateMember(*ptrjsConfig, "value");
        if (path && value && path->value.IsString()) {
            SetValue(false, JsonReadStdString(path->value), value->value, false);
            bApplied = true;
        }
    }
    // Recorded after the change is applied, so that a waiting test sees it.
    Record("slotEngine_Configure", {DocumentText(ptrjsConfig)});
    return bApplied;
}

void CTestEngine::slotEngine_SendCommand(const std::string& strCommand)
{
    Record("slotEngine_SendCommand", {strCommand});
}

bool CTestEngine::slotEngine_SendQuery(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer)
{
    Record("slotEngine_SendQuery", {strQuery});
    return qt_oem_qven_engine_base::slotEngine_SendQuery(strQuery, ptrjsAnswer);
}

void CTestEngine::slotEngine_GetStorageDir(std::string& strStorageDir)
{
    Record("slotEngine_GetStorageDir");
    qt_oem_qven_engine_base::slotEngine_GetStorageDir(strStorageDir);
}

void CTestEngine::slotEngine_Load(const std::string& strStorageName)
{
    Record("slotEngine_Load", {strStorageName});
}

void CTestEngine::slotEngine_Save(const std::string& strStorageName)
{
    qt_oem_qven_engine_base::slotEngine_Save(strStorageName);
    Record("slotEngine_Save", {strStorageName});
}

void CTestEngine::slotEngine_Recall(const std::string& strStorageName, const std::string& strPath)
{
    qt_oem_qven_engine_base::slotEngine_Recall(strStorageName, strPath);
    Record("slotEngine_Recall", {strStorageName, strPath});
}

void CTestEngine::slotEngine_Store(const std::string& strStorageName, const std::string& strPath)
{
    qt_oem_qven_engine_base::slotEngine_Store(strStorageName, strPath);
    Record("slotEngine_Store", {strStorageName, strPath});
}

void CTestEngine::slotEngine_Delete(const std::string& strStorageName)
{
    qt_oem_qven_engine_base::slotEngine_Delete(strStorageName);
    Record("slotEngine_Delete", {strStorageName});
}

void CTestEngine::slotEngine_ResetToFactory()
{
    qt_oem_qven_engine_base::slotEngine_ResetToFactory();
    Record("slotEngine_ResetToFactory");
}

bool CTestEngine::slotEngine_GetIOs(const SharedJsonDocument& ptrjsConfig)
{
    Record("slotEngine_GetIOs");
    return qt_oem_qven_engine_base::slotEngine_GetIOs(ptrjsConfig);
}

bool CTestEngine::slotEngine_GetConfig(const SharedJsonDocument& ptrjsConfig)
{
    Record("slotEngine_GetConfig");
    return qt_oem_qven_engine_base::slotEngine_GetConfig(ptrjsConfig);
}

} // namespace quarna_test
