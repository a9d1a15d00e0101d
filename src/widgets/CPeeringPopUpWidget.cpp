#include "widgets/CPeeringPopUpWidget.h"

#include "widgets/CPushButton_int.h"
#include "widgets/PopUpSupport.h"

#include <QApplication>
#include <QPainter>

namespace UI_Components {

namespace {

QString RangeSheet()
{
    return QStringLiteral("QPushButton {font: %1px \"Arial\"; outline: none; border: 2px solid %2; color: %2;"
                          " background-color: %3;}")
               .arg(QString::number(21), QStringLiteral("#FFFFFF"), QStringLiteral("#202020")) +
           QStringLiteral("QPushButton:checked {border: 0px; color: %1; background-color: %2; }")
               .arg(QStringLiteral("#202020"), QStringLiteral("#FFFFFF")) +
           QStringLiteral("QPushButton {Text-align:center; margin-bottom: 8px; margin-top: 8px; margin-left: 8px;"
                          " margin-right: 8px; border-radius: 4px;}");
}

} // namespace

CPeeringPopUpWidget::CPeeringPopUpWidget(const QString& qsTitle, const QRect& rcGeometry, int iParentButtonId,
                                         int iChannelOffset, int iNbChannels, int iSelectedOffset,
                                         int iSelectedNbChannels, QWidget* parent)
    : QWidget(parent)
    , m_iParentButtonId(iParentButtonId)
    , m_iChannelOffset(iChannelOffset)
    , m_iNbChannels(iNbChannels)
    , m_iSelectedOffset(iSelectedOffset)
    , m_iSelectedNbChannels(iSelectedNbChannels)
    , m_qsTitle(qsTitle)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    qApp->installEventFilter(this);
    setGeometry(rcGeometry);
    // Group names carry the device's prefix up to their last "_".
    const int iCut = m_qsTitle.lastIndexOf(QLatin1Char('_'));
    if (iCut >= 0)
        m_qsTitle = m_qsTitle.mid(iCut + 1);
    Build();
    show();
}

CPeeringPopUpWidget::~CPeeringPopUpWidget()
{
    qApp->removeEventFilter(this);
}

void CPeeringPopUpWidget::AddRange(int iId, int iFirst, int iCount, int iColumn, int iRow)
{
    // Halves and pairs are laid out for eight channels; in a smaller group
    // the ones that reach past its last channel stand for nothing.
    if (iFirst + iCount > m_iNbChannels)
        return;
    const int b = width() / 3;
    const int h = height() / 5;
    const int iOffset = m_iChannelOffset + iFirst;
    auto* pButton = new CPushButton_int(iId, this);
    pButton->setGeometry(iColumn * b, iRow * h, b, h);
    pButton->setCheckable(true);
    pButton->setText(QStringLiteral("%1-%2").arg(iOffset + 1).arg(iOffset + iCount));
    pButton->setProperty("channel_offset", QString::number(iOffset));
    pButton->setProperty("nb_channels", QString::number(iCount));
    pButton->setStyleSheet(RangeSheet());
    connect(pButton, QOverload<int, bool>::of(&CPushButton_int::signalClicked), this,
            &CPeeringPopUpWidget::slotEntrySelected);
    pButton->show();
    m_Buttons.append(pButton);
}

void CPeeringPopUpWidget::Build()
{
    if (m_bBuilt)
        return;
    m_bBuilt = true;
    const int n = m_iNbChannels;
    AddRange(0, 0, n, 0, 1);
    if (n == 3 || n == 4) {
        AddRange(1, 0, 2, 1, 1);
        AddRange(2, 2, 2, 1, 2);
    } else if (n > 4) {
        AddRange(1, 0, 4, 1, 1);
        AddRange(2, 4, 4, 1, 2);
        AddRange(3, 0, 2, 2, 1);
        AddRange(4, 2, 2, 2, 2);
        AddRange(5, 4, 2, 2, 3);
        AddRange(6, 6, 2, 2, 4);
    }
    for (CPushButton_int* pButton : qAsConst(m_Buttons)) {
        if (pButton->property("channel_offset").toInt() == m_iSelectedOffset &&
            pButton->property("nb_channels").toInt() == m_iSelectedNbChannels)
            pButton->setChecked(true);
    }
}

void CPeeringPopUpWidget::slotEntrySelected(int iValue, bool bChecked)
{
    CPushButton_int* pChosen = nullptr;
    for (CPushButton_int* pButton : qAsConst(m_Buttons)) {
        const bool bIsChosen = pButton->GetId() == iValue;
        pButton->setChecked(bIsChosen && bChecked);
        if (bIsChosen)
            pChosen = pButton;
    }
    if (pChosen)
        emit signalEntrySelected(m_iParentButtonId, pChosen->property("channel_offset").toInt(),
                                 pChosen->property("nb_channels").toInt(), bChecked);
}

bool CPeeringPopUpWidget::eventFilter(QObject* pWatched, QEvent* e)
{
    if (const std::optional<QPoint> press = PressPosition(e); press && !GlobalRect(this).contains(*press)) {
        qApp->removeEventFilter(this);
        close();
        return true;
    }
    return QWidget::eventFilter(pWatched, e);
}

void CPeeringPopUpWidget::closeEvent(QCloseEvent* e)
{
    qApp->removeEventFilter(this);
    QWidget::closeEvent(e);
}

void CPeeringPopUpWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintPopUpPanel(painter, rect(), QColor(QStringLiteral("#282828")));
    PaintPopUpTitle(painter, QRect(0, 5, width(), height() / 5), 21, m_qsTitle);
}

} // namespace UI_Components
