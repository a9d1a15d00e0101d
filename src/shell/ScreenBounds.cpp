#include "shell/ScreenBounds.h"

#include "json/JsonReads.h"
#include "json/TraceLog.h"

#include <algorithm>

namespace ScreenBounds {

rapidjson::SizeType Taken(rapidjson::SizeType nListed, int nMax, const char* what)
{
    const rapidjson::SizeType nBound = static_cast<rapidjson::SizeType>(std::max(nMax, 0));
    if (nListed <= nBound)
        return nListed;
    TRACE(4, "%s: %u beyond the first %u left out\n", what, nListed - nBound, nBound);
    return nBound;
}

rapidjson::SizeType Taken(const JsonValue& list, int nMax, const char* what)
{
    return list.IsArray() ? Taken(list.Size(), nMax, what) : 0;
}

QString ShownName(std::string_view text)
{
    // No character takes more than four bytes: the rest is never converted.
    const std::size_t nBytes = std::min<std::size_t>(text.size(), 4 * kMaxNameLength);
    QString qsName = QString::fromUtf8(text.data(), static_cast<int>(nBytes));
    if (qsName.size() <= kMaxNameLength && nBytes == text.size())
        return qsName;
    int nKept = std::min(kMaxNameLength, qsName.size());
    if (nKept > 0 && qsName.at(nKept - 1).isHighSurrogate())
        --nKept;
    qsName.truncate(nKept);
    TRACE(4, "name of %zu bytes cut to %d characters\n", text.size(), nKept);
    return qsName;
}

QString ShownName(const JsonValue& text)
{
    return ShownName(JsonReadString(text));
}

} // namespace ScreenBounds
