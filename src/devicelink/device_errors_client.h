#pragma once

// Turns the module error counters of the device's status into events for the
// user. The device counts each error condition of each module in
// "$._modules"[i].state.errors.<key> ({"counter", "severity", "code",
// optional "text"}); the client keeps its own copy of every entry that the
// device lists now, takes the counters at the last clear as the baseline, and
// reports an entry once per clear as soon as its counter moves.
//
// A status that holds the modules holds all of them, so what it does not list
// the device no longer reports: such an entry or module leaves the cache. An
// entry that the device lists again later is a new one, reported as soon as
// its counter is not 0 (unless it comes back with the first status after a
// clear, which is the baseline). A key listed with an entry of the wrong
// shape stays as it was. An empty module list is passed over rather than
// taken as every module gone: when the modules came back, every counter
// that is not 0 would be reported again as a new error.
//
// Status documents arrive several times a second, so updating entries that
// are already known must not allocate: the cache lives in a document of its
// own whose allocator is marked prohibited except while a module or an entry
// is added, which makes any other growth show up as a report line. The pool
// never frees, so a status that leaves something out has the cache rebuilt
// from what it still lists, and its pool let go. Entries are found by
// key through an index beside the cache, so a status costs time in its own
// size only, and the cache holds at most kMaxModules modules of
// kMaxEntriesPerModule entries with keys of at most kMaxKeyLength bytes, of
// what the last status listed: a device that misbehaves must not make it grow
// without end. What it leaves out is traced once, and again only when that
// changes.
//
// Main thread only.

#include "json/MemoryPoolAllocator.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class device_errors_client {
public:
    static constexpr std::int32_t kAllocatorTag = 15466496;
    // Room of a cached text; longer texts are cut.
    static constexpr unsigned kMaxTextLength = 100;
    // Modules (positions in "$._modules") and error entries of one module
    // the cache holds, and the bytes of an entry's key: a device has a few
    // dozen modules, each counting a few error conditions under short keys.
    static constexpr rapidjson::SizeType kMaxModules = 256;
    static constexpr rapidjson::SizeType kMaxEntriesPerModule = 128;
    static constexpr std::size_t kMaxKeyLength = 256;

    device_errors_client();
    ~device_errors_client();
    device_errors_client(const device_errors_client&) = delete;
    device_errors_client& operator=(const device_errors_client&) = delete;

    // Takes one status document, a change {"path", "value"}, into account and
    // appends the texts of the errors and warnings to report.
    void update(const JsonValue& statusDocument, std::vector<std::string>& errors,
                std::vector<std::string>& warnings);

    // The user has seen everything: the next update takes the current counters
    // as the new baseline.
    void reset();

    bool HasError() const { return m_bError; }
    bool HasWarning() const { return m_bWarning; }

    // The cache and its allocator, for inspection. A status that leaves
    // something out replaces both.
    const JsonDocument& GetCache() const { return m_jsCache; }
    const MemoryPoolAllocator& GetAllocator() const
    {
        // The library offers no read-only way to the allocator.
        return const_cast<JsonDocument&>(m_jsCache).GetAllocator();
    }

private:
    struct CachedEntry {
        // Member position in the module's cached "errors" object.
        rapidjson::SizeType position;
        // The last status that listed the entry.
        std::uint32_t listedIn;
    };
    // A cached module's entries by key.
    using EntryIndex = std::map<std::string, CachedEntry, std::less<>>;

    MemoryPoolAllocator& Allocator() { return m_jsCache.GetAllocator(); }
    // Marks the cached entries that the status lists; true when the cache
    // holds an entry or a module that it does not list.
    bool MarkListed(const JsonValue& modules);
    // Makes a cache of only what the status lists.
    void KeepOnlyListed(const JsonValue& modules);
    // The cached "errors" object of module i, created when missing.
    JsonValue& GetOrAddModuleErrors(rapidjson::SizeType i);
    // False when the entry is new and the cache has no room for it.
    bool UpdateEntry(const JsonValue& name, const JsonValue& entry, JsonValue& cachedErrors, EntryIndex& index,
                     rapidjson::SizeType moduleIndex, bool bCleared, std::vector<std::string>& errors,
                     std::vector<std::string>& warnings);

    JsonDocument m_jsCache;
    // One per cached module, in the cache's order.
    std::vector<EntryIndex> m_entryIndexes;
    // Entries the last status left out.
    std::size_t m_nLeftOut = 0;
    // Counts the statuses that hold the modules; wrapping is harmless, as
    // after each status every cached entry was listed by it.
    std::uint32_t m_nStatus = 0;
    bool m_bError = false;
    bool m_bWarning = false;
    std::int32_t m_nClearGeneration = 1;
    // Starts below the clear generation, so the first update sets the
    // baseline like the first update after a clear.
    std::int32_t m_nSeenGeneration = 0;
};
