#include "widgets/MenuEntry.h"

#include <QFont>
#include <QFontMetrics>

namespace UI_Components {

MenuEntry::MenuEntry(const QString& qsTextIn, int iIdIn, const QPoint& cell, bool bCheckedIn, bool bActiveIn)
    : qsText(qsTextIn)
    , iId(iIdIn)
    , iColumn(cell.x())
    , iRow(cell.y())
    , bActive(bActiveIn)
    , bChecked(bCheckedIn)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(18);
    iTextWidth = QFontMetrics(font).horizontalAdvance(qsText);
}

} // namespace UI_Components
