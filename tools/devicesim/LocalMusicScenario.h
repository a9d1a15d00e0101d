#pragma once

// What the device engine process does for the music engine in local mode,
// beyond answering: the follow-up messages it sends on its own and the
// actions it carries out on the device tree.
//   - ready (100): asks for the storage folder, then loads "main";
//   - the first engine loaded (109): publishes the whole tree "$";
//   - "$.actions.create_connections" / "delete_connections" (102): changes
//     "$._connections" (kMaxConnections at most, the rest left out with one
//     trace line) and publishes the whole new list, so that the
//     engine's one-action-per-list steps converge;
//   - "$.actions.create_path" / "delete_path" (102): kept in a path table;
//   - command "save" (103): saves "main";
//   - command "load_from_factory" (103): writes the factory engine file as
//     engine_main.cfg into the storage folder and loads "main", once;
//   - the preset and subset actions (102): see SimSnapshotActions.
// The follow-ups are driver commands ({"send": ...}) for the sending thread:
// nothing is sent from the thread that answers the application.

#include "SimDeviceTree.h"
#include "SimSnapshotActions.h"

#include "json/Json.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class LocalMusicScenario {
public:
    static constexpr const char* kEngineFileName = "engine_main.cfg";
    // The connections the device holds: far more than its channels can
    // make, few enough that an action on the whole list costs little. An
    // action's elements beyond it are left out.
    static constexpr std::size_t kMaxConnections = 4096;

    LocalMusicScenario(SimDeviceTree& tree, std::string factoryFile);

    // One message received from the application: its id, the set_config
    // document or the command text. Adds the follow-up commands to `sends`
    // and notes to the capture record. True when the scenario carried the
    // change out itself (it is then not applied to the tree as it is).
    bool OnReceived(std::uint32_t msgId, const JsonValue& document, const std::string& command,
                    std::vector<SharedJsonDocument>& sends, JsonValue& record, MemoryPoolAllocator& allocator);
    // The storage folder answered by the application, with its final "/".
    void SetStorageDir(const std::string& folder);
    // Whether the whole device tree has been handed to the engine (the
    // follow-up of its first load is queued).
    bool TreePublished() const;

private:
    // Changes the list; `leftOut` counts the elements not looked at or not
    // added for the bound.
    bool ChangeConnections(const JsonValue& elements, bool bCreate, std::size_t& leftOut);
    bool ChangePaths(const JsonValue& value, bool bCreate);
    bool WriteFactoryFile(std::string& error);

    SimDeviceTree& m_tree;
    const std::string m_strFactoryFile;
    const SimSnapshotActions m_Snapshots;

    // Guards everything below: the storage folder comes from the sending
    // thread, the rest from the answering one.
    mutable std::mutex m_lock;
    std::string m_strStorageDir;
    bool m_bTreePublished = false;
    bool m_bFactoryLoaded = false;
    int m_nNextConnectionId = 1000;
    // The path table: each source endpoint (compact JSON) with its
    // destinations.
    std::map<std::string, std::string> m_Paths;
};
