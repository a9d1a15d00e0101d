#pragma once

// One snapshot slot as the page's opener hands it over, read from the
// engine's list of slots of one kind.

#include "json/RapidJson.h"

#include <QString>
#include <QVector>

namespace UI_Components {

struct SnapshotEntry {
    QString qsName;
    int iNumber = -1; // 0 to 17; -1 when the slot carries no id
    QString qsComment;
    QString qsColor; // a colour text such as "#FF3838"; may be empty
    bool bReadOnly = false;
    bool bActive = false; // the slot holds a snapshot
};

// The slots of one element list of the engine ("presets" or one category of
// "subsets"), in list order; none when the list is absent or no array. An
// element without "id" is numbered iMissingNumber, or by its position in the
// list when iMissingNumber is kNumberByPosition; an "id" that is no number
// reads as 0. A slot counts as used unless it says it is empty: a missing
// flag must not let a store overwrite a snapshot without the question that
// a used slot asks. Texts are cut to what a tile can show, and slots past
// ScreenBounds::kMaxSnapshots are left out.
constexpr int kNumberByPosition = -2;
SnapshotEntry ReadSnapshotEntry(const JsonValue& element, int iMissingNumber);
QVector<SnapshotEntry> ReadSnapshotEntries(const JsonValue* pList, int iMissingNumber);

} // namespace UI_Components
