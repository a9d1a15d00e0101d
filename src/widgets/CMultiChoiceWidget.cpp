#include "widgets/CMultiChoiceWidget.h"

#include "widgets/CChoicesSelectorPopup.h"

#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

namespace UI_Components {

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 480;

std::function<QRect()>& ScreenRectSource()
{
    static std::function<QRect()> s_fnSource;
    return s_fnSource;
}

} // namespace

CMultiChoiceWidget::CMultiChoiceWidget(int iUserId, const Items& items, const QString& qsStyleSheet, QWidget* parent)
    : QPushButton(parent)
    , m_iUserId(iUserId)
    , m_Items(items)
{
    SetUp(qsStyleSheet);
}

CMultiChoiceWidget::CMultiChoiceWidget(int iUserId, const Items& items, const QString& qsStyleSheet, bool bDisabled,
                                       QWidget* parent)
    : QPushButton(parent)
    , m_bDisabled(bDisabled)
    , m_iUserId(iUserId)
    , m_Items(items)
{
    setDisabled(bDisabled);
    SetUp(qsStyleSheet);
}

CMultiChoiceWidget::~CMultiChoiceWidget() = default;

void CMultiChoiceWidget::SetUp(const QString& qsStyleSheet)
{
    if (!qsStyleSheet.isEmpty()) {
        setStyleSheet(qsStyleSheet);
        Repolish();
        CChoicesSelectorPopup::ReadStyleWidth(qsStyleSheet, "multichoice_popup_width", m_iPopupWidth);
        CChoicesSelectorPopup::ReadStyleWidth(qsStyleSheet, "multichoice_popup_border_width", m_iBorderWidth);
    }
    Measure();
    if (!m_Items.isEmpty())
        SetValue(m_Items.first().iValue, false);
    connect(this, &QPushButton::clicked, this, &CMultiChoiceWidget::slotClicked);
}

void CMultiChoiceWidget::Repolish()
{
    style()->unpolish(this);
    style()->polish(this);
}

void CMultiChoiceWidget::Measure()
{
    const QFontMetrics metrics(font());
    for (CMultiChoiceWidget_Item& item : m_Items) {
        item.iLabelWidth = metrics.horizontalAdvance(item.qsLabel);
        item.iShortLabelWidth = metrics.horizontalAdvance(item.qsShortLabel);
    }
}

void CMultiChoiceWidget::SetItems(const Items& items, bool bSelectFirst)
{
    m_Items = items;
    Measure();
    if (m_Items.isEmpty() || !bSelectFirst)
        return;
    const int iFirst = m_Items.first().iValue;
    SetValue(iFirst, false);
    emit signalItemSelected(m_iUserId, iFirst);
}

bool CMultiChoiceWidget::SetValue(int iValue, bool bForce)
{
    if (m_bHasValue && iValue == m_iItemValue && !bForce)
        return true;
    const auto it = std::find_if(m_Items.cbegin(), m_Items.cend(),
                                 [iValue](const CMultiChoiceWidget_Item& item) { return item.iValue == iValue; });
    if (it == m_Items.cend())
        return false;
    m_bHasValue = true;
    m_iItemValue = iValue;
    update();
    Repolish();
    if (m_qsFixedText.isEmpty())
        setText(width() >= it->iLabelWidth + m_iLabelMargin ? it->qsLabel : it->qsShortLabel);
    return true;
}

int CMultiChoiceWidget::AddItem(const QString& qsText)
{
    const int iValue = m_Items.size();
    m_Items.push_back(CMultiChoiceWidget_Item(qsText, qsText, iValue));
    return iValue;
}

int CMultiChoiceWidget::FindItem(const QString& qsText) const
{
    for (int i = 0; i < m_Items.size(); ++i)
        if (m_Items.at(i).qsLabel == qsText)
            return i;
    for (int i = 0; i < m_Items.size(); ++i)
        if (m_Items.at(i).qsShortLabel == qsText)
            return i;
    return -1;
}

std::optional<QString> CMultiChoiceWidget::ItemLabel(int iValue) const
{
    for (const CMultiChoiceWidget_Item& item : m_Items)
        if (item.iValue == iValue)
            return item.qsLabel;
    return std::nullopt;
}

void CMultiChoiceWidget::SetFixedText(const QString& qsText)
{
    m_qsFixedText = qsText;
    if (!m_qsFixedText.isEmpty())
        setText(m_qsFixedText);
}

CChoicesSelectorPopup* CMultiChoiceWidget::GetPopup() const
{
    return m_pPopup.data();
}

void CMultiChoiceWidget::SetItemValue(int iValue)
{
    m_iItemValue = iValue;
    update();
}

void CMultiChoiceWidget::SetScreenRectSource(std::function<QRect()> fnScreenRect)
{
    ScreenRectSource() = std::move(fnScreenRect);
}

QRect CMultiChoiceWidget::ScreenRect()
{
    const auto& fnSource = ScreenRectSource();
    return fnSource ? fnSource() : QRect(0, 0, kScreenWidth, kScreenHeight);
}

QRect CMultiChoiceWidget::PlaceList(const QRect& rcScreen, const QRect& rcButton, int nEntries, int iWidestLabel,
                                    int iPopupWidth, int iBorder)
{
    const int iWidth = iPopupWidth != 0 ? iPopupWidth : std::max(rcButton.width(), iWidestLabel) + 2 * iBorder;
    const int iInset = iPopupWidth != 0 ? 0 : iBorder;
    const int iButtonHeight = std::max(1, rcButton.height());
    const int yb = rcButton.top() - rcScreen.top();
    const int nBelow = (rcScreen.height() - 2 * iBorder - yb) / iButtonHeight;
    const int nAbove = (yb - 2 * iBorder + iButtonHeight) / iButtonHeight;
    const int nRows = std::max(0, std::min(nEntries, std::max(nBelow, nAbove)));
    const int iHeight = nRows * iButtonHeight + 2 * iBorder;

    QRect rcList(rcButton.left() - iInset, rcButton.top() - iBorder, iWidth, iHeight);
    if (nBelow < nRows)
        rcList.moveBottom(rcButton.bottom() + iBorder);
    if (rcList.left() + rcList.width() > rcScreen.left() + rcScreen.width())
        rcList.moveLeft(rcButton.left() + rcButton.width() + iInset - iWidth);
    return rcList;
}

void CMultiChoiceWidget::slotClicked()
{
    if (m_bDisabled || m_Items.isEmpty())
        return;
    int nEntries = 0;
    int iWidestLabel = 0;
    for (const CMultiChoiceWidget_Item& item : qAsConst(m_Items)) {
        if (item.iFlags & CMultiChoiceWidget_Item::Flag_Hidden)
            continue;
        ++nEntries;
        iWidestLabel = std::max(iWidestLabel, item.iLabelWidth + m_iLabelMargin);
    }
    if (nEntries == 0)
        return;

    QWidget* pWindow = window();
    const QRect rcButton(mapTo(pWindow, QPoint(0, 0)), size());
    const QRect rcList = PlaceList(ScreenRect(), rcButton, nEntries, iWidestLabel, m_iPopupWidth, m_iBorderWidth);

    auto* pPopup = new CChoicesSelectorPopup(0, m_Items, m_iItemValue, height(), styleSheet(), true, pWindow);
    pPopup->setGeometry(pWindow->rect());
    pPopup->SetListRect(rcList);
    connect(pPopup, qOverload<int>(&CChoicesSelectorPopup::signalItemSelected), this,
            &CMultiChoiceWidget::slotItemSelected);
    pPopup->show();
    m_pPopup = pPopup;
    m_OpenedPopUps.Add(pPopup);
}

void CMultiChoiceWidget::slotItemSelected(int iValue)
{
    if (iValue != m_iItemValue)
        emit signalItemSelected(m_iUserId, iValue);
}

} // namespace UI_Components
