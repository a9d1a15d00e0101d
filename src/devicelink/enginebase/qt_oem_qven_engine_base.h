#pragma once

// The base of every mission engine that runs inside the application.
//
// It keeps the engine's storage directory (the documents folder, "QVEN", the
// engine name, "mnt_oem_config" and the engine's own sub-folder), answers the
// device engine's requests that the device link delivers as signals, saves
// and deletes stored states, runs the factory reset, and keeps the preset and
// subset tables with the subset store and recall.
//
// Files in the storage dir: "engine_<name>.cfg" written by this program,
// "lumo_<name>.cfg" written by the device engine, each with one ".bak" copy
// (see StorageFile). Storage names that arrive from outside must match
// [A-Za-z0-9_-]{1,64}; any other is refused before a path is built from it.
//
// Threads: the object lives on the main thread, where its queued slots run.
// The slots connected directly (shutdown, presence, query, storage dir,
// factory reset, I/Os, configuration) run on the emitting thread, beside the
// main thread. Locks, always taken in this order: the storage lock (saving,
// storing, deleting, factory reset), the derived engine's own lock (inside
// ToJson), the tables lock (the preset and subset tables, which direct slots
// may read through ToJson while the main thread reloads an entry). Nothing is
// published while the storage lock is held: a publication may wait for the
// device engine, which may itself be waiting for the factory reset.

#include "devicelink/CCoalescedDocument.h"
#include "devicelink/enginebase/PresetEntry.h"
#include "devicelink/qt_oem_qven_device_ipc_interface.h"
#include "json/MemoryPoolAllocator.h"

#include <QObject>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace oem_ui_process {

class qt_oem_qven_engine_base : public QObject {
    Q_OBJECT

public:
    static constexpr int kSlotCount = 18;

    // The link may be empty; Init then fails.
    explicit qt_oem_qven_engine_base(std::shared_ptr<qt_oem_qven_device_ipc_interface> ptrDeviceIPC);
    // Does not Stop: the derived engine stops before it is destroyed.
    ~qt_oem_qven_engine_base() override;

    // Sets the storage folder and dir, creates the dir (an error of the file
    // system is thrown as std::filesystem::filesystem_error) and connects
    // the link's engine signals. False when the link is empty or a
    // connection could not be made; the dir exists all the same.
    virtual bool Init(const std::string& strEngineName);
    // Removes the connections made by Init.
    virtual void Stop();

    // Applies a value at an absolute path of the engine's state tree.
    virtual void SetValue(bool bStorage, const std::string& strAbsolutePath, const JsonValue& value, bool bSend);
    // Exports the whole state tree (bStorage: the form written to storage).
    virtual void ToJson(bool bStorage, JsonValue& value, MemoryPoolAllocator& allocator);
    // The engine's sub-folder of the storage folder, ending in "/".
    virtual std::string GetStorageSubDir() = 0;
    // The subset categories, e.g. "reverb", "eq", "dynamics".
    virtual std::vector<std::string> GetSubsetCategories() = 0;

    std::string GetEngineFilePath(const std::string& strStorageName) const;
    std::string GetLumoFilePath(const std::string& strStorageName) const;
    const std::string& GetStorageDir() const { return m_strStorageDir; }
    const std::string& GetStorageFolder() const { return m_strStorageFolder; }

    // Rebuilds the preset table (preset_0 … preset_17) and the subset tables
    // (one per category, <category>_0 … <category>_17) from the files.
    void InitPresets();
    void InitSubsets();
    // The "presets" array and the "subsets" object of the engine tree.
    void PresetsToJson(JsonValue& value, MemoryPoolAllocator& allocator);
    void SubsetsToJson(JsonValue& value, MemoryPoolAllocator& allocator);
    // Property changes of one entry; the path follows "presets" or
    // "subsets" (without the "."). The change is echoed into the change
    // list when one is given.
    void SetPreset(const std::string& strPath, const JsonValue& value, const SharedJsonDocument& ptrjsChanges);
    void SetSubset(const std::string& strPath, const JsonValue& value, const SharedJsonDocument& ptrjsChanges);
    // Reload the entry of that storage name and publish its table.
    void RefreshPreset(const std::string& strStorageName);
    void RefreshSubset(const std::string& strStorageName);

public slots:
    virtual bool slotShutdown();
    virtual void slotSet(const SharedConstJsonDocument& ptrjsDocument);
    virtual void slotQuery(const SharedConstJsonDocument& ptrjsDocument);
    virtual void slotStatus(const SharedConstJsonDocument& ptrjsDocument);
    virtual void slotMeters(const SharedConstJsonDocument& ptrjsDocument);
    virtual bool slotEngine_is_present();
    virtual bool slotEngine_Configure(const SharedConstJsonDocument& ptrjsConfig);
    virtual void slotEngine_SendCommand(const std::string& strCommand);
    virtual bool slotEngine_SendQuery(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer);
    virtual void slotEngine_GetStorageDir(std::string& strStorageDir);
    virtual void slotEngine_Load(const std::string& strStorageName);
    virtual void slotEngine_Save(const std::string& strStorageName);
    virtual void slotEngine_Recall(const std::string& strStorageName, const std::string& strPath);
    virtual void slotEngine_Store(const std::string& strStorageName, const std::string& strPath);
    virtual void slotEngine_Delete(const std::string& strStorageName);
    virtual void slotEngine_ResetToFactory();
    virtual bool slotEngine_GetIOs(const SharedJsonDocument& ptrjsConfig);
    virtual bool slotEngine_GetConfig(const SharedJsonDocument& ptrjsConfig);

protected:
    // IsValidStorageName, with the refusal traced at level 3. For derived
    // engines that build paths from names they receive (loading).
    static bool CheckStorageName(std::string_view strStorageName);

    const std::shared_ptr<qt_oem_qven_device_ipc_interface>& GetDeviceIPC() const { return m_ptrDeviceIPC; }

private:
    // The documents to publish on "/ravenna/settings" once the storage lock
    // is released; empty handles publish nothing.
    struct Publications {
        SharedJsonDocument presets;
        SharedJsonDocument subsets;
    };

    SharedJsonDocument ReloadPreset(const std::string& strStorageName);
    SharedJsonDocument ReloadSubset(const std::string& strStorageName);
    SharedJsonDocument NewTablePublication(bool bPresets);
    void PublishAll(const Publications& publications);
    // A change of the stored files for a valid storage name: runs under the
    // storage lock unless a factory reset is pending (then `strRefusal` is
    // traced), and what it reloaded is published once the lock is released.
    // The change answers false to publish nothing.
    template <typename Change>
    void ChangeStorage(const std::string& strStorageName, const char* strRefusal, Change&& change);
    bool SubsetCategoryOf(const std::string& strPath, std::string& strCategory);

    // Meter snapshots from the link wait here for the main thread, one at a
    // time: a newer one replaces the one not yet handled.
    void OfferMeters(const SharedConstJsonDocument& ptrjsDocument);

    std::shared_ptr<qt_oem_qven_device_ipc_interface> m_ptrDeviceIPC;
    CCoalescedDocument m_Meters;
    QMetaObject::Connection m_MetersConnection;
    // Guarded by m_TablesLock for readers off the main thread; changed only
    // on the main thread.
    std::vector<PresetEntry> m_Presets;
    std::map<std::string, std::vector<PresetEntry>> m_Subsets;
    // Set by Init before any connection exists; constant afterwards.
    std::string m_strStorageDir;
    std::string m_strStorageFolder;
    // Guarded by m_StorageLock.
    bool m_bResetPending = false;

    mutable std::mutex m_StorageLock;
    mutable std::mutex m_TablesLock;
};

} // namespace oem_ui_process
