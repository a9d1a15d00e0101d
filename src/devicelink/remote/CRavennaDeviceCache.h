#pragma once

// What a networked device last reported about itself: the device tree (the
// path "$") and the engine tree (the path "$._oem_ui_process_engine"), kept
// up to date from the change documents that the device publishes on
// "/ravenna/settings", so that the device's configuration can be answered at
// once and without a request.
//
// Changes are applied in place (see MergeFrom_Parser); a document whose pool
// has grown to four times its first size is rebuilt (see CCacheGrowthWatch).
// Every operation runs under one recursive lock, so a copy never sees a tree
// half changed or being rebuilt.

#include "devicelink/remote/CCacheGrowthWatch.h"
#include "json/MemoryPoolAllocator.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

class CRavennaDeviceCache {
public:
    // The allocator tag of the documents that the cache creates.
    static constexpr std::int32_t kDocumentTag = 1024;

    CRavennaDeviceCache();
    ~CRavennaDeviceCache();
    CRavennaDeviceCache(const CRavennaDeviceCache&) = delete;
    CRavennaDeviceCache& operator=(const CRavennaDeviceCache&) = delete;

    // Applies one received message. Only an object with a text "path" that
    // arrived on "/ravenna/settings" can change anything; changes that cannot
    // be placed are dropped, and so, with a trace, is a change that would nest
    // a tree deeper than the parser's limit (counted from "$"), so that the
    // trees can always be copied and written out. Never throws.
    void Update(std::string_view channel, const SharedConstJsonDocument& document);

    // Independent deep copies, or an empty handle while the tree is missing.
    SharedJsonDocument CopyDeviceTree();
    SharedJsonDocument CopyEngineTree();

    bool HasDeviceTree();
    bool HasEngineTree();

    // The first session of that kind ("sources" or "sinks") that is not null
    // and whose "id" equals `id`. The element belongs to the device tree: use
    // it only while no other thread updates the cache.
    JsonValue* FindSession(std::string_view kind, std::uint32_t id);

private:
    void ReplaceTree(SharedJsonDocument& tree, std::unique_ptr<CCacheGrowthWatch>& watch, const JsonValue& value);
    void UpdateSession(std::string_view path, const JsonValue& value);
    static SharedJsonDocument CopyTree(const SharedJsonDocument& tree);

    SharedJsonDocument m_deviceTree;
    SharedJsonDocument m_engineTree;
    std::recursive_mutex m_lock;
    std::unique_ptr<CCacheGrowthWatch> m_deviceWatch;
    std::unique_ptr<CCacheGrowthWatch> m_engineWatch;
};
