#pragma once

// The group chooser of the mixing screens: puts a strip into one of the
// mixer's eight groups, shown by name on the group colours, or takes it
// out ("NO GROUP"). A choice is only emitted; the opener writes the mixer
// and sets the checked entry again from the echo.

#include "widgets/CChoicePanelPopUpWidget.h"

namespace UI_Components {

class CGroupPopUpWidget : public CChoicePanelPopUpWidget {
    Q_OBJECT

public:
    // The selected group is 0 to 7, or -1 for none. The lists hold the
    // groups' names and colours in group order.
    CGroupPopUpWidget(const QString& qsTitle, int iSelectedGroup, const QVector<QString>& qsGroupNames,
                      const QVector<QString>& qsGroupColors, const QRect& rcOpener, QWidget* parent, int iReOpen);
    ~CGroupPopUpWidget() override;

    void SetSelectedGroup(int iGroup);
    int GetSelectedGroup() const { return m_iSelectedGroup; }

signals:
    // bChecked is false when the user unchecked the current group; NO GROUP
    // comes as (-1, false).
    void signalEntrySelected(int iValue, bool bChecked);
    void signalGroupPopUpClosed(bool bReOpenPopUp);

public slots:
    void slotEntrySelected(int iValue, bool bChecked) override;

protected:
    void EmitClosed(bool bReOpenPopUp) override;

private:
    int m_iSelectedGroup;
};

} // namespace UI_Components
