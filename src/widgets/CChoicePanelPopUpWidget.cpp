#include "widgets/CChoicePanelPopUpWidget.h"

#include "widgets/CPushButton_int.h"
#include "widgets/PopUpSupport.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace UI_Components {

namespace {

constexpr int kWidth = 520;
constexpr int kHeight = 300;
// A press closer than this below the panel is taken as a miss of the panel
// rather than as a tap on what lies further down.
constexpr int kReOpenDistance = 10;

const char kFillerProperty[] = "filler";

QString MarginsSheet()
{
    return QStringLiteral("QPushButton {Text-align:center; margin-bottom: 8px; margin-top: 8px; margin-left: 8px;"
                          " margin-right: 8px; border-radius: 4px;}");
}

QString EntrySheet(const QString& qsColor)
{
    return QStringLiteral("QPushButton {font: %1px \"Arial\"; outline: none; border: 2px solid %2; color: %3;}")
               .arg(QString::number(21), QStringLiteral("#A9A9A9"), QStringLiteral("#000000")) +
           QStringLiteral("QPushButton:checked {border: 3px solid %1; color: %2;}")
               .arg(QStringLiteral("#FFFFFF"), QStringLiteral("#FFFFFF")) +
           MarginsSheet() + QStringLiteral("QPushButton {background-color: %3;}").arg(qsColor);
}

QString NoneSheet()
{
    return QStringLiteral("QPushButton {font: %1px \"Arial\"; outline: none; border: 2px solid %2; color: %3;"
                          " background-color: %4;}")
               .arg(QString::number(21), QStringLiteral("#A9A9A9"), QStringLiteral("#A9A9A9"),
                    QStringLiteral("#202020")) +
           QStringLiteral("QPushButton:checked {color: %1; background-color: %2;}")
               .arg(QStringLiteral("#202020"), QStringLiteral("#FFFFFF")) +
           MarginsSheet();
}

} // namespace

CChoicePanelPopUpWidget::CChoicePanelPopUpWidget(const QString& qsTitle, const QRect& rcOpener, int iReOpen,
                                                 QWidget* parent)
    : QWidget(parent)
    , m_qsTitle(qsTitle)
    , m_rcOpener(rcOpener)
    , m_iReOpen(iReOpen)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    qApp->installEventFilter(this);
    setGeometry(0, 0, kWidth, kHeight);
}

CChoicePanelPopUpWidget::~CChoicePanelPopUpWidget()
{
    qApp->removeEventFilter(this);
}

void CChoicePanelPopUpWidget::Build(const QVector<QString>& qsTexts, const QVector<QString>& qsColors,
                                    const QString& qsNoneText)
{
    if (m_bBuilt)
        return;
    m_bBuilt = true;
    const int iCell = width() / 4;
    const int iRow = height() / 4;
    // The lists come from the mixer's groups; a short one must not leave
    // buttons that stand for a group that is not there.
    const int nGiven = std::min(qsTexts.size(), qsColors.size());
    for (int i = 0; i < kEntryCount; ++i) {
        const bool bFiller = i >= nGiven;
        const QString qsColor = bFiller ? QStringLiteral("#000000") : qsColors.at(i);
        auto* pButton = new CPushButton_int(i, this);
        pButton->setGeometry(iCell * (i % 4), iRow * (1 + i / 4), iCell, iRow);
        pButton->setCheckable(true);
        pButton->setText(bFiller ? QString() : qsTexts.at(i));
        pButton->setProperty("color", qsColor);
        pButton->setProperty(kFillerProperty, bFiller);
        pButton->setStyleSheet(EntrySheet(qsColor));
        pButton->setEnabled(!bFiller);
        connect(pButton, QOverload<int, bool>::of(&CPushButton_int::signalClicked), this,
                &CChoicePanelPopUpWidget::slotEntrySelected);
        pButton->show();
        m_Entries.append(pButton);
    }
    m_pNone = new CPushButton_int(kNoneId, this);
    m_pNone->setGeometry(iCell, 3 * iRow, 2 * iCell, iRow);
    m_pNone->setCheckable(true);
    m_pNone->setText(qsNoneText);
    m_pNone->setStyleSheet(NoneSheet());
    connect(m_pNone, QOverload<int, bool>::of(&CPushButton_int::signalClicked), this,
            &CChoicePanelPopUpWidget::slotEntrySelected);
    m_pNone->show();
}

bool CChoicePanelPopUpWidget::IsFiller(const CPushButton_int* pButton) const
{
    return pButton->property(kFillerProperty).toBool();
}

bool CChoicePanelPopUpWidget::eventFilter(QObject* pWatched, QEvent* e)
{
    const std::optional<QPoint> press = PressPosition(e);
    const QRect rcGlobal = GlobalRect(this);
    if (!press || rcGlobal.contains(*press))
        return QWidget::eventFilter(pWatched, e);

    const bool bSwallow = press->y() < rcGlobal.top() + rcGlobal.height() + kReOpenDistance ||
                          m_iReOpen == 0 || GlobalRectInParent(this, m_rcOpener).contains(*press);
    QPointer<CChoicePanelPopUpWidget> self(this);
    End(!bSwallow);
    if (self)
        close();
    return bSwallow;
}

void CChoicePanelPopUpWidget::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    End(false);
}

void CChoicePanelPopUpWidget::End(bool bReOpenPopUp)
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    // Off the filter before anything else: a press passed on may travel up
    // through several widgets, and each step would come here again; and the
    // deferred delete of a closed panel may come after the next screen's
    // first presses.
    qApp->removeEventFilter(this);
    EmitClosed(bReOpenPopUp);
}

void CChoicePanelPopUpWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintPopUpPanel(painter, rect(), QColor(QStringLiteral("#202020")));
    PaintPopUpTitle(painter, QRect(0, 5, width(), height() / 4), 23, m_qsTitle);
}

} // namespace UI_Components
