#pragma once

// One snapshot slot as the page's opener hands it over, read from the
// engine's list of slots of one kind.

#include <QString>

namespace UI_Components {

struct SnapshotEntry {
    QString qsName;
    int iNumber = -1; // 0 to 17; -1 when the slot carries no id
    QString qsComment;
    QString qsColor; // a colour text such as "#FF3838"; may be empty
    bool bReadOnly = false;
    bool bActive = false; // the slot holds a snapshot
};

} // namespace UI_Components
