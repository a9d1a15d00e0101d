#include "widgets/CChoicesSelectorPopup.h"

#include "widgets/CPushButton_int.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QTouchEvent>

namespace UI_Components {

namespace {

// The whole sheet must match, with "." running across line breaks; the
// leading ".*" is greedy, so the last occurrence of a key wins.
bool ReadStyleKey(const QString& qsStyleSheet, const char* pszKey, const char* pszValuePattern, QString& qsValue)
{
    const QString qsPattern = QStringLiteral(".*qproperty\\-%1\\:\\s*%2\\;.*")
                                  .arg(QString::fromLatin1(pszKey), QString::fromLatin1(pszValuePattern));
    const QRegularExpression re(QRegularExpression::anchoredPattern(qsPattern),
                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = re.match(qsStyleSheet);
    if (!match.hasMatch())
        return false;
    qsValue = match.captured(1);
    return true;
}

} // namespace

bool CChoicesSelectorPopup::ReadStyleWidth(const QString& qsStyleSheet, const char* pszKey, int& iValue)
{
    QString qsValue;
    if (!ReadStyleKey(qsStyleSheet, pszKey, "(\\d+)px", qsValue))
        return false;
    bool bOk = false;
    const int iRead = qsValue.toInt(&bOk);
    if (!bOk)
        return false;
    iValue = iRead;
    return true;
}

bool CChoicesSelectorPopup::ReadStyleColor(const QString& qsStyleSheet, const char* pszKey, QColor& color)
{
    QString qsValue;
    if (!ReadStyleKey(qsStyleSheet, pszKey, "(\\#[0-9a-fA-F]+)", qsValue))
        return false;
    color = QColor(qsValue);
    return true;
}

CChoicesSelectorPopup::CChoicesSelectorPopup(int iUserParam, const QVector<CMultiChoiceWidget_Item>& items,
                                             int iCurrentValue, int iItemHeight, const QString& qsStyleSheet,
                                             bool bDeleteOnSelect, QWidget* parent)
    : QWidget(parent)
    , m_bDeleteOnSelect(bDeleteOnSelect)
    , m_iUserParam(iUserParam)
    , m_Items(items)
    , m_iItemHeight(iItemHeight)
{
    qRegisterMetaType<CMultiChoiceWidget_Item>();
    setObjectName(QStringLiteral("CChoicesSelectorPopup"));
    installEventFilter(this);
    if (!qsStyleSheet.isEmpty()) {
        ReadStyleColor(qsStyleSheet, "multichoice_popup_background_color", m_BackgroundColor);
        ReadStyleWidth(qsStyleSheet, "multichoice_popup_border_width", m_iBorderWidth);
        ReadStyleWidth(qsStyleSheet, "multichoice_popup_border_radius", m_iBorderRadius);
        ReadStyleColor(qsStyleSheet, "multichoice_popup_border_color", m_BorderColor);
        ReadStyleWidth(qsStyleSheet, "multichoice_popup_lift_width", m_iLiftWidth);
        ReadStyleColor(qsStyleSheet, "multichoice_popup_lift_color", m_LiftColor);
        ReadStyleColor(qsStyleSheet, "multichoice_popup_lift_background_color", m_LiftBackgroundColor);
    }
    // The entries sit inside the rounded frame this pop-up paints itself.
    QString qsOwnSheet = qsStyleSheet;
    qsOwnSheet.replace(QRegularExpression(QStringLiteral("border\\-radius\\:\\s*(\\d+)px\\;")),
                       QStringLiteral("border-radius: 0px;"));
    setStyleSheet(qsOwnSheet);

    m_pContainer = new QWidget();
    for (int iIndex = 0; iIndex < m_Items.size(); ++iIndex) {
        const CMultiChoiceWidget_Item& item = m_Items.at(iIndex);
        if (item.iFlags & CMultiChoiceWidget_Item::Flag_Hidden)
            continue;
        auto* pButton = new CPushButton_int(iIndex, m_pContainer);
        pButton->setEnabled(!(item.iFlags & CMultiChoiceWidget_Item::Flag_Disabled));
        pButton->setText(item.qsLabel);
        pButton->setCheckable(true);
        pButton->setChecked(item.iValue == iCurrentValue);
        pButton->setFlat(true);
        connect(pButton, qOverload<int>(&CPushButton_int::signalClicked), this,
                &CChoicesSelectorPopup::slotItemClicked);
        m_Buttons.push_back(pButton);
    }

    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea  { background-color: transparent;} QScrollArea > QWidget > QWidget { background-color: transparent; }"));
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScroller::grabGesture(m_pScrollArea, QScroller::LeftMouseButtonGesture);
    QScroller* pScroller = QScroller::scroller(m_pScrollArea);
    QScrollerProperties properties = pScroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    pScroller->setScrollerProperties(properties);
    m_pScrollArea->setWidget(m_pContainer);
    // The lift follows the list.
    connect(m_pScrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            qOverload<>(&CChoicesSelectorPopup::update));

    setAttribute(Qt::WA_TranslucentBackground);
}

CChoicesSelectorPopup::~CChoicesSelectorPopup()
{
    emit signalClosed(m_iUserParam);
}

void CChoicesSelectorPopup::SetListRect(const QRect& rcList)
{
    if (rcList == m_rcList)
        return;
    m_rcList = rcList;
    LayOut();
}

void CChoicesSelectorPopup::LayOut()
{
    const int B = m_iBorderWidth;
    const int iWidth = m_rcList.width() - 2 * B;
    int y = 0;
    for (CPushButton_int* pButton : qAsConst(m_Buttons)) {
        pButton->setGeometry(0, y, iWidth, m_iItemHeight);
        y += m_iItemHeight;
    }
    m_pContainer->resize(iWidth, y);
    m_pScrollArea->setGeometry(m_rcList.left() + B, m_rcList.top() + B, iWidth, m_rcList.height() - 2 * B);

    for (CPushButton_int* pButton : qAsConst(m_Buttons)) {
        if (pButton->isChecked() && pButton->y() > m_iItemHeight) {
            // The checked entry shows as the second row.
            QScrollBar* pBar = m_pScrollArea->verticalScrollBar();
            pBar->setMaximum(m_pContainer->height());
            pBar->setValue(pButton->y() - m_iItemHeight);
            break;
        }
    }

    m_bLiftShown = m_pScrollArea->height() < m_pContainer->height();
    if (m_bLiftShown) {
        for (CPushButton_int* pButton : qAsConst(m_Buttons))
            pButton->resize(pButton->width() - m_iLiftWidth, pButton->height());
    }
    update();
}

void CChoicesSelectorPopup::slotItemClicked(int iIndex)
{
    if (iIndex < 0 || iIndex >= m_Items.size())
        return;
    const CMultiChoiceWidget_Item item = m_Items.at(iIndex);
    // A choice may end its opener, and the opener this list with it.
    QPointer<CChoicesSelectorPopup> self(this);
    emit signalItemSelected(item.iValue);
    if (!self)
        return;
    emit signalItemSelected(m_iUserParam, item);
    if (!self)
        return;
    if (m_bDeleteOnSelect) {
        deleteLater();
        return;
    }
    for (CPushButton_int* pButton : qAsConst(m_Buttons))
        if (pButton->GetId() != iIndex)
            pButton->setChecked(false);
}

bool CChoicesSelectorPopup::eventFilter(QObject* pWatched, QEvent* e)
{
    if (pWatched != this)
        return QWidget::eventFilter(pWatched, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!m_rcList.contains(static_cast<QMouseEvent*>(e)->pos())) {
            deleteLater();
            return true;
        }
        break;
    case QEvent::Close:
        deleteLater();
        return true;
    case QEvent::TouchBegin: {
        const auto* pTouch = static_cast<QTouchEvent*>(e);
        if (!pTouch->touchPoints().isEmpty() && m_rcList.contains(pTouch->touchPoints().first().pos().toPoint())) {
            qDebug() << "touch inside";
            break;
        }
        qDebug() << "touch outside";
        deleteLater();
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(pWatched, e);
}

void CChoicesSelectorPopup::paintEvent(QPaintEvent*)
{
    const int B = m_iBorderWidth;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_BorderColor);
    painter.drawRoundedRect(m_rcList, m_iBorderRadius, m_iBorderRadius);
    painter.fillRect(m_rcList.adjusted(B, B, -B, -B), m_BackgroundColor);
    if (!m_bLiftShown)
        return;
    const int iAreaHeight = m_pScrollArea->height();
    const int iContainerHeight = std::max(1, m_pContainer->height());
    const int x = m_rcList.left() + m_rcList.width() - m_iLiftWidth - B;
    const int y = m_rcList.top() + B + 1;
    painter.fillRect(QRect(x, y, m_iLiftWidth, iAreaHeight), m_LiftBackgroundColor);
    const int iThumbTop = y + m_pScrollArea->verticalScrollBar()->value() * iAreaHeight / iContainerHeight;
    painter.fillRect(QRect(x, iThumbTop, m_iLiftWidth, iAreaHeight * iAreaHeight / iContainerHeight), m_LiftColor);
}

} // namespace UI_Components
