#include "monitor/CGroupWidget.h"

#include "monitor/CStripWidget.h"

#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"
#include "widgets/CFaderWidget.h"
#include "widgets/CGainWidget.h"
#include "widgets/CMusic_MeterWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CStripButtonMenuWidget.h"
#include "widgets/MeterLevels.h"
#include "shell/ScreenBounds.h"

#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace Navigator::Music_MonitorWidget_private {

using oem_ui_process::music_engine::EMCK_group_collapsed;
using UI_Components::CMusic_MeterWidget;

CGroupWidget::CGroupWidget(int id, QWidget* parent, QWidget* popUpParent)
    : CStripWidgetBase(id, 1, parent, popUpParent)
{
    CreateControls();
    // A group has no cue of its own: the buttons only keep the row's
    // layout.
    m_pM2C->setEnabled(false);
    m_pTalk->setEnabled(false);
    // Lets the header show the members' overloads.
    m_pFader->SetClipLedShown(true);
}

CGroupWidget::~CGroupWidget() = default;

CStripWidget* CGroupWidget::First() const
{
    return m_Members.empty() ? nullptr : m_Members.begin()->second;
}

int CGroupWidget::FirstId() const
{
    return m_Members.empty() ? -1 : m_Members.begin()->first;
}

bool CGroupWidget::GroupMuted() const
{
    const CStripWidget* pFirst = First();
    return pFirst && pFirst->GetGroupMute();
}

int CGroupWidget::HighestSendGain() const
{
    int iGain = kGainMin;
    for (const auto& [iId, pStrip] : m_Members)
        iGain = std::max(iGain, pStrip->GetSendGain());
    return m_Members.empty() ? kGainMin : iGain;
}

QString CGroupWidget::GetName() const
{
    return m_pMenuButton ? m_pMenuButton->GetName() : QString();
}

void CGroupWidget::SetDisplayMode(int mode)
{
    m_iDisplayMode = mode;
    ApplyHeaderLayout(mode, GroupMuted(), HighestSendGain());
    update();
}

void CGroupWidget::ShowGroupColor()
{
    if (m_pMenuButton) {
        m_pMenuButton->SetColor(m_qsGroupColor);
        m_pMenuButton->update();
    }
    m_pFader->SetColorName(m_qsGroupColor);
    m_pFader->update();
}

void CGroupWidget::AddStrip(CStripWidget* strip)
{
    if (!strip)
        return;
    m_Members[strip->GetId()] = strip;
    strip->SetGroupColor(m_qsGroupColor);
    ShowGroupColor();
}

void CGroupWidget::RemoveStrip(CStripWidget* strip)
{
    if (!strip)
        return;
    m_Members.erase(strip->GetId());
    strip->SetGroupColor(QString());
}

void CGroupWidget::UpdateGroup(const std::string& relPath, const JsonValue& value, CChangeSet& changes)
{
    if (relPath.empty()) {
        if (const JsonMember* pColor = JsonLocateMember(value, "color")) {
            const std::string_view text = JsonReadString(pColor->value);
            const QString qsColor = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
            if (qsColor != m_qsGroupColor) {
                m_qsGroupColor = qsColor;
                if (m_pMenuButton)
                    m_pMenuButton->SetFilled(true);
                ShowGroupColor();
            }
        }
        if (const JsonMember* pName = JsonLocateMember(value, "name")) {
            const QString qsName = ScreenBounds::ShownName(pName->value);
            if (m_pMenuButton && qsName != m_pMenuButton->GetName()) {
                m_pMenuButton->SetName(qsName);
                m_pMenuButton->update();
                m_pFader->SetTitle(qsName);
                emit signalUpdateGroupName(m_iId, qsName);
            }
        }
    }
    const std::string strWanted = "collapsed_on_bus[" + std::to_string(m_iSendId) + "]";
    if (const JsonValue* pCollapsed = JsonPathFind(relPath, &value, strWanted)) {
        const bool bCollapsed = JsonToBool(*pCollapsed);
        if (bCollapsed != m_bCollapsed) {
            m_bCollapsed = bCollapsed;
            changes.Add(EMCK_group_collapsed, m_iId);
        }
    }
}

void CGroupWidget::UpdateState()
{
    if (!m_Meters.isEmpty()) {
        const bool bEveryMuted = std::all_of(m_Members.begin(), m_Members.end(),
                                             [](const auto& m) { return m.second->GetSendMute(); });
        m_Meters.first()->SetMuted(bEveryMuted);
        m_Meters.first()->update();
    }
    const CStripWidget* pFirst = First();
    if (!pFirst)
        return;
    Check(m_pSolo, pFirst->GetGroupSolo());
    Check(m_pSoloLarge, pFirst->GetGroupSolo());
    m_pFader->SetMuted(GroupMuted());
    ShowMuteState(GroupMuted(), true, true);
}

void CGroupWidget::UpdateGain()
{
    const CStripWidget* pFirst = First();
    if (!pFirst)
        return;
    m_pFader->slotSetGain(pFirst->GetGroupGain());
    SetGainDisc(pFirst->GetGroupGain(), false);
}

void CGroupWidget::UpdateMeters()
{
    float fLevel = UI_Components::kMeterFloorDb;
    float fHold = UI_Components::kMeterFloorDb;
    bool bOverload = false;
    bool bOverloadHold = false;
    for (const auto& [iId, pStrip] : m_Members) {
        fLevel = std::max(fLevel, FirstMeterLevel(pStrip));
        fHold = std::max(fHold, FirstMeterHold(pStrip));
        bOverload = bOverload || pStrip->GetFaderOverload();
        bOverloadHold = bOverloadHold || pStrip->GetFaderOverloadHold();
    }
    if (!m_Meters.isEmpty()) {
        m_Meters.first()->SetLevel(fLevel);
        m_Meters.first()->SetHoldLevel(fHold);
    }
    SetFaderOverload(bOverload, bOverloadHold);
}

void CGroupWidget::slotGainChanged(int, int iGain)
{
    WriteSendInt(FirstId(), "group_gain", iGain);
}

void CGroupWidget::slotMute(int, bool bMute)
{
    WriteSendBool(FirstId(), "group_mute", bMute);
}

void CGroupWidget::slotUnmute()
{
    WriteSendBool(FirstId(), "group_mute", false);
}

void CGroupWidget::slotSolo(bool bChecked)
{
    WriteSendBool(FirstId(), "group_solo", bChecked);
}

void CGroupWidget::slotDeleteGroup()
{
    for (const auto& [iId, pStrip] : m_Members)
        WriteInt(StripPath(iId), "group_id", -1);
}

void CGroupWidget::slotGainRotaryControlled(int, bool bChecked, bool bFine)
{
    const CStripWidget* pFirst = First();
    if (pFirst)
        ConfigureGainRotary(SendPath(pFirst->GetId(), m_iSendId), "group_gain", bChecked, bFine);
}

void CGroupWidget::slotResetPeak()
{
    for (const auto& [iId, pStrip] : m_Members)
        pStrip->slotResetPeak();
    CMusic_MeterWidget::ResetPeaks(m_Meters);
    SetFaderOverload(false, false);
}

void CGroupWidget::slotGroupPopUpClosed(bool) {}

void CGroupWidget::slotColorPopUpClosed(bool) {}



void CGroupWidget::paintEvent(QPaintEvent* pEvent)
{
    {
        QPainter painter(this);
        PaintHeaderOutline(painter);
    }
    CStripWidgetBase::paintEvent(pEvent);
}

} // namespace Navigator::Music_MonitorWidget_private
