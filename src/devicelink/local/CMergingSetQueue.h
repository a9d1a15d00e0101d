#pragma once

// The device engine's plain value sets that wait for the main thread while
// it is behind. A device that sends faster than the engine applies changes
// (a fader moved on a remote surface, a script) would otherwise cost the
// engine one application, one device write and one publication per change,
// most of them overwritten a moment later. Here a set to a path that already
// waits replaces the waiting one, as long as the new value sets at least
// every member the waiting one sets: applying the survivor alone leaves the
// engine as applying both in turn would.
//
// The survivor moves to the end: sets of overlapping paths (a whole strip,
// then one of its sends) keep their order. Only plain value sets are taken;
// actions, events and anything else the caller delivers in order, after
// taking what waits here. The queue holds at most `capacity` sets; a set of
// a new path beyond that is refused.
//
// Not thread-safe: the local link uses it under its delivery lock.

#include "json/RapidJson.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace oem_ui_process {

class CMergingSetQueue {
public:
    explicit CMergingSetQueue(std::size_t capacity);

    // A change {"path": text, "value": ...} whose path names no action
    // (a step "actions") and no event (a step ending in "_event").
    static bool IsPlainSet(const JsonValue& change);
    // Whether applying `later` over whatever `earlier` set leaves nothing of
    // `earlier` standing: every member of an object is set again, all the
    // way down; any other value is replaced by a value that is no object.
    static bool Covers(const JsonValue& later, const JsonValue& earlier);

    // Takes a plain set: replaces the last waiting set of its path when the
    // new value covers it, or queues it behind the others. False, with
    // nothing changed, when it is no plain set or the queue is full.
    bool Offer(const SharedConstJsonDocument& ptrjsChange);

    // Every waiting set, oldest first; the queue is empty afterwards.
    std::vector<SharedConstJsonDocument> TakeAll();

    std::size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    // Sets replaced by a later one since the queue was made.
    std::size_t MergedTotal() const { return m_nMerged; }

private:
    struct Entry {
        std::string path;
        SharedConstJsonDocument change;
    };

    const std::size_t m_nCapacity;
    std::vector<Entry> m_entries;
    std::size_t m_nMerged = 0;
};

} // namespace oem_ui_process
