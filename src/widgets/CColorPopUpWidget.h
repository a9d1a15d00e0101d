#pragma once

// The colour chooser of the mixing screens: gives a strip or a bus one of
// eight colours, shown as plain swatches, or none ("NO COLOR", emitted as
// "#000000"). A choice is only emitted; the opener writes the mixer and
// sets the checked entry again from the echo.

#include "widgets/CChoicePanelPopUpWidget.h"

namespace UI_Components {

class CColorPopUpWidget : public CChoicePanelPopUpWidget {
    Q_OBJECT

public:
    // Colours are "#rrggbb"; "#000000" selects none.
    CColorPopUpWidget(const QString& qsTitle, const QString& qsSelectedColor, const QVector<QString>& qsColors,
                      const QRect& rcOpener, QWidget* parent, int iReOpen);
    ~CColorPopUpWidget() override;

    void SetSelectedColor(const QString& qsColor);
    const QString& GetSelectedColor() const { return m_qsSelectedColor; }

signals:
    void signalEntrySelected(QString qsColor, bool bChecked);
    void signalColorPopUpClosed(bool bReOpenPopUp);

public slots:
    void slotEntrySelected(int iValue, bool bChecked) override;

protected:
    void EmitClosed(bool bReOpenPopUp) override;

private:
    QString m_qsSelectedColor;
};

} // namespace UI_Components
