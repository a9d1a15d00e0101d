#include "widgets/CColorPopUpWidget.h"

#include "widgets/CPushButton_int.h"

namespace UI_Components {

namespace {

const QLatin1String kNoColor("#000000");

} // namespace

CColorPopUpWidget::CColorPopUpWidget(const QString& qsTitle, const QString& qsSelectedColor,
                                     const QVector<QString>& qsColors, const QRect& rcOpener, QWidget* parent,
                                     int iReOpen)
    : CChoicePanelPopUpWidget(qsTitle + QStringLiteral(" :  COLOR"), rcOpener, iReOpen, parent)
    , m_qsSelectedColor(qsSelectedColor)
{
    // Swatches carry no text: the colour list stands in for the names.
    Build(QVector<QString>(qsColors.size()), qsColors, QStringLiteral("NO COLOR"));
    SetSelectedColor(m_qsSelectedColor);
    show();
}

CColorPopUpWidget::~CColorPopUpWidget() = default;

void CColorPopUpWidget::SetSelectedColor(const QString& qsColor)
{
    m_qsSelectedColor = qsColor;
    // A filler swatch is "#000000" too, but stands for no colour of the
    // palette: only NO COLOR shows that choice.
    for (CPushButton_int* pButton : GetEntryButtons())
        pButton->setChecked(!IsFiller(pButton) && pButton->property("color").toString() == qsColor);
    GetNoneButton()->setChecked(qsColor == kNoColor);
}

void CColorPopUpWidget::slotEntrySelected(int iValue, bool bChecked)
{
    if (iValue >= 0 && iValue < kEntryCount) {
        emit signalEntrySelected(GetEntryButtons().at(iValue)->property("color").toString(), bChecked);
        return;
    }
    if (iValue != kNoneId)
        return;
    // NO COLOR is left by choosing a colour, never by tapping it again.
    GetNoneButton()->setChecked(true);
    if (bChecked)
        emit signalEntrySelected(QString(kNoColor), false);
}

void CColorPopUpWidget::EmitClosed(bool bReOpenPopUp)
{
    emit signalColorPopUpClosed(bReOpenPopUp);
}

} // namespace UI_Components
