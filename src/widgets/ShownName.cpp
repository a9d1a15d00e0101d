#include "widgets/ShownName.h"

#include "json/TraceLog.h"

#include <algorithm>

namespace UI_Components {

QString ShownName(std::string_view text)
{
    // No character takes more than four bytes: the rest is never converted.
    const std::size_t nBytes = std::min<std::size_t>(text.size(), 4 * kMaxShownNameLength);
    QString qsName = QString::fromUtf8(text.data(), static_cast<int>(nBytes));
    if (qsName.size() <= kMaxShownNameLength && nBytes == text.size())
        return qsName;
    int nKept = std::min(kMaxShownNameLength, qsName.size());
    if (nKept > 0 && qsName.at(nKept - 1).isHighSurrogate())
        --nKept;
    qsName.truncate(nKept);
    TRACE(4, "name of %zu bytes cut to %d characters\n", text.size(), nKept);
    return qsName;
}

} // namespace UI_Components
