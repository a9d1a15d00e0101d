#include "devicelink/enginebase/qt_oem_qven_engine_base.h"

#include "json/ChangeDocument.h"
#include "devicelink/JsonRemoveMember.h"
#include "devicelink/StorageName.h"
#include "devicelink/enginebase/StorageFile.h"
#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonStrings.h"
#include "json/JsonWriter.h"
#include "json/TraceLog.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <unistd.h>
#include <utility>

namespace oem_ui_process {

namespace {

// Writes the text unless the file holds it already: an unchanged state
// neither touches the file nor rotates its backup. True when the file was
// written.
bool StoreIfChanged(const std::string& strText, const std::string& strFile)
{
    std::string strCurrent;
    if (read_storage_file(strFile, strCurrent) && strCurrent == strText)
        return false;
    if (!write_configuration_to_storage(strText, strFile)) {
        TRACE(3, "write_configuration_to_storage(%s) failed\n", strFile.c_str());
        return false;
    }
    return true;
}

constexpr int kTableSize = 18;
constexpr const char* kSettingsChannel = "/ravenna/settings";
constexpr const char* kMainStorageName = "main";
constexpr const char* kMissionFile = "mission.cfg";
constexpr std::string_view kIdFilterStart = "[?(@.id==";
constexpr std::string_view kIdFilterEnd = ")][0]";

std::string EngineFileName(const std::string& strStorageName)
{
    return "engine_" + strStorageName + ".cfg";
}

std::string LumoFileName(const std::string& strStorageName)
{
    return "lumo_" + strStorageName + ".cfg";
}

bool CanOpenForReading(const std::string& strFile)
{
    const int fd = ::open(strFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// A refused name is shown without its control bytes: it came from outside
// and must not drive the terminal.
std::string Printable(std::string_view text)
{
    constexpr std::size_t kShown = 80;
    std::string shown;
    for (const char c : text.substr(0, kShown))
        shown += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > kShown)
        shown += "...";
    return shown;
}

// Decimal digits as an unsigned number; digits beyond its range saturate,
// so that an index too long for any table is still reported as out of range.
unsigned ParseIndex(std::string_view digits)
{
    std::uint64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > std::numeric_limits<unsigned>::max())
            return std::numeric_limits<unsigned>::max();
    }
    return static_cast<unsigned>(value);
}

std::size_t CountDigits(std::string_view text, std::size_t from)
{
    std::size_t n = 0;
    while (from + n < text.size() && text[from + n] >= '0' && text[from + n] <= '9')
        ++n;
    return n;
}

// The first "[?(@.id==" digits ")][0]" anywhere in the path.
bool FindIdFilter(std::string_view path, unsigned& index)
{
    for (std::size_t start = path.find(kIdFilterStart); start != std::string_view::npos;
         start = path.find(kIdFilterStart, start + 1)) {
        const std::size_t digitsAt = start + kIdFilterStart.size();
        const std::size_t digits = CountDigits(path, digitsAt);
        if (digits > 0 && path.substr(digitsAt + digits, kIdFilterEnd.size()) == kIdFilterEnd) {
            index = ParseIndex(path.substr(digitsAt, digits));
            return true;
        }
    }
    return false;
}

// The whole path: category, "[?(@.id==", digits, ")][0]" and nothing after.
bool MatchSubsetPath(std::string_view path, std::string& category, unsigned& index)
{
    if (path.size() < kIdFilterEnd.size() || path.substr(path.size() - kIdFilterEnd.size()) != kIdFilterEnd)
        return false;
    const std::string_view head = path.substr(0, path.size() - kIdFilterEnd.size());
    std::size_t digits = 0;
    while (digits < head.size() && head[head.size() - 1 - digits] >= '0' && head[head.size() - 1 - digits] <= '9')
        ++digits;
    if (digits == 0)
        return false;
    const std::string_view rest = head.substr(0, head.size() - digits);
    if (rest.size() < kIdFilterStart.size() || rest.substr(rest.size() - kIdFilterStart.size()) != kIdFilterStart)
        return false;
    category.assign(rest.substr(0, rest.size() - kIdFilterStart.size()));
    index = ParseIndex(head.substr(head.size() - digits));
    return true;
}

void AppendChange(const SharedJsonDocument& ptrjsChanges, const std::string& strPath, const JsonValue& value)
{
    if (!ptrjsChanges)
        return;
    JsonDocument& changes = *ptrjsChanges;
    if (changes.IsNull())
        changes.SetArray();
    if (!changes.IsArray())
        return;
    MemoryPoolAllocator& allocator = changes.GetAllocator();
    JsonValue change(rapidjson::kObjectType);
    JsonAddStringMember(change, "path", strPath, allocator);
    JsonValue copy;
    JsonCopyFrom(copy, value, allocator);
    change.AddMember(rapidjson::StringRef("value"), copy, allocator);
    changes.PushBack(change, allocator);
}

const std::string& NoEngineRoot()
{
    static const std::string empty;
    return empty;
}

} // namespace

qt_oem_qven_engine_base::qt_oem_qven_engine_base(std::shared_ptr<qt_oem_qven_device_ipc_interface> ptrDeviceIPC)
    : m_ptrDeviceIPC(std::move(ptrDeviceIPC))
{
}

qt_oem_qven_engine_base::~qt_oem_qven_engine_base() = default;

bool qt_oem_qven_engine_base::Init(const std::string& strEngineName)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) {
        // Without it the files would land in whatever the working folder is.
        TRACE(3, "unable to determine the documents folder\n");
        return false;
    }
    m_strStorageFolder = documents.toStdString() + "/QVEN/" + strEngineName + "/mnt_oem_config";
    m_strStorageDir = m_strStorageFolder + "/" + GetStorageSubDir();
    std::filesystem::create_directories(m_strStorageDir);

    if (!m_ptrDeviceIPC)
        return false;

    using Link = qt_oem_qven_device_ipc_interface;
    using Self = qt_oem_qven_engine_base;
    Link* link = m_ptrDeviceIPC.get();
    const auto direct = static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection);
    const auto queued = Qt::QueuedConnection;
    // Every connection is attempted even after one has failed.
    bool bConnected = true;
    auto made = [&bConnected](const QMetaObject::Connection& connection) {
        bConnected = static_cast<bool>(connection) && bConnected;
    };
    made(connect(link, &Link::signalShutdown, this, &Self::slotShutdown, direct));
    made(connect(link, &Link::signalSet, this, &Self::slotSet, queued));
    made(connect(link, &Link::signalStatus, this, &Self::slotStatus, queued));
    made(connect(link, &Link::signalQuery, this, &Self::slotQuery, queued));
    // Meters come as complete snapshots, often faster than a busy main
    // thread handles them: only the newest waits (OfferMeters).
    m_MetersConnection = connect(
        link, &Link::signalMeters, this, [this](const SharedConstJsonDocument& ptrjsDocument) { OfferMeters(ptrjsDocument); },
        Qt::DirectConnection);
    made(m_MetersConnection);
    made(connect(link, &Link::signalEngine_Configure, this, &Self::slotEngine_Configure, queued));
    made(connect(link, &Link::signalEngine_SendCommand, this, &Self::slotEngine_SendCommand, queued));
    made(connect(link, &Link::signalEngine_SendQuery, this, &Self::slotEngine_SendQuery, direct));
    made(connect(link, &Link::signalEngine_GetStorageDir, this, &Self::slotEngine_GetStorageDir, direct));
    made(connect(link, &Link::signalEngine_Load, this, &Self::slotEngine_Load, queued));
    made(connect(link, &Link::signalEngine_Save, this, &Self::slotEngine_Save, queued));
    made(connect(link, &Link::signalEngine_Recall, this, &Self::slotEngine_Recall, queued));
    made(connect(link, &Link::signalEngine_Store, this, &Self::slotEngine_Store, queued));
    made(connect(link, &Link::signalEngine_Delete, this, &Self::slotEngine_Delete, queued));
    made(connect(link, &Link::signalEngine_ResetToFactory, this, &Self::slotEngine_ResetToFactory, direct));
    made(connect(link, &Link::signalEngine_is_present, this, &Self::slotEngine_is_present, direct));
    made(connect(link, &Link::signalEngine_GetIOs, this, &Self::slotEngine_GetIOs, direct));
    made(connect(link, &Link::signalEngine_GetConfig, this, &Self::slotEngine_GetConfig, direct));
    return bConnected;
}

void qt_oem_qven_engine_base::Stop()
{
    if (!m_ptrDeviceIPC)
        return;
    using Link = qt_oem_qven_device_ipc_interface;
    using Self = qt_oem_qven_engine_base;
    Link* link = m_ptrDeviceIPC.get();
    disconnect(link, &Link::signalShutdown, this, &Self::slotShutdown);
    disconnect(link, &Link::signalSet, this, &Self::slotSet);
    disconnect(link, &Link::signalStatus, this, &Self::slotStatus);
    disconnect(link, &Link::signalQuery, this, &Self::slotQuery);
    disconnect(m_MetersConnection);
    disconnect(link, &Link::signalEngine_Configure, this, &Self::slotEngine_Configure);
    disconnect(link, &Link::signalEngine_SendCommand, this, &Self::slotEngine_SendCommand);
    disconnect(link, &Link::signalEngine_SendQuery, this, &Self::slotEngine_SendQuery);
    disconnect(link, &Link::signalEngine_GetStorageDir, this, &Self::slotEngine_GetStorageDir);
    disconnect(link, &Link::signalEngine_Load, this, &Self::slotEngine_Load);
    disconnect(link, &Link::signalEngine_Save, this, &Self::slotEngine_Save);
    disconnect(link, &Link::signalEngine_Recall, this, &Self::slotEngine_Recall);
    disconnect(link, &Link::signalEngine_Store, this, &Self::slotEngine_Store);
    disconnect(link, &Link::signalEngine_Delete, this, &Self::slotEngine_Delete);
    disconnect(link, &Link::signalEngine_ResetToFactory, this, &Self::slotEngine_ResetToFactory);
    disconnect(link, &Link::signalEngine_is_present, this, &Self::slotEngine_is_present);
    disconnect(link, &Link::signalEngine_GetIOs, this, &Self::slotEngine_GetIOs);
    disconnect(link, &Link::signalEngine_GetConfig, this, &Self::slotEngine_GetConfig);
}

void qt_oem_qven_engine_base::SetValue(bool, const std::string&, const JsonValue&, bool)
{
}

void qt_oem_qven_engine_base::ToJson(bool, JsonValue&, MemoryPoolAllocator&)
{
}

std::string qt_oem_qven_engine_base::GetEngineFilePath(const std::string& strStorageName) const
{
    return m_strStorageDir + EngineFileName(strStorageName);
}

std::string qt_oem_qven_engine_base::GetLumoFilePath(const std::string& strStorageName) const
{
    return m_strStorageDir + LumoFileName(strStorageName);
}

bool qt_oem_qven_engine_base::CheckStorageName(std::string_view strStorageName)
{
    // Names from the engine process and from change documents become file
    // names: "../x" or "a/b" must never reach a path.
    if (IsValidStorageName(strStorageName))
        return true;
    TRACE(3, "invalid storage name refused: \"%s\"\n", Printable(strStorageName).c_str());
    return false;
}

void qt_oem_qven_engine_base::OfferMeters(const SharedConstJsonDocument& ptrjsDocument)
{
    // Runs on the emitting thread. A snapshot that finds one waiting takes
    // its place in the queue (it may so overtake documents queued after the
    // one it replaces; meters depend on none of them).
    if (!m_Meters.Offer(ptrjsDocument))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (SharedConstJsonDocument ptrjsMeters = m_Meters.Take())
                slotMeters(ptrjsMeters);
        },
        Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------
// Slots

bool qt_oem_qven_engine_base::slotShutdown()
{
    // Runs on the emitting thread (the channel's worker): the quit has to be
    // carried out by the main thread's event loop.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, "quit", Qt::QueuedConnection);
    return true;
}

void qt_oem_qven_engine_base::slotSet(const SharedConstJsonDocument&)
{
}

void qt_oem_qven_engine_base::slotQuery(const SharedConstJsonDocument&)
{
}

void qt_oem_qven_engine_base::slotStatus(const SharedConstJsonDocument&)
{
}

void qt_oem_qven_engine_base::slotMeters(const SharedConstJsonDocument&)
{
}

bool qt_oem_qven_engine_base::slotEngine_is_present()
{
    return true;
}

bool qt_oem_qven_engine_base::slotEngine_Configure(const SharedConstJsonDocument&)
{
    return false;
}

void qt_oem_qven_engine_base::slotEngine_SendCommand(const std::string&)
{
}

bool qt_oem_qven_engine_base::slotEngine_SendQuery(const std::string&, const SharedJsonDocument&)
{
    return false;
}

void qt_oem_qven_engine_base::slotEngine_GetStorageDir(std::string& strStorageDir)
{
    strStorageDir = m_strStorageDir;
}

void qt_oem_qven_engine_base::slotEngine_Load(const std::string&)
{
}

template <typename Change>
void qt_oem_qven_engine_base::ChangeStorage(const std::string& strStorageName, const char* strRefusal,
                                            Change&& change)
{
    if (!CheckStorageName(strStorageName))
        return;
    Publications publications;
    {
        std::lock_guard<std::mutex> lock(m_StorageLock);
        if (m_bResetPending) {
            TRACE(6, "%s", strRefusal);
            return;
        }
        if (!change(publications))
            return;
    }
    PublishAll(publications);
}

void qt_oem_qven_engine_base::slotEngine_Save(const std::string& strStorageName)
{
    ChangeStorage(strStorageName, "Save disabled because \"reboot to factory\" is pending\n",
                  [&](Publications& publications) {
                      JsonDocument document;
                      ToJson(true, document, document.GetAllocator());
                      const std::string strText = JsonToString(document);
                      const std::string strFile = GetEngineFilePath(strStorageName);
                      if (!StoreIfChanged(strText, strFile))
                          return false;
                      publications.presets = ReloadPreset(strStorageName);
                      return true;
                  });
}

void qt_oem_qven_engine_base::slotEngine_Delete(const std::string& strStorageName)
{
    ChangeStorage(strStorageName, "Delete is disabled because \"reboot to factory\" is pending\n",
                  [&](Publications& publications) {
                      const std::string strFile = GetEngineFilePath(strStorageName);
                      // The deleted state survives as the backup until that
                      // name is saved again. The rename replaces the old
                      // backup in one step.
                      if (CanOpenForReading(strFile)) {
                          const std::string strBackup = strFile + StorageFile::kBackupSuffix;
                          if (::rename(strFile.c_str(), strBackup.c_str()) != 0)
                              TRACE(3, "unable to delete %s (%s)\n", strFile.c_str(), std::strerror(errno));
                      }
                      publications.presets = ReloadPreset(strStorageName);
                      publications.subsets = ReloadSubset(strStorageName);
                      return true;
                  });
}

void qt_oem_qven_engine_base::slotEngine_ResetToFactory()
{
    TRACE(6, "Reboot to Factory !!!!!!!!!!!!!!!!!!!!!\n");
    std::lock_guard<std::mutex> lock(m_StorageLock);
    // Never cleared while the program runs: nothing may write a state back
    // over the reset before the device restarts.
    m_bResetPending = true;

    const std::string strMainEngine = EngineFileName(kMainStorageName);
    const std::string strMainLumo = LumoFileName(kMainStorageName);
    std::error_code error;
    for (std::filesystem::directory_iterator it(m_strStorageFolder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string strEntry = it->path().string();
        std::printf("\"%s\"\n", strEntry.c_str());
        std::fflush(stdout);
        for (const std::string& strFile : {strEntry + "/" + strMainEngine, strEntry + "/" + strMainLumo}) {
            StorageFile::Remove(strFile);
            StorageFile::Remove(strFile + StorageFile::kBackupSuffix);
        }
    }
    if (!m_strStorageFolder.empty())
        StorageFile::Remove(m_strStorageFolder + "/" + kMissionFile);
}

bool qt_oem_qven_engine_base::slotEngine_GetIOs(const SharedJsonDocument&)
{
    return false;
}

bool qt_oem_qven_engine_base::slotEngine_GetConfig(const SharedJsonDocument&)
{
    return false;
}

// ---------------------------------------------------------------------------
// Presets and subsets

void qt_oem_qven_engine_base::InitPresets()
{
    std::vector<PresetEntry> presets;
    presets.reserve(kTableSize);
    for (int i = 0; i < kTableSize; ++i) {
        const std::string strName = "preset_" + std::to_string(i);
        presets.emplace_back(true, i, GetEngineFilePath(strName), GetLumoFilePath(strName));
    }
    std::lock_guard<std::mutex> lock(m_TablesLock);
    m_Presets.swap(presets);
}

void qt_oem_qven_engine_base::InitSubsets()
{
    std::map<std::string, std::vector<PresetEntry>> subsets;
    for (const std::string& strCategory : GetSubsetCategories()) {
        if (subsets.count(strCategory))
            continue;
        std::vector<PresetEntry> entries;
        entries.reserve(kTableSize);
        for (int i = 0; i < kTableSize; ++i)
            entries.emplace_back(false, i, GetEngineFilePath(strCategory + "_" + std::to_string(i)), std::string());
        subsets.emplace(strCategory, std::move(entries));
    }
    std::lock_guard<std::mutex> lock(m_TablesLock);
    m_Subsets.swap(subsets);
}

void qt_oem_qven_engine_base::PresetsToJson(JsonValue& value, MemoryPoolAllocator& allocator)
{
    std::lock_guard<std::mutex> lock(m_TablesLock);
    value.SetArray();
    for (const PresetEntry& entry : m_Presets) {
        JsonValue element;
        entry.ToJson(element, allocator);
        value.PushBack(element, allocator);
    }
}

void qt_oem_qven_engine_base::SubsetsToJson(JsonValue& value, MemoryPoolAllocator& allocator)
{
    std::lock_guard<std::mutex> lock(m_TablesLock);
    value.SetObject();
    for (const auto& [strCategory, entries] : m_Subsets) {
        JsonValue list(rapidjson::kArrayType);
        for (const PresetEntry& entry : entries) {
            JsonValue element;
            entry.ToJson(element, allocator);
            list.PushBack(element, allocator);
        }
        JsonGetOrAddMemberCopy(value, strCategory, allocator) = list;
    }
}

void qt_oem_qven_engine_base::SetPreset(const std::string& strPath, const JsonValue& value,
                                        const SharedJsonDocument& ptrjsChanges)
{
    unsigned index = 0;
    if (!FindIdFilter(strPath, index))
        return;
    if (index >= m_Presets.size()) {
        TRACE(3, "Preset index(%u) out of range\n", index);
        return;
    }
    PresetEntry entry = m_Presets[index];
    if (entry.UpdateProperties(std::string_view(), value)) {
        std::lock_guard<std::mutex> lock(m_TablesLock);
        m_Presets[index] = std::move(entry);
    }
    const std::string& strRoot = m_ptrDeviceIPC ? m_ptrDeviceIPC->GetEngineRootPath() : NoEngineRoot();
    AppendChange(ptrjsChanges, strRoot + ".presets" + strPath, value);
}

void qt_oem_qven_engine_base::SetSubset(const std::string& strPath, const JsonValue& value,
                                        const SharedJsonDocument& ptrjsChanges)
{
    std::string strCategory;
    unsigned index = 0;
    if (!MatchSubsetPath(strPath, strCategory, index))
        return;
    const auto table = m_Subsets.find(strCategory);
    if (table == m_Subsets.end()) {
        TRACE(3, "strPath %s invalid\n", strPath.c_str());
        return;
    }
    if (index >= table->second.size()) {
        TRACE(3, "Preset index(%u) out of range\n", index);
        return;
    }
    PresetEntry entry = table->second[index];
    if (entry.UpdateProperties(std::string_view(), value)) {
        std::lock_guard<std::mutex> lock(m_TablesLock);
        table->second[index] = std::move(entry);
    }
    const std::string& strRoot = m_ptrDeviceIPC ? m_ptrDeviceIPC->GetEngineRootPath() : NoEngineRoot();
    AppendChange(ptrjsChanges, strPath.empty() ? strRoot + ".subsets" : strRoot + ".subsets." + strPath, value);
}

void qt_oem_qven_engine_base::RefreshPreset(const std::string& strStorageName)
{
    PublishAll({ReloadPreset(strStorageName), SharedJsonDocument()});
}

void qt_oem_qven_engine_base::RefreshSubset(const std::string& strStorageName)
{
    PublishAll({SharedJsonDocument(), ReloadSubset(strStorageName)});
}

void qt_oem_qven_engine_base::slotEngine_Store(const std::string& strStorageName, const std::string& strPath)
{
    ChangeStorage(strStorageName, "Save disabled because \"reboot to factory\" is pending\n",
                  [&](Publications& publications) {
                      std::string strCategory;
                      if (!SubsetCategoryOf(strPath, strCategory))
                          return false;
                      const std::string strFile = GetEngineFilePath(strStorageName);
                      // A missing or unreadable file leaves the document
                      // null; the store then starts a new file.
                      JsonDocument stored;
                      read_configuration_from_storage(strFile, stored);
                      if (stored.IsObject())
                          JsonRemoveMember(stored, strCategory);

                      JsonDocument tree;
                      ToJson(true, tree, tree.GetAllocator());
                      const std::string& strRoot =
                          m_ptrDeviceIPC ? m_ptrDeviceIPC->GetEngineRootPath() : NoEngineRoot();
                      const JsonValue* section =
                          JsonPathFind(strRoot, static_cast<const JsonValue*>(&tree), strPath);
                      if (!section) {
                          TRACE(3, "%s not found in engine json tree\n", strPath.c_str());
                          return false;
                      }
                      MemoryPoolAllocator& allocator = stored.GetAllocator();
                      JsonCopyFrom(JsonGetOrAddMemberCopy(stored, strCategory, allocator), *section, allocator);

                      const std::string strText = JsonToString(stored);
                      if (!StoreIfChanged(strText, strFile))
                          return false;
                      publications.subsets = ReloadSubset(strStorageName);
                      return true;
                  });
}

void qt_oem_qven_engine_base::slotEngine_Recall(const std::string& strStorageName, const std::string& strPath)
{
    if (!CheckStorageName(strStorageName))
        return;
    std::string strCategory;
    if (!SubsetCategoryOf(strPath, strCategory))
        return;
    const std::string strFile = GetEngineFilePath(strStorageName);
    JsonDocument stored;
    if (!read_configuration_from_storage(strFile, stored)) {
        TRACE(3, "unable to load from %s\n", strStorageName.c_str());
        return;
    }
    const JsonMember* section = stored.IsObject() ? JsonLocateMember(stored, strCategory) : nullptr;
    if (!section) {
        TRACE(3, "Category %s not present in subset file %s\n", strCategory.c_str(), strFile.c_str());
        return;
    }
    // Applied like any other change to that path; the path may name another
    // element than the one the section was stored from.
    SharedJsonDocument change = NewChangeDocument(strPath, section->value);
    if (change && m_ptrDeviceIPC)
        m_ptrDeviceIPC->Set(change);
}

// ---------------------------------------------------------------------------

bool qt_oem_qven_engine_base::SubsetCategoryOf(const std::string& strPath, std::string& strCategory)
{
    const std::size_t dot = strPath.rfind('.');
    if (dot == std::string::npos || dot + 1 == strPath.size()) {
        TRACE(3, "invalid SourceTarget: %s\n", strPath.c_str());
        return false;
    }
    strCategory = strPath.substr(dot + 1);
    const std::vector<std::string> categories = GetSubsetCategories();
    if (std::find(categories.begin(), categories.end(), strCategory) == categories.end()) {
        TRACE(3, "invalid subset category: %s\n", strCategory.c_str());
        return false;
    }
    return true;
}

SharedJsonDocument qt_oem_qven_engine_base::ReloadPreset(const std::string& strStorageName)
{
    const std::string strFile = GetEngineFilePath(strStorageName);
    for (std::size_t i = 0; i < m_Presets.size(); ++i) {
        if (m_Presets[i].GetEngineFile() != strFile)
            continue;
        // The files are read outside the tables lock; readers on other
        // threads see the old entry until then.
        PresetEntry entry = m_Presets[i];
        entry.Reload();
        {
            std::lock_guard<std::mutex> lock(m_TablesLock);
            m_Presets[i] = std::move(entry);
        }
        return NewTablePublication(true);
    }
    return SharedJsonDocument();
}

SharedJsonDocument qt_oem_qven_engine_base::ReloadSubset(const std::string& strStorageName)
{
    const std::string strFile = GetEngineFilePath(strStorageName);
    bool bReloaded = false;
    for (auto& [strCategory, entries] : m_Subsets) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].GetEngineFile() != strFile)
                continue;
            PresetEntry entry = entries[i];
            entry.Reload();
            {
                std::lock_guard<std::mutex> lock(m_TablesLock);
                entries[i] = std::move(entry);
            }
            bReloaded = true;
            break;
        }
    }
    return bReloaded ? NewTablePublication(false) : SharedJsonDocument();
}

SharedJsonDocument qt_oem_qven_engine_base::NewTablePublication(bool bPresets)
{
    if (!m_ptrDeviceIPC)
        return SharedJsonDocument();
    SharedJsonDocument document = NewJsonDocument();
    if (!document)
        return document;
    MemoryPoolAllocator& allocator = document->GetAllocator();
    document->SetArray();
    JsonValue change(rapidjson::kObjectType);
    JsonAddStringMember(change, "path",
                        m_ptrDeviceIPC->GetEngineRootPath() + (bPresets ? ".presets" : ".subsets"), allocator);
    JsonValue table;
    if (bPresets)
        PresetsToJson(table, allocator);
    else
        SubsetsToJson(table, allocator);
    change.AddMember(rapidjson::StringRef("value"), table, allocator);
    document->PushBack(change, allocator);
    return document;
}

void qt_oem_qven_engine_base::PublishAll(const Publications& publications)
{
    if (!m_ptrDeviceIPC)
        return;
    if (publications.presets)
        m_ptrDeviceIPC->Publish(kSettingsChannel, publications.presets);
    if (publications.subsets)
        m_ptrDeviceIPC->Publish(kSettingsChannel, publications.subsets);
}

} // namespace oem_ui_process
