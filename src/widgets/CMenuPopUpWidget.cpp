#include "widgets/CMenuPopUpWidget.h"

#include "widgets/CPushButton_int.h"
#include "widgets/PopUpSupport.h"

#include "json/TraceLog.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace UI_Components {

namespace {

constexpr int kRowHeight = 60;
// The parent's right-hand strip that a menu must leave free.
constexpr int kRightReserve = 88;

bool IsValidColumn(int iColumn)
{
    return iColumn >= 0 && iColumn <= 2;
}

QString ButtonSheet(bool bActive)
{
    QString qsSheet =
        QStringLiteral("QPushButton {font: %1px \"Arial\"; outline: none; border: 0px; color: %2; background-color: %3;}")
            .arg(QString::number(18), bActive ? QStringLiteral("#FFFFFF") : QStringLiteral("#4b4b4b"),
                 QStringLiteral("#181818")) +
        QStringLiteral("QPushButton {Text-align:center; margin-bottom: 4px; margin-top: 4px; margin-right: 2px;"
                       " margin-left: 2px; border-radius: 4px;}") +
        QStringLiteral("QPushButton:pressed {border: 2px solid; border-color: %1; background-color: %2;}")
            .arg(QStringLiteral("#FFFFFF"), QStringLiteral("#181818")) +
        QStringLiteral("QPushButton:checked {color: %1; background-color: %2;}")
            .arg(QStringLiteral("#181818"), QStringLiteral("#FFFFFF"));
    if (bActive)
        qsSheet += QStringLiteral("QPushButton:disabled {color: %1;}").arg(QStringLiteral("#4b4b4b"));
    return qsSheet;
}

} // namespace

CMenuPopUpWidget::CMenuPopUpWidget(const QVector<MenuEntry>& entries, const QRect& rcAnchor,
                                   const QRect& rcOpener, QWidget* parent)
    : QWidget(parent)
    , m_Entries(entries)
    , m_rcAnchor(rcAnchor)
    , m_rcOpener(rcOpener)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    qApp->installEventFilter(this);
    Build();
    Place();
    show();
}

CMenuPopUpWidget::~CMenuPopUpWidget()
{
    qApp->removeEventFilter(this);
}

void CMenuPopUpWidget::Build()
{
    if (m_bBuilt)
        return;
    m_bBuilt = true;

    // An entry outside the three columns would land on the button before
    // it; it gets no button and counts for none of the menu's measures.
    int w = 0;
    int k = 0;
    int n = 0;
    for (const MenuEntry& entry : m_Entries) {
        if (!IsValidColumn(entry.iColumn)) {
            TRACE(4, "menu entry \"%s\" (id %i) has column %i, not 0 to 2: left out\n",
                  entry.qsText.toUtf8().constData(), entry.iId, entry.iColumn);
            continue;
        }
        w = std::max(w, entry.iTextWidth);
        k = std::max(k, entry.iColumn);
        n = std::max(n, entry.iRow);
    }

    const QString qsActiveSheet = ButtonSheet(true);
    const QString qsGreySheet = ButtonSheet(false);
    bool bColumn0 = false;
    QRect rcLast;
    for (const MenuEntry& entry : m_Entries) {
        if (!IsValidColumn(entry.iColumn))
            continue;
        int x = 6;
        int iWidth = w + 16;
        switch (entry.iColumn) {
        case 0:
            bColumn0 = true;
            break;
        case 1:
            if (bColumn0) {
                x = w + 26;
                iWidth = w + 14;
            }
            break;
        default:
            x = bColumn0 ? 2 * w + 44 : w + 26;
            break;
        }
        rcLast = QRect(x, entry.iRow * kRowHeight + 4, iWidth, kRowHeight);

        auto* pButton = new CPushButton_int(entry.iId, this);
        pButton->setGeometry(rcLast);
        pButton->setText(entry.qsText);
        pButton->setObjectName(QString());
        pButton->setCheckable(true);
        connect(pButton, QOverload<int>::of(&CPushButton_int::signalClicked), this,
                &CMenuPopUpWidget::slotEntrySelected);
        pButton->setStyleSheet(entry.bActive ? qsActiveSheet : qsGreySheet);
        pButton->setFlat(true);
        pButton->setChecked(entry.bChecked);
        pButton->setProperty("PosX", entry.iColumn);
        pButton->show();
        m_Buttons.append(pButton);
    }

    const int L = rcLast.width();
    int iWidth = L + 12;
    if (bColumn0 && k == 1)
        iWidth = 2 * L + 18;
    else if (bColumn0 && k == 2)
        iWidth = 3 * L + 18;
    resize(iWidth, kRowHeight * n + 68);
}

void CMenuPopUpWidget::Place()
{
    const int W = width();
    const int H = height();
    const QRect& A = m_rcAnchor;
    const int P = parentWidget() ? parentWidget()->width() : 0;
    const int iAbove = A.top() - H + 8;
    if (A.left() + W <= P - kRightReserve) {
        m_ePlacement = EPlacement::AboveLeftAligned;
        move(A.left(), iAbove);
    } else if (A.right() - W < 0) {
        m_ePlacement = EPlacement::AboveCentred;
        move(A.left() + A.width() / 2 - W / 2, iAbove);
    } else if (iAbove >= 0) {
        m_ePlacement = EPlacement::AboveRightAligned;
        move(A.right() - W + 1, iAbove);
    } else {
        m_ePlacement = EPlacement::LeftOfAnchor;
        move(A.left() - W + 8, A.top());
    }
    update();
}

void CMenuPopUpWidget::ShiftColumn(int iColumn, int iDx)
{
    for (CPushButton_int* pButton : qAsConst(m_Buttons)) {
        if (pButton->property("PosX").toInt() == iColumn)
            pButton->move(pButton->x() + iDx, pButton->y());
    }
    resize(width() + iDx, height());
    Place();
}

void CMenuPopUpWidget::Dismiss()
{
    // Off the filter at once: the rest of this press, and a double click
    // queued behind it, must not reach a menu that is already going.
    qApp->removeEventFilter(this);
    close();
}

void CMenuPopUpWidget::slotEntrySelected(int iValue)
{
    qApp->removeEventFilter(this);
    QPointer<CMenuPopUpWidget> self(this);
    emit signalEntrySelected(iValue);
    if (self)
        close();
}

bool CMenuPopUpWidget::eventFilter(QObject* pWatched, QEvent* e)
{
    // A press on the opener only closes the menu: passed on, it would open
    // the menu again at once.
    if (const std::optional<QPoint> press = PressPosition(e);
        press && (GlobalRectInParent(this, m_rcOpener).contains(*press) || !GlobalRect(this).contains(*press))) {
        Dismiss();
        return true;
    }
    return QWidget::eventFilter(pWatched, e);
}

void CMenuPopUpWidget::paintEvent(QPaintEvent*)
{
    const QColor white(QStringLiteral("#FFFFFF"));
    const QColor dark(QStringLiteral("#282828"));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintPopUpPanel(painter, rect(), dark);

    // The gap in the border opens the panel towards its anchor.
    const QRect r = rect();
    painter.setPen(QPen(white, 4));
    switch (m_ePlacement) {
    case EPlacement::AboveLeftAligned:
        painter.fillRect(QRect(r.left() + 2, r.bottom() - 5, 66, 6), dark);
        painter.drawLine(QPoint(r.left(), r.bottom() - 2), QPoint(r.left(), r.bottom()));
        break;
    case EPlacement::AboveCentred:
        painter.fillRect(QRect(r.width() / 2 - 33, r.bottom() - 4, 66, 6), dark);
        break;
    case EPlacement::AboveRightAligned:
        painter.fillRect(QRect(r.right() - 67, r.bottom() - 5, 66, 6), dark);
        painter.drawLine(QPoint(r.right(), r.bottom() - 2), QPoint(r.right(), r.bottom()));
        break;
    case EPlacement::LeftOfAnchor:
        painter.fillRect(QRect(r.right() - 5, r.top() + 2, 6, 66), dark);
        painter.drawLine(QPoint(r.right() - 4, r.top()), QPoint(r.right(), r.top()));
        break;
    }
}

} // namespace UI_Components
