#include "stripsetup/CStripWidget.h"

#include "stripsetup/SetupChangeEntry.h"

#include "mixer/EMixerChangeKind.h"
#include "shell/ScreenBounds.h"
#include "widgets/CColorPopUpWidget.h"
#include "widgets/CGroupPopUpWidget.h"
#include "widgets/CStripButtonMenuWidget.h"
#include "widgets/OneBasedText.h"

#include "json/Json.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace Navigator::Music_MoveStripsWidget_private {

using namespace oem_ui_process::music_engine;
using UI_Components::MenuEntry;

namespace {

const QColor kStripSelected(CStripWidgetBase::kSelectedPen);
const QColor kStripNormal(CStripWidgetBase::kNormalPen);
const QColor kStripDisabled(CStripWidgetBase::kDisabledPen);
const QString kStripNoColor(CStripWidgetBase::kNoColor);

// An int member that is present and an integer (a null reads as 0, as
// everywhere the device hands "none" as null).
bool ReadIntMember(const JsonValue& object, const char* pszName, int& out)
{
    return JsonHasMember(object, pszName) && JsonTryReadNullableInt32(JsonFindMember(object, pszName), out);
}

bool ReadTextMember(const JsonValue& object, const char* pszName, QString& out)
{
    if (!JsonHasMember(object, pszName))
        return false;
    const JsonValue& member = JsonFindMember(object, pszName);
    if (!member.IsString())
        return false;
    out = ScreenBounds::ShownName(member);
    return true;
}

void AddOnce(CStripWidget::CChangeSet& changeSet, unsigned kind, int iHigh, int iStripId)
{
    changeSet.Add(kind, PackChangeEntry(iHigh, iStripId));
}

} // namespace

CStripWidget::CStripWidget(int iId, int iType, QWidget* pContainer, QWidget* pScreen)
    : CStripWidgetBase(iId, pContainer, pScreen), m_iType(iType)
{
    CreateControls();
}

CStripWidget::~CStripWidget() = default;

void CStripWidget::CreateControls()
{
    CStripWidgetBase::CreateControls();
    CreateEnableButton();
}

void CStripWidget::UpdateStrip(std::string_view rest, const JsonValue& value, CChangeSet& changeSet)
{
    if (!rest.empty())
        return;
    bool bRefresh = false;
    int iGroupId = -1;
    if (ReadIntMember(value, "group_id", iGroupId) && iGroupId != m_iGroupId) {
        AddOnce(changeSet, EMCK_strip_group, m_iGroupId, m_iId);
        m_iGroupId = iGroupId;
        if (m_pGroupPopUp)
            m_pGroupPopUp->SetSelectedGroup(iGroupId);
    }
    QString qsName;
    if (ReadTextMember(value, "name", qsName) && qsName != m_qsName) {
        m_qsName = qsName;
        bRefresh = true;
    }
    QString qsColor;
    if (ReadTextMember(value, "color", qsColor) && qsColor != m_qsColor) {
        AddOnce(changeSet, EMCK_strip_state, m_iGroupId, m_iId);
        m_qsColor = qsColor;
        if (m_pColorPopUp)
            m_pColorPopUp->SetSelectedColor(qsColor);
        bRefresh = true;
    }
    int iSelfCue = -1;
    if (ReadIntMember(value, "self_cue_id", iSelfCue)) {
        AddOnce(changeSet, EMCK_strip_state, m_iGroupId, m_iId);
        m_iSelfCueBusId = iSelfCue;
        emit signalSetSelfCueInfos(m_iId, iSelfCue);
        bRefresh = true;
    }
    if (JsonHasMember(value, "enabled")) {
        const bool bEnabled = JsonToBool(JsonFindMember(value, "enabled"));
        if (bEnabled != m_bEnabled) {
            AddOnce(changeSet, EMCK_strip_state, m_iGroupId, m_iId);
            m_bEnabled = bEnabled;
            m_pEnableButton->setText(bEnabled ? tr("DISABLE") : tr("ENABLE"));
            m_pEnableButton->setChecked(false);
            update();
        }
    }
    if (bRefresh)
        RefreshLabel();
}

void CStripWidget::UpdateInput(std::string_view rest, const JsonValue& value, CChangeSet& changeSet)
{
    if (!rest.empty())
        return;
    QString qsPeered;
    if (ReadTextMember(value, "peered_device_name", qsPeered) && qsPeered != m_qsPeeredDeviceName) {
        m_qsPeeredDeviceName = qsPeered;
        update();
    }
    int iLinked = -1;
    if (ReadIntMember(value, "linked_input_id", iLinked) && iLinked != m_iLinkedInputId) {
        const int iPreviousKey = m_iLinkedInputId == -1 ? -1 : std::min(m_iId, m_iLinkedInputId);
        AddOnce(changeSet, EMCK_input_link, iPreviousKey, m_iId);
        m_iLinkedInputId = iLinked;
        m_pMenuButton->SetLinkedRight(iLinked != -1 && iLinked > m_iId);
        m_pMenuButton->SetLinkedLeft(iLinked != -1 && iLinked < m_iId);
        m_pMenuButton->update();
        update();
    }
    if (JsonHasMember(value, "collapsed_link")) {
        const bool bCollapsed = JsonToBool(JsonFindMember(value, "collapsed_link"));
        if (bCollapsed != m_bCollapsedLink) {
            const int iKey = m_iLinkedInputId == -1 ? -1 : std::min(m_iId, m_iLinkedInputId);
            AddOnce(changeSet, EMCK_input_collapsed_link, iKey, m_iId);
            m_bCollapsedLink = bCollapsed;
        }
    }
    // The offers come all together or not at all: a record without any of
    // them says nothing about them.
    const bool bLeft = JsonHasMember(value, "_link_with_left");
    const bool bRight = JsonHasMember(value, "_link_with_right");
    const bool bUnlink = JsonHasMember(value, "_unlink");
    if (bLeft || bRight || bUnlink) {
        m_bCanLinkLeft = bLeft;
        m_bCanLinkRight = bRight;
        m_bCanUnlink = bUnlink;
    }
}

void CStripWidget::RefreshLabel()
{
    m_pMenuButton->SetName(m_qsName);
    if (m_iType == kPhysicalInput) {
        const bool bSelfCue = m_iSelfCueBusId != -1;
        m_pMenuButton->SetBadgeText(bSelfCue ? m_qsSelfCueName : QString());
        m_pMenuButton->SetBadgeColor(bSelfCue ? m_qsSelfCueColor : QString());
    }
    m_pMenuButton->SetTopText(UI_Components::OneBasedText(m_iDisplayNumber));
    m_pMenuButton->SetOwnColor(m_qsColor);
    m_pMenuButton->SetTextColor(m_qsColor != kStripNoColor ? kStripNoColor : QString());
    m_pMenuButton->update();
    update();
}

void CStripWidget::SetSelfCueInfos(const QString& qsName, const QString& qsColor)
{
    m_qsSelfCueName = qsName;
    m_qsSelfCueColor = qsColor;
    RefreshLabel();
}

void CStripWidget::SetTalkInput(bool bTalkInput)
{
    m_bTalkInput = bTalkInput;
    m_pMenuButton->SetTalkInput(bTalkInput);
    m_pMenuButton->update();
}

QString CStripWidget::LabelText() const
{
    QString qsText;
    if (!m_qsPeeredDeviceName.isEmpty())
        qsText = m_qsPeeredDeviceName + QLatin1Char('\n');
    qsText += m_qsName;
    if (!m_bEnabled)
        qsText += QStringLiteral("  DISABLED");
    return qsText;
}

QVector<MenuEntry> CStripWidget::MenuEntries() const
{
    QVector<MenuEntry> entries;
    if (m_iType != kPhysicalInput)
        return entries;
    entries.append(MenuEntry(tr("NAME"), kMenuName, QPoint(0, 0), false, true));
    entries.append(MenuEntry(tr("COLOR"), kMenuColor, QPoint(0, 1), false, true));
    entries.append(MenuEntry(tr("TALK INPUT"), kMenuTalkInput, QPoint(0, 2), m_bTalkInput, true));
    if (!m_bEnabled)
        return entries;
    entries.append(MenuEntry(tr("GROUP"), kMenuGroup, QPoint(1, 0), false, true));
    const bool bUngroup = m_iGroupId != -1;
    if (bUngroup)
        entries.append(MenuEntry(tr("UNGROUP"), kMenuUngroup, QPoint(1, 1), false, true));
    int iRow = bUngroup ? 2 : 1;
    if (m_bCanLinkLeft)
        entries.append(MenuEntry(tr("LINK WITH LEFT"), kMenuLinkWithLeft, QPoint(1, iRow++), false, true));
    if (m_bCanLinkRight)
        entries.append(MenuEntry(tr("LINK WITH RIGHT"), kMenuLinkWithRight, QPoint(1, iRow++), false, true));
    if (m_bCanUnlink)
        entries.append(MenuEntry(tr("UNLINK"), kMenuUnlink, QPoint(1, iRow++), false, true));
    if (m_iLinkedInputId != -1)
        entries.append(MenuEntry(tr("COLLAPSE LINK"), kMenuCollapseLink, QPoint(1, iRow++), false, true));
    return entries;
}

void CStripWidget::AskReOpen()
{
    if (m_iType == kPhysicalInput)
        emit signalReOpenPopUp(m_iId, true, false);
}

void CStripWidget::slotMenuEntryClicked(int iValue)
{
    switch (iValue) {
    case kMenuName: {
        QString qsName = m_pMenuButton->GetName();
        // The keyboard runs its own loop; the screen may go meanwhile.
        const QPointer<CStripWidgetBase> self(this);
        if (EditOnScreen(qsName) && self)
            WriteText(StripPath(m_iId), "name", qsName);
        break;
    }
    case kMenuColor:
        emit signalOpenColorPopUp(m_iId, true, false);
        break;
    case kMenuGroup:
        emit signalOpenGroupPopUp(m_iId, true, false);
        break;
    case kMenuUngroup:
        slotSetGroup(m_iGroupId, false);
        break;
    case kMenuLinkWithLeft:
        WriteBool(InputPath(m_iId), "_link_with_left", true);
        break;
    case kMenuLinkWithRight:
        WriteBool(InputPath(m_iId), "_link_with_right", true);
        break;
    case kMenuUnlink:
        WriteBool(InputPath(m_iId), "_unlink", true);
        break;
    case kMenuCollapseLink:
        WriteBool(InputPath(m_iId), "collapsed_link", true);
        WriteBool(InputPath(m_iLinkedInputId), "collapsed_link", true);
        break;
    case kMenuTalkInput:
        WriteInt(std::string(kMixerPath) + ".settings", "talk_input", m_bTalkInput ? kTalkbackInput : m_iId);
        break;
    default:
        break;
    }
}

void CStripWidget::WriteOnPair(const char* pszName, int iValue)
{
    WriteInt(StripPath(m_iId), pszName, iValue);
    if (m_iLinkedInputId != -1)
        WriteInt(StripPath(m_iLinkedInputId), pszName, iValue);
}

void CStripWidget::WriteOnPair(const char* pszName, const QString& qsValue)
{
    WriteText(StripPath(m_iId), pszName, qsValue);
    if (m_iLinkedInputId != -1)
        WriteText(StripPath(m_iLinkedInputId), pszName, qsValue);
}

void CStripWidget::slotSetGroup(int iGroupId, bool bChecked)
{
    WriteOnPair("group_id", bChecked ? iGroupId : -1);
}

void CStripWidget::slotSetColor(QString qsColor, bool bChecked)
{
    WriteOnPair("color", bChecked ? qsColor : kStripNoColor);
}

void CStripWidget::slotEnable()
{
    if (m_bEnabled)
        emit signalStripSelected(false, m_iId, m_iLinkedInputId, false, false, QRect());
    m_pEnableButton->setChecked(false);
    const bool bEnable = !m_bEnabled;
    if (m_iLinkedInputId == -1) {
        WriteBool(StripPath(m_iId), "enabled", bEnable);
        return;
    }
    WriteBool(StripPath(std::min(m_iId, m_iLinkedInputId)), "enabled", bEnable);
    WriteBool(StripPath(std::max(m_iId, m_iLinkedInputId)), "enabled", bEnable);
}

void CStripWidget::mousePressEvent(QMouseEvent* e)
{
    if (!rect().contains(e->pos()) || !m_bEnabled)
        return;
    emit signalStripSelected(!m_bSelected, m_iId, m_iLinkedInputId, false, false, PressRectangle());
}

void CStripWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintFrame(painter, !m_bEnabled ? kStripDisabled : (m_bSelected ? kStripSelected : kStripNormal));
    PaintLabel(painter, m_bEnabled ? kStripNormal : kStripDisabled, LabelText());
    if (m_iLinkedInputId != -1)
        painter.fillRect(QRect(m_iLinkedInputId > m_iId ? 74 : 9, 82, 5, 206), QColor(QStringLiteral("#000000")));
}

} // namespace Navigator::Music_MoveStripsWidget_private
