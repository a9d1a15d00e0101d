#include "CFxLinkWidget.h"

#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CStripButtonMenuWidget.h"

#include <QPushButton>

#include <utility>

namespace Navigator {

CFxLinkWidget::~CFxLinkWidget() = default;

void CFxLinkWidget::SetBusNames(QVector<QString> busNames)
{
    m_BusNames = std::move(busNames);
}

QString CFxLinkWidget::BusName(int iPosition) const
{
    return iPosition >= 0 && iPosition < m_BusNames.size() ? m_BusNames[iPosition] : QString();
}

QVector<UI_Components::MenuEntry> CFxLinkWidget::SendEntries() const
{
    struct Slot {
        int iPosition;
        int iColumn;
        int iRow;
    };
    static constexpr Slot kSlots[] = {{0, 0, 0}, {2, 0, 1}, {3, 0, 2}, {4, 1, 0}, {5, 1, 1}, {6, 1, 2}};
    QVector<UI_Components::MenuEntry> entries;
    for (const Slot& slot : kSlots) {
        if (slot.iPosition >= m_BusNames.size())
            continue;
        QString qsText = m_BusNames[slot.iPosition];
        if (slot.iPosition == 0)
            qsText = QString(7, QLatin1Char(' ')) + qsText + QString(7, QLatin1Char(' '));
        entries.append(UI_Components::MenuEntry(qsText, slot.iPosition, QPoint(slot.iColumn, slot.iRow), false, true));
    }
    return entries;
}

void CFxLinkWidget::slotMenu(bool bChecked)
{
    if (!bChecked || !m_pMenuButton)
        return;
    const QRect anchor = MenuButtonAnchor();
    m_pMenuPopUp = new UI_Components::CMenuPopUpWidget(SendEntries(), QRect(anchor.x() + 5, anchor.y(), 70, 70),
                                                       anchor, GetPopUpParent());
    connect(m_pMenuPopUp, &UI_Components::CMenuPopUpWidget::signalEntrySelected, this,
            &CFxLinkWidget::slotMenuEntryClicked);
    OpenedPopUps().Add(m_pMenuPopUp, [this] { slotMenuPopUpClosed(); });
}

void CFxLinkWidget::slotMenuEntryClicked(int iValue)
{
    emit signalSetSendId(iValue);
}

} // namespace Navigator
