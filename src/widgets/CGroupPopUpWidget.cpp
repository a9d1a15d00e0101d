#include "widgets/CGroupPopUpWidget.h"

#include "widgets/CPushButton_int.h"

#include <QPointer>

namespace UI_Components {

CGroupPopUpWidget::CGroupPopUpWidget(const QString& qsTitle, int iSelectedGroup,
                                     const QVector<QString>& qsGroupNames, const QVector<QString>& qsGroupColors,
                                     const QRect& rcOpener, QWidget* parent, int iReOpen)
    : CChoicePanelPopUpWidget(qsTitle + QStringLiteral(" :  GROUP"), rcOpener, iReOpen, parent)
    , m_iSelectedGroup(iSelectedGroup)
{
    Build(qsGroupNames, qsGroupColors, QStringLiteral("NO GROUP"));
    SetSelectedGroup(m_iSelectedGroup);
    show();
}

CGroupPopUpWidget::~CGroupPopUpWidget() = default;

void CGroupPopUpWidget::SetSelectedGroup(int iGroup)
{
    m_iSelectedGroup = iGroup;
    for (CPushButton_int* pButton : GetEntryButtons())
        pButton->setChecked(pButton->GetId() == iGroup && !IsFiller(pButton));
    GetNoneButton()->setChecked(iGroup == -1);
}

void CGroupPopUpWidget::slotEntrySelected(int iValue, bool bChecked)
{
    if (iValue >= 0 && iValue < kEntryCount) {
        emit signalEntrySelected(iValue, bChecked);
        return;
    }
    if (iValue != kNoneId)
        return;
    // NO GROUP is left by choosing a group, never by tapping it again.
    GetNoneButton()->setChecked(true);
    if (bChecked)
        emit signalEntrySelected(-1, false);
}

void CGroupPopUpWidget::EmitClosed(bool bReOpenPopUp)
{
    emit signalGroupPopUpClosed(bReOpenPopUp);
}

} // namespace UI_Components
