#pragma once

// A device link for tests: it records what the code under test sends, answers
// GetConfig and queries from documents the test provides, and emits any of
// the link's signals when the test asks. Recording is thread-safe, so code
// that calls the link from worker threads can be tested too; tests wait for
// records with the Wait* calls instead of sleeping.

#include "devicelink/qt_oem_qven_device_ipc_interface.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarna_test {

class CRecordingDeviceLink : public oem_ui_process::qt_oem_qven_device_ipc_interface {
public:
    // One recorded Set or Publish: the handle as passed (shared with the
    // caller) and the document's compact text when it was recorded, which
    // later changes to the document do not alter. The channel is empty for Set.
    struct Record {
        std::string channel;
        SharedConstJsonDocument document;
        std::string text;
    };

    explicit CRecordingDeviceLink(std::string engineRootPath = "$._oem_ui_process_engine");
    ~CRecordingDeviceLink() override;

    // The device tree that GetConfig answers with. Its "_oem_ui_process_engine"
    // member, when present, is the engine's configuration: GetConfig leaves it
    // out unless asked for the engine, and GetEngineConfig answers with it.
    void SetConfigFixture(SharedConstJsonDocument tree);
    // Reads the device tree from a JSON file; false when it cannot be read.
    bool LoadConfigFixture(const std::string& path);
    // With true, every Set is also emitted back as signalSet while Set runs,
    // as the local link does for changes under the engine root: screens on
    // this link then see their own writes come back.
    void SetEchoSets(bool bEcho) { m_bEchoSets = bEcho; }
    // The document that Query copies for that exact query text.
    void SetQueryAnswer(const std::string& query, SharedConstJsonDocument answer);

    std::vector<Record> Sets() const;
    std::vector<Record> Publishes() const;
    std::vector<std::string> Commands() const;
    std::vector<std::string> Queries() const;
    // Forgets every record (not the fixture, the answers or the counters).
    void ClearRecords();

    // Wait until at least `count` records of that kind exist; false when the
    // time-out passes first.
    bool WaitForSets(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    bool WaitForPublishes(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    bool WaitForCommands(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

    // Calls of the operations without arguments.
    int StartCount() const { return m_startCount; }
    int StopCount() const { return m_stopCount; }
    int ReadyCount() const { return m_readyCount; }
    int EngineIOChangedCount() const { return m_engineIOChangedCount; }
    int EngineLoadedCount() const { return m_engineLoadedCount; }
    // Configuration reads, each a copy of the whole tree.
    int GetConfigCount() const { return m_getConfigCount; }

    // Emits one of the link's signals on the calling thread, for example
    // link.Emit(&qt_oem_qven_device_ipc_interface::signalSet, document).
    template <typename Signal, typename... Args>
    auto Emit(Signal signal, Args&&... args)
    {
        return (this->*signal)(std::forward<Args>(args)...);
    }

    // A document parsed from JSON text, for fixtures and signals; an empty
    // handle (and a test failure) when the text does not parse.
    static SharedJsonDocument ParseDocument(std::string_view text);

    bool Start() override;
    void Stop() override;
    const std::string& GetEngineRootPath() const override;
    bool GetEngineConfig(const SharedJsonDocument& ptrjsConfig) override;
    void Ready() override;
    bool GetConfig(const SharedJsonDocument& ptrjsAnswer, bool bWithEngine) override;
    void Set(const SharedConstJsonDocument& ptrjsChange) override;
    void SendCommand(const std::string& strCommand) override;
    bool Query(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer) override;
    void Publish(const std::string& strChannel, const SharedConstJsonDocument& ptrjsDocument) override;
    void EngineIOChanged() override;
    void EngineLoaded() override;

private:
    template <typename Predicate>
    bool WaitFor(std::chrono::milliseconds timeout, Predicate ready) const;
    void Append(std::vector<Record>& records, const std::string& channel, const SharedConstJsonDocument& document);

    const std::string m_engineRootPath;

    // Guards everything below it.
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_recorded;
    std::vector<Record> m_sets;
    std::vector<Record> m_publishes;
    std::vector<std::string> m_commands;
    std::vector<std::string> m_queries;
    SharedConstJsonDocument m_configFixture;
    std::map<std::string, SharedConstJsonDocument> m_queryAnswers;

    std::atomic<bool> m_bEchoSets{false};
    std::atomic<int> m_startCount{0};
    std::atomic<int> m_stopCount{0};
    std::atomic<int> m_readyCount{0};
    std::atomic<int> m_engineIOChangedCount{0};
    std::atomic<int> m_engineLoadedCount{0};
    std::atomic<int> m_getConfigCount{0};
};

} // namespace quarna_test
