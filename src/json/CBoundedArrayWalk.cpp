#include "json/CBoundedArrayWalk.h"

#include "json/TraceLog.h"

#include <algorithm>

CBoundedArrayWalk::CBoundedArrayWalk(const JsonValue& array, std::size_t bound)
    : m_total(array.Size())
    , m_taken(static_cast<rapidjson::SizeType>(std::min<std::size_t>(array.Size(), bound)))
{
}

void CBoundedArrayWalk::Finish(const char* what) const
{
    if (!IsQuiet())
        return;
    TRACE(4, "%s: an array of %u entries cut to the %u it can hold; %u beyond and %zu of those taken refused\n",
          what, m_total, m_taken, m_total - m_taken, m_refused);
}
