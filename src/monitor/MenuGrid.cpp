#include "monitor/MenuGrid.h"

#include <QPoint>

namespace Navigator::Music_MonitorWidget_private {

void MenuGrid::Add(int iColumn, const QString& qsText, int iId, bool bChecked, bool bNormalLook)
{
    AddAt(iColumn, m_NextRow[iColumn], qsText, iId, bChecked, bNormalLook);
}

void MenuGrid::AddAt(int iColumn, int iRow, const QString& qsText, int iId, bool bChecked, bool bNormalLook)
{
    m_Entries.append(UI_Components::MenuEntry(qsText, iId, QPoint(iColumn, iRow), bChecked, bNormalLook));
    m_NextRow[iColumn] = iRow + 1;
}

} // namespace Navigator::Music_MonitorWidget_private
