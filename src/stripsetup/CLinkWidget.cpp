#include "stripsetup/CLinkWidget.h"

#include "stripsetup/CStripWidget.h"

#include "widgets/CColorPopUpWidget.h"
#include "widgets/CGroupPopUpWidget.h"
#include "widgets/CStripButtonMenuWidget.h"
#include "widgets/OneBasedText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStringList>

#include <algorithm>

namespace Navigator::Music_MoveStripsWidget_private {

using UI_Components::MenuEntry;

namespace {

const QColor kSelected(CStripWidgetBase::kSelectedPen);
const QColor kNormal(CStripWidgetBase::kNormalPen);
const QColor kDisabled(CStripWidgetBase::kDisabledPen);
const QString kNoColor(CStripWidgetBase::kNoColor);

} // namespace

CLinkWidget::CLinkWidget(int iKey, int iType, QWidget* pContainer, QWidget* pScreen)
    : CStripWidgetBase(iKey, pContainer, pScreen), m_iType(iType)
{
    CreateControls();
}

CLinkWidget::~CLinkWidget() = default;

void CLinkWidget::CreateControls()
{
    CStripWidgetBase::CreateControls();
    CreateEnableButton();
}

CStripWidget* CLinkWidget::FirstStrip() const
{
    return m_Members.empty() ? nullptr : m_Members.begin()->second;
}

CStripWidget* CLinkWidget::LastStrip() const
{
    return m_Members.empty() ? nullptr : m_Members.rbegin()->second;
}

QString CLinkWidget::PairName(const QString& qsName)
{
    if (qsName.endsWith(QLatin1String("-L")) || qsName.endsWith(QLatin1String("-R")))
        return qsName.left(qsName.size() - 2);
    return qsName;
}

void CLinkWidget::AddStrip(CStripWidget* pStrip)
{
    if (!pStrip)
        return;
    m_Members[pStrip->GetId()] = pStrip;
    UpdateNumbers();
    m_pMenuButton->SetName(PairName(pStrip->GetName()));
    m_pMenuButton->SetColor(pStrip->GetMenuButton()->GetColor());
    update();
}

void CLinkWidget::RemoveStrip(CStripWidget* pStrip)
{
    if (!pStrip)
        return;
    m_Members.erase(pStrip->GetId());
    m_pMenuButton->SetColor(QString());
    update();
}

void CLinkWidget::UpdateNumbers()
{
    if (m_Members.empty())
        return;
    int iLow = FirstStrip()->GetDisplayNumber();
    int iHigh = iLow;
    for (const auto& member : m_Members) {
        iLow = std::min(iLow, member.second->GetDisplayNumber());
        iHigh = std::max(iHigh, member.second->GetDisplayNumber());
    }
    using UI_Components::OneBasedText;
    m_pMenuButton->SetTopText(OneBasedText(iLow) + QLatin1Char('/') + OneBasedText(iHigh));
    m_pMenuButton->update();
}

void CLinkWidget::UpdateColor()
{
    CStripWidget* pFirst = FirstStrip();
    m_pMenuButton->SetColor(pFirst ? pFirst->GetMenuButton()->GetColor() : QString());
    if (pFirst && m_pGroupPopUp)
        m_pGroupPopUp->SetSelectedGroup(pFirst->GetGroupId());
}

void CLinkWidget::UpdateNames()
{
    CStripWidget* pFirst = FirstStrip();
    CStripWidget* pLast = LastStrip();
    if (!pFirst)
        return;
    if (m_iType == kPhysicalInput) {
        if (pFirst->GetSelfCueBusId() == -1) {
            m_pMenuButton->SetBadgeText(QString());
            m_pMenuButton->SetBadgeColor(QString());
        } else if (pFirst->GetSelfCueBusId() == pLast->GetSelfCueBusId()) {
            m_pMenuButton->SetBadgeText(pFirst->GetSelfCueName());
            m_pMenuButton->SetBadgeColor(pFirst->GetSelfCueColor());
        }
    }
    m_pMenuButton->SetOwnColor(pFirst->GetColor());
    m_pMenuButton->SetTextColor(pFirst->GetColor() != kNoColor ? kNoColor : QString());
    if (m_pColorPopUp)
        m_pColorPopUp->SetSelectedColor(pFirst->GetColor());
    m_pMenuButton->SetName(PairName(pFirst->GetName()));
    const bool bAllEnabled =
        std::all_of(m_Members.begin(), m_Members.end(), [](const auto& member) { return member.second->IsEnabled(); });
    m_pEnableButton->setText(bAllEnabled ? tr("DISABLE") : tr("ENABLE"));
    m_pMenuButton->update();
    update();
}

QString CLinkWidget::LabelText() const
{
    QStringList names;
    for (const auto& member : m_Members)
        names.append(member.second->GetName());
    QString qsText = names.join(QStringLiteral(" / "));
    const CStripWidget* pFirst = FirstStrip();
    if (pFirst && !pFirst->GetPeeredDeviceName().isEmpty() &&
        pFirst->GetPeeredDeviceName() == LastStrip()->GetPeeredDeviceName())
        qsText = pFirst->GetPeeredDeviceName() + QLatin1Char('\n') + qsText;
    return qsText;
}

QVector<MenuEntry> CLinkWidget::MenuEntries() const
{
    QVector<MenuEntry> entries;
    if (m_iType != kPhysicalInput)
        return entries;
    entries.append(MenuEntry(tr("COLOR"), kMenuColor, QPoint(0, 0), false, true));
    entries.append(MenuEntry(tr("GROUP"), kMenuGroup, QPoint(1, 0), false, true));
    const CStripWidget* pFirst = FirstStrip();
    const bool bUngroup = pFirst && pFirst->GetGroupId() != -1;
    if (bUngroup)
        entries.append(MenuEntry(tr("UNGROUP"), kMenuUngroup, QPoint(1, 1), false, true));
    const int iRow = bUngroup ? 2 : 1;
    entries.append(MenuEntry(tr("UNLINK"), kMenuUnlink, QPoint(1, iRow), false, true));
    entries.append(MenuEntry(tr("EXPAND LINK"), kMenuExpandLink, QPoint(1, iRow + 1), false, true));
    return entries;
}

void CLinkWidget::AskReOpen()
{
    if (m_iType == kPhysicalInput)
        emit signalReOpenPopUp(m_iId, false, true);
}

QString CLinkWidget::ChooserTitle() const
{
    const CStripWidget* pFirst = FirstStrip();
    return pFirst ? pFirst->GetName() : QString();
}

int CLinkWidget::ChooserGroup() const
{
    const CStripWidget* pFirst = FirstStrip();
    return pFirst ? pFirst->GetGroupId() : -1;
}

QString CLinkWidget::ChooserColor() const
{
    const CStripWidget* pFirst = FirstStrip();
    return pFirst ? pFirst->GetColor() : kNoColor;
}

void CLinkWidget::slotMenuEntryClicked(int iValue)
{
    switch (iValue) {
    case kMenuColor:
        emit signalOpenColorPopUp(m_iId, false, true);
        break;
    case kMenuGroup:
        emit signalOpenGroupPopUp(m_iId, false, true);
        break;
    case kMenuUngroup:
        slotSetGroup(m_iId, false);
        break;
    case kMenuUnlink:
        if (const CStripWidget* pFirst = FirstStrip())
            WriteBool(InputPath(pFirst->GetId()), "_unlink", true);
        break;
    case kMenuExpandLink:
        for (const auto& member : m_Members)
            WriteBool(InputPath(member.first), "collapsed_link", false);
        break;
    default:
        break;
    }
}

void CLinkWidget::slotSetGroup(int iGroupId, bool bChecked)
{
    for (const auto& member : m_Members)
        WriteInt(StripPath(member.first), "group_id", bChecked ? iGroupId : -1);
}

void CLinkWidget::slotSetColor(QString qsColor, bool bChecked)
{
    for (const auto& member : m_Members)
        WriteText(StripPath(member.first), "color", bChecked ? qsColor : kNoColor);
}

void CLinkWidget::slotEnable()
{
    m_pEnableButton->setChecked(false);
    // A copy: the strips' actions may reach back into this link.
    const std::map<int, CStripWidget*> members = m_Members;
    for (const auto& member : members)
        member.second->slotEnable();
}

void CLinkWidget::mousePressEvent(QMouseEvent* e)
{
    if (!rect().contains(e->pos()))
        return;
    emit signalStripSelected(!m_bSelected, m_iId, -1, false, true, PressRectangle());
}

void CLinkWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintFrame(painter, m_bSelected ? kSelected : kNormal);
    const bool bAllDisabled = !m_Members.empty() && std::none_of(m_Members.begin(), m_Members.end(), [](const auto& member) {
        return member.second->IsEnabled();
    });
    PaintLabel(painter, bAllDisabled ? kDisabled : kNormal, LabelText());
}

} // namespace Navigator::Music_MoveStripsWidget_private
