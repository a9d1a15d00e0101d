#pragma once

// A small mission engine for tests of the engine base and of code that talks
// to an engine. Its state is a fixed tree (InitialState) that SetValue and
// configure changes edit; ToJson exports it with the "presets" and "subsets"
// tables. Its storage sub-folder is "music/", its subset categories are given
// to the constructor. Every slot call is recorded with its thread and
// arguments before the base's behaviour runs, so tests can tell a direct
// connection (the emitting thread) from a queued one (the main thread).

#include "devicelink/enginebase/qt_oem_qven_engine_base.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quarna_test {

class CTestEngine : public oem_ui_process::qt_oem_qven_engine_base {
public:
    static constexpr const char* kEngineName = "quarna_test";
    static constexpr const char* kDefaultRoot = "$._oem_ui_process_engine";

    struct Call {
        std::string slot;              // e.g. "slotEngine_Save"
        std::thread::id thread;
        std::vector<std::string> args; // texts as received; documents as compact JSON
    };

    // The state tree the engine starts with (the value at the engine root):
    // music.counter, music.mixer.busses 7 and 8 with a "reverb" section each,
    // music.mixer.strips 1 and 2 with "eq" and "dynamics" sections.
    static const char* InitialState();

    explicit CTestEngine(std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc_interface> ptrLink,
                         std::vector<std::string> categories = {"reverb", "eq", "dynamics"});
    ~CTestEngine() override;

    std::vector<Call> Calls() const;
    std::size_t CallCount(std::string_view slot) const;
    void ClearCalls();
    // Runs the calling thread's events until the slot has been called `count`
    // times in all; false when the time-out passes first.
    bool WaitForCalls(std::string_view slot, std::size_t count,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // The compact text of the value at an absolute path of the state, or the
    // empty text when the path names nothing.
    std::string ValueText(const std::string& strAbsolutePath) const;
    const std::string& GetRoot() const { return m_strRoot; }

    void SetValue(bool bStorage, const std::string& strAbsolutePath, const JsonValue& value, bool bSend) override;
    void ToJson(bool bStorage, JsonValue& value, MemoryPoolAllocator& allocator) override;
    std::string GetStorageSubDir() override;
    std::vector<std::string> GetSubsetCategories() override;

    bool slotShutdown() override;
    void slotSet(const SharedConstJsonDocument& ptrjsDocument) override;
    void slotQuery(const SharedConstJsonDocument& ptrjsDocument) override;
    void slotStatus(const SharedConstJsonDocument& ptrjsDocument) override;
    void slotMeters(const SharedConstJsonDocument& ptrjsDocument) override;
    bool slotEngine_is_present() override;
    // Applies the change {"path", "value"} to the state and answers true.
    bool slotEngine_Configure(const SharedConstJsonDocument& ptrjsConfig) override;
    void slotEngine_SendCommand(const std::string& strCommand) override;
    bool slotEngine_SendQuery(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer) override;
    void slotEngine_GetStorageDir(std::string& strStorageDir) override;
    void slotEngine_Load(const std::string& strStorageName) override;
    void slotEngine_Save(const std::string& strStorageName) override;
    void slotEngine_Recall(const std::string& strStorageName, const std::string& strPath) override;
    void slotEngine_Store(const std::string& strStorageName, const std::string& strPath) override;
    void slotEngine_Delete(const std::string& strStorageName) override;
    void slotEngine_ResetToFactory() override;
    bool slotEngine_GetIOs(const SharedJsonDocument& ptrjsConfig) override;
    bool slotEngine_GetConfig(const SharedJsonDocument& ptrjsConfig) override;

private:
    void Record(const char* slot, std::vector<std::string> args = {});

    const std::string m_strRoot;
    const std::vector<std::string> m_Categories;

    // The engine's own lock over its state, as a mission engine has one.
    mutable std::recursive_mutex m_EngineLock;
    JsonDocument m_State;

    mutable std::mutex m_CallsLock;
    std::condition_variable m_Called;
    std::vector<Call> m_Calls;
};

} // namespace quarna_test
