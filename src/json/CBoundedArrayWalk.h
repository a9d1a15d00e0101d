#pragma once

#include "json/RapidJson.h"

#include <cstddef>

// The walk of an array that a write hands to a collection that holds at
// most `bound` elements. An array within the bound is walked whole and its
// walker traces each refused entry as it always did. A longer array cannot
// be a valid write (a client or a stored file lists each element once): it
// is cut to its first `bound` entries, the walker counts what it refuses
// among them instead of tracing it (IsQuiet), and Finish says once what the
// write lost. So a hostile array of any length costs no more than a full
// valid one.
class CBoundedArrayWalk {
public:
    // `array` must be an array.
    CBoundedArrayWalk(const JsonValue& array, std::size_t bound);

    // How many entries, from the first, to walk.
    rapidjson::SizeType GetCount() const { return m_taken; }
    // True when the array was cut: refusals are counted, not traced.
    bool IsQuiet() const { return m_taken < m_total; }
    // One entry walked and refused.
    void Refuse() { ++m_refused; }

    // When the array was cut, one level-4 line naming the collection (`what`)
    // and what was refused: the entries beyond the bound and those counted.
    void Finish(const char* what) const;

private:
    rapidjson::SizeType m_total;
    rapidjson::SizeType m_taken;
    std::size_t m_refused = 0;
};
