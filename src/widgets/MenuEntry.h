#pragma once

// One entry of a touch-screen menu. The id is the screen's own code for the
// action; a toggle gives its on and off versions different ids.

#include <QPoint>
#include <QString>

namespace UI_Components {

struct MenuEntry {
    MenuEntry() = default;
    // The cell is (column, row). The text is measured here, once, in the
    // menu's font.
    MenuEntry(const QString& qsTextIn, int iIdIn, const QPoint& cell, bool bCheckedIn, bool bActiveIn);

    QString qsText;
    int iTextWidth = 0; // pixels, Arial at 18 px
    int iId = 0;
    int iColumn = 0; // 0, 1 or 2
    int iRow = 0;    // one row per 60 px
    bool bActive = true;   // white text; a grey entry can still be chosen
    bool bChecked = false; // shown inverted
};

} // namespace UI_Components
