#include "widgets/SnapshotEntry.h"

#include "shell/ScreenBounds.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"

namespace UI_Components {

namespace {

QString Text(const JsonValue& element, const char* pszMember)
{
    const JsonMember* pMember = JsonLocateMember(element, pszMember);
    return pMember ? ScreenBounds::ShownName(pMember->value) : QString();
}

} // namespace

SnapshotEntry ReadSnapshotEntry(const JsonValue& element, int iMissingNumber)
{
    SnapshotEntry entry;
    entry.iNumber = iMissingNumber;
    if (!element.IsObject())
        return entry;
    if (const JsonMember* pId = JsonLocateMember(element, "id"))
        entry.iNumber = JsonReadInt32(pId->value);
    const JsonMember* pReadOnly = JsonLocateMember(element, "read_only");
    entry.bReadOnly = pReadOnly && JsonToBool(pReadOnly->value);
    const JsonMember* pEmpty = JsonLocateMember(element, "empty");
    entry.bActive = !(pEmpty && JsonToBool(pEmpty->value));
    entry.qsName = Text(element, "name");
    entry.qsComment = Text(element, "comment");
    entry.qsColor = Text(element, "color");
    return entry;
}

QVector<SnapshotEntry> ReadSnapshotEntries(const JsonValue* pList, int iMissingNumber)
{
    QVector<SnapshotEntry> entries;
    if (!pList || !pList->IsArray())
        return entries;
    const rapidjson::SizeType n = ScreenBounds::Taken(*pList, ScreenBounds::kMaxSnapshots, "snapshot slots");
    for (rapidjson::SizeType i = 0; i < n; ++i)
        entries.append(ReadSnapshotEntry((*pList)[i],
                                         iMissingNumber == kNumberByPosition ? static_cast<int>(i) : iMissingNumber));
    return entries;
}

} // namespace UI_Components
