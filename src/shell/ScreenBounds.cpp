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

namespace {

// The first nMaxLength characters of qsText, less a last half character.
int KeptLength(const QString& qsText, int nMaxLength)
{
    int nKept = std::min(std::max(nMaxLength, 0), qsText.size());
    if (nKept > 0 && nKept < qsText.size() && qsText.at(nKept - 1).isHighSurrogate())
        --nKept;
    return nKept;
}

} // namespace

QString ShownName(std::string_view text, int nMaxLength)
{
    // No character takes more than four bytes: the rest is never converted.
    const std::size_t nMaxBytes = 4 * static_cast<std::size_t>(std::max(nMaxLength, 0));
    const std::size_t nBytes = std::min(text.size(), nMaxBytes);
    QString qsName = QString::fromUtf8(text.data(), static_cast<int>(nBytes));
    if (qsName.size() <= nMaxLength && nBytes == text.size())
        return qsName;
    const int nKept = KeptLength(qsName, nMaxLength);
    qsName.truncate(nKept);
    TRACE(4, "name of %zu bytes cut to %d characters\n", text.size(), nKept);
    return qsName;
}

QString ShownName(const QString& text, int nMaxLength)
{
    if (text.size() <= nMaxLength)
        return text;
    const int nKept = KeptLength(text, nMaxLength);
    TRACE(4, "text of %d characters cut to %d\n", text.size(), nKept);
    return text.left(nKept);
}

QString ShownName(const JsonValue& text)
{
    return ShownName(JsonReadString(text));
}

} // namespace ScreenBounds
