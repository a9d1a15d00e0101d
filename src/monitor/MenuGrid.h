#pragma once

// The entry list of a row widget's menu as it is laid out: each column
// fills from its top row, and an entry can also take a fixed row.

#include "widgets/MenuEntry.h"

#include <QString>
#include <QVector>

namespace Navigator::Music_MonitorWidget_private {

// The ids of the strip, link and group menus' entries: one numbering.
enum EMenuEntryId : int {
    kMenuClearGroup = 17,
    kMenuCollapseGroup = 18,
    kMenuExpandGroup = 19,
    kMenuPreamp = 20,
    kMenuEq = 21,
    kMenuDynamics = 22,
    kMenuGoToMyCue = 23,
    kMenuMyInput = 24,
    kMenuMyInputChecked = 25,
    kMenuCollapseLink = 26,
    kMenuExpandLink = 27,
    kMenuLinkWithLeft = 28,
    kMenuLinkWithRight = 29,
    kMenuUnlink = 30,
    kMenuGroup = 31,
    kMenuUngroup = 32,
    kMenuColor = 33,
    kMenuEditReverb = 34,
    kMenuEditDynamics = 35,
    kMenuGoToReverbBus = 36,
    kMenuGoToDynamicsBus = 37,
    kMenuName = 38,
    kMenuTalkInput = 39,
};

// The busses the FX returns' menus lead to.
constexpr int kReverbBusId = 7;
constexpr int kDynamicsBusId = 8;

class MenuGrid {
public:
    // At the column's next free row.
    void Add(int iColumn, const QString& qsText, int iId, bool bChecked = false, bool bNormalLook = true);
    // At a fixed row; the column's next free row follows it.
    void AddAt(int iColumn, int iRow, const QString& qsText, int iId, bool bChecked = false,
               bool bNormalLook = true);

    int NextRow(int iColumn) const { return m_NextRow[iColumn]; }
    const QVector<UI_Components::MenuEntry>& Entries() const { return m_Entries; }

private:
    QVector<UI_Components::MenuEntry> m_Entries;
    int m_NextRow[3] = {0, 0, 0};
};

} // namespace Navigator::Music_MonitorWidget_private
