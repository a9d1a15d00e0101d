#include "widgets/COutputRoutingPopUpWidget.h"

#include "widgets/CPushButton_int.h"
#include "widgets/PopUpSupport.h"

#include <QApplication>
#include <QPainter>

namespace UI_Components {

namespace {

const QChar kArrow(0x2192);

QString ChoiceSheet()
{
    return QStringLiteral("QPushButton {font: %1px \"Arial\"; outline: none; border: 2px solid %2; color: %2;"
                          " background-color: %3;}")
               .arg(QString::number(20), QStringLiteral("#FFFFFF"), QStringLiteral("#202020")) +
           QStringLiteral("QPushButton:checked {border: 0px; color: %1; background-color: %2; }")
               .arg(QStringLiteral("#202020"), QStringLiteral("#FFFFFF")) +
           QStringLiteral("QPushButton {Text-align:center; margin-bottom: 8px; margin-top: 8px; margin-left: 8px;"
                          " margin-right: 8px; border-radius: 4px;}");
}

} // namespace

COutputRoutingPopUpWidget::COutputRoutingPopUpWidget(const QString& qsBusName, const QString& qsStereoName,
                                                     const QRect& rcGeometry, int iLeftOutputId, int iRightOutputId,
                                                     const QString& qsLeftName, const QString& qsRightName,
                                                     int iCurrentLeftOutputId, int iCurrentRightOutputId,
                                                     bool bOffline, QWidget* parent)
    : QWidget(parent)
    , m_qsBusName(qsBusName)
    , m_qsStereoName(qsStereoName)
    , m_iLeftOutputId(iLeftOutputId)
    , m_iRightOutputId(iRightOutputId)
    , m_qsLeftName(qsLeftName)
    , m_qsRightName(qsRightName)
    , m_iCurrentLeftOutputId(iCurrentLeftOutputId)
    , m_iCurrentRightOutputId(iCurrentRightOutputId)
    , m_bOffline(bOffline)
{
    // The panel's corners show what lies under it.
    setAttribute(Qt::WA_DeleteOnClose);
    qApp->installEventFilter(this);
    setGeometry(rcGeometry);
    // Bus names may carry a prefix up to their last "_".
    const int iCut = m_qsBusName.lastIndexOf(QLatin1Char('_'));
    if (iCut >= 0)
        m_qsBusName = m_qsBusName.mid(iCut + 1);
    Build();
    show();
}

COutputRoutingPopUpWidget::~COutputRoutingPopUpWidget()
{
    qApp->removeEventFilter(this);
}

CPushButton_int* COutputRoutingPopUpWidget::AddChoice(int iId, const QRect& rc, const QString& qsText)
{
    auto* pButton = new CPushButton_int(iId, this);
    pButton->setGeometry(rc);
    pButton->setCheckable(true);
    pButton->setText(qsText);
    pButton->setStyleSheet(ChoiceSheet());
    pButton->show();
    m_Buttons.append(pButton);
    return pButton;
}

void COutputRoutingPopUpWidget::Build()
{
    if (m_bBuilt)
        return;
    m_bBuilt = true;
    const int w = width();
    const int h = height();
    const int y0 = h / 3 - 4;
    const int bh = h / 3 + 2;
    const int L = m_iLeftOutputId;
    const int R = m_iRightOutputId;

    // The outputs are counted from 1 on the device's panel; a pair whose
    // left name is even starts a pair of 0-based numbers.
    // The names are the device's texts: the sums are taken wider than any int.
    const qint64 iLeftValue = m_qsLeftName.toLongLong();
    const qint64 iShift = iLeftValue % 2 == 0 ? 1 : 0;
    const qint64 iLeftNumber = iLeftValue + iShift;
    const qint64 iRightNumber = m_qsRightName.toLongLong() + iShift;

    QString qsStereo = QStringLiteral("STEREO\nL-R ") + kArrow;
    if (L == 4 && R == 5)
        qsStereo += QStringLiteral(" HP1 L-R");
    else if (L == 6 && R == 7)
        qsStereo += QStringLiteral(" HP2 L-R");
    else
        qsStereo += QStringLiteral(" %1-%2").arg(iLeftNumber).arg(iLeftNumber + 1);

    QString qsToLeft;
    if (L == 4)
        qsToLeft = QStringLiteral(" HP1-L");
    else if (L == 6)
        qsToLeft = QStringLiteral(" HP2-L");
    else
        qsToLeft = QStringLiteral(" %1").arg(iLeftNumber);
    QString qsToRight;
    if (R == 5)
        qsToRight = QStringLiteral(" HP1-R");
    else if (R == 7)
        qsToRight = QStringLiteral(" HP2-R");
    else
        qsToRight = QStringLiteral(" %1").arg(iRightNumber);

    const QString qsL = QStringLiteral("L ") + kArrow;
    const QString qsR = QStringLiteral("R ") + kArrow;
    m_pStereo = AddChoice(eStereo, QRect(0, y0, w / 2, bh), qsStereo);
    m_pLeftToLeft = AddChoice(eLeftToLeft, QRect(w / 2, y0, w / 4, bh), qsL + qsToLeft);
    m_pLeftToRight = AddChoice(eLeftToRight, QRect(w / 2, y0 + bh, w / 4, bh), qsL + qsToRight);
    m_pRightToLeft = AddChoice(eRightToLeft, QRect(w / 2 + w / 4, y0, w / 4, bh), qsR + qsToLeft);
    m_pRightToRight = AddChoice(eRightToRight, QRect(w / 2 + w / 4, y0 + bh, w / 4, bh), qsR + qsToRight);

    // What the bus's "left_output_id" and "right_output_id" become with
    // each single-channel choice; -1 for the side it leaves alone.
    const struct {
        CPushButton_int* pButton;
        int iLeft;
        int iRight;
    } routes[] = {{m_pLeftToLeft, L, -1}, {m_pLeftToRight, R, -1}, {m_pRightToLeft, -1, L}, {m_pRightToRight, -1, R}};
    for (const auto& route : routes) {
        route.pButton->setProperty("route_to_left", route.iLeft);
        route.pButton->setProperty("route_to_right", route.iRight);
        connect(route.pButton, QOverload<int, bool>::of(&CPushButton_int::signalClicked), this,
                &COutputRoutingPopUpWidget::slotMonoOutputSelected);
    }
    connect(m_pStereo, QOverload<int, bool>::of(&CPushButton_int::signalClicked), this,
            &COutputRoutingPopUpWidget::slotStereoOutputSelected);
    ApplyChecks();
}

void COutputRoutingPopUpWidget::ApplyChecks()
{
    const int L = m_iLeftOutputId;
    const int R = m_iRightOutputId;
    const int cl = m_iCurrentLeftOutputId;
    const int cr = m_iCurrentRightOutputId;
    m_pStereo->setChecked(cl == L && cr == R);
    m_pLeftToLeft->setChecked(cl == L && cr != R);
    m_pLeftToRight->setChecked(cl == R);
    m_pRightToLeft->setChecked(cr == L);
    m_pRightToRight->setChecked(cl != L && cr == R);
}

void COutputRoutingPopUpWidget::UpdateRoutes(int iCurrentLeftOutputId, int iCurrentRightOutputId)
{
    m_iCurrentLeftOutputId = iCurrentLeftOutputId;
    m_iCurrentRightOutputId = iCurrentRightOutputId;
    ApplyChecks();
}

void COutputRoutingPopUpWidget::CheckOnly(int iValue, bool bChecked)
{
    for (CPushButton_int* pButton : qAsConst(m_Buttons))
        pButton->setChecked(bChecked && pButton->GetId() == iValue);
}

void COutputRoutingPopUpWidget::slotStereoOutputSelected(int iValue, bool bChecked)
{
    CheckOnly(iValue, bChecked);
    // Unchecking the stereo choice takes both channels of the bus off.
    if (bChecked)
        emit signalOutputSelected(m_iLeftOutputId, m_iRightOutputId, true, true);
    else
        emit signalOutputSelected(-1, -1, true, true);
}

void COutputRoutingPopUpWidget::slotMonoOutputSelected(int iValue, bool bChecked)
{
    CheckOnly(iValue, bChecked);
    CPushButton_int* pChosen = nullptr;
    for (CPushButton_int* pButton : qAsConst(m_Buttons)) {
        if (pButton->GetId() == iValue)
            pChosen = pButton;
    }
    if (!pChosen || pChosen == m_pStereo)
        return;
    const int rl = pChosen->property("route_to_left").toInt();
    const int rr = pChosen->property("route_to_right").toInt();
    const int L = m_iLeftOutputId;
    const int R = m_iRightOutputId;
    const int cl = m_iCurrentLeftOutputId;
    const int cr = m_iCurrentRightOutputId;
    // Where the bus now feeds both outputs of the pair, or the choice would
    // make it do so, both channels are written so that the other one
    // leaves the pair or stays as it is.
    bool bUpdateLeft = rl != -1;
    bool bUpdateRight = rr != -1;
    if ((cl == L && cr == R) || (cl == L && rr == R) || (rl == L && cr == R))
        bUpdateLeft = bUpdateRight = true;
    if (bChecked)
        emit signalOutputSelected(rl, rr, bUpdateLeft, bUpdateRight);
    else
        emit signalOutputSelected(-1, -1, bUpdateLeft, bUpdateRight);
}

QString COutputRoutingPopUpWidget::GetTitle() const
{
    QString qsTitle = m_qsBusName + QLatin1Char(' ') + kArrow + QLatin1Char(' ') + m_qsStereoName;
    qsTitle.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A peered pair is named by its device and module, not by the channel.
    const int iColon = qsTitle.lastIndexOf(QLatin1Char(':'));
    if (iColon >= 0)
        qsTitle.truncate(iColon);
    if (m_bOffline)
        qsTitle += QStringLiteral(" (OFFLINE)");
    return qsTitle;
}

bool COutputRoutingPopUpWidget::eventFilter(QObject* pWatched, QEvent* e)
{
    if (const std::optional<QPoint> press = PressPosition(e); press && !GlobalRect(this).contains(*press)) {
        qApp->removeEventFilter(this);
        close();
        return true;
    }
    return QWidget::eventFilter(pWatched, e);
}

void COutputRoutingPopUpWidget::closeEvent(QCloseEvent* e)
{
    qApp->removeEventFilter(this);
    QWidget::closeEvent(e);
}

void COutputRoutingPopUpWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintPopUpPanel(painter, rect(), QColor(QStringLiteral("#202020")));
    PaintPopUpTitle(painter, QRect(0, 5, width(), height() / 3), 22, GetTitle());
}

} // namespace UI_Components
