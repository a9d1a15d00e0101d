#pragma once

#include "json/MemoryPoolAllocator.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Finds an object's members by name while a change is merged into it, and
// appends the members it lacks. A merge looks every member of the change up
// in the target: a scan per lookup makes a wide change into a wide object
// cost the product of their sizes. So when many lookups are announced, the
// target's members are indexed by name once and each lookup costs a few
// probes; a handful of lookups scan, as building the index would cost more.
//
// As a scan does, a lookup finds the first member of its name. Members
// appended through Append are indexed as they come, so a change that names a
// member twice merges its second occurrence into the member the first one
// added. While the index lives the object may gain members only through
// Append; the members' values may change freely.
class CJsonMemberIndex {
public:
    // `object` must be an object; `lookups` is how many lookups will follow.
    CJsonMemberIndex(JsonValue& object, std::size_t lookups);

    // The first member of that name, or null.
    JsonMember* Locate(std::string_view name);

    // Appends a member with an owned copy of the name (a fixed-capacity
    // string of exactly its length) and a null value; no duplicate check.
    JsonValue& Append(std::string_view name, MemoryPoolAllocator& allocator);

    // Names compared and index slots examined by lookups on this thread since
    // it started: what a merge's cost is counted in.
    static std::uint64_t ProbeCount();

private:
    void Build(std::size_t capacityFor);
    void Insert(rapidjson::SizeType member);
    bool NameAt(rapidjson::SizeType member, std::string_view name) const;

    JsonValue& m_object;
    // Open addressing with linear probing over a power-of-two table, at most
    // half full: each slot holds a member's position + 1, 0 when free.
    // Positions, not pointers or names, because appending may move the
    // members (and short names live inside them).
    std::vector<rapidjson::SizeType> m_slots;
    std::size_t m_nIndexed = 0;
};
