#include "monitor/CLinkWidget.h"

#include "monitor/CStripWidget.h"

#include "widgets/CFaderWidget.h"
#include "widgets/CGainWidget.h"
#include "widgets/CMusic_MeterWidget.h"
#include "widgets/CPanWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CStripButtonMenuWidget.h"
#include "widgets/MeterLevels.h"
#include "widgets/OneBasedText.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStringList>

#include <algorithm>

namespace Navigator::Music_MonitorWidget_private {

using UI_Components::CMusic_MeterWidget;

namespace {

constexpr const char* kNoColor = "#000000";

QString TextColorFor(const QString& qsColor)
{
    return qsColor != QLatin1String(kNoColor) ? QString::fromLatin1(kNoColor) : QString();
}

} // namespace

CLinkWidget::CLinkWidget(int id, int stripType, QWidget* parent, QWidget* popUpParent)
    : CStripWidgetBase(id, 2, parent, popUpParent)
    , m_iStripType(stripType)
{
    CreateControls();
    if (m_iStripType == kStripCueReturn)
        ShowCueReturnFace(HighestSendGain());
    else if (m_iStripType == kStripPhysicalInput) {
        m_pFader->SetClipLedShown(true);
    }
}

CLinkWidget::~CLinkWidget() = default;

QString CLinkWidget::LinkName(const QString& qsName)
{
    if (qsName.endsWith(QLatin1String("-L")) || qsName.endsWith(QLatin1String("-R")))
        return qsName.left(qsName.size() - 2);
    return qsName;
}

CStripWidget* CLinkWidget::First() const
{
    return m_Members.empty() ? nullptr : m_Members.begin()->second;
}

int CLinkWidget::FirstId() const
{
    return m_Members.empty() ? -1 : m_Members.begin()->first;
}

CStripWidget* CLinkWidget::Last() const
{
    return m_Members.empty() ? nullptr : m_Members.rbegin()->second;
}

bool CLinkWidget::LinkMuted() const
{
    const CStripWidget* pFirst = First();
    return pFirst && pFirst->GetLinkMute();
}

int CLinkWidget::HighestSendGain() const
{
    int iGain = kGainMin;
    ForEachMember([&iGain](const CStripWidget* pStrip) { iGain = std::max(iGain, pStrip->GetSendGain()); });
    return iGain;
}

void CLinkWidget::SetDisplayMode(int mode)
{
    m_iDisplayMode = mode;
    ApplyHeaderLayout(mode, LinkMuted(), HighestSendGain());
    if (mode == 0 && m_iStripType == kStripCueReturn) {
        ShowCueReturnFace(HighestSendGain());
    } else if (mode == 1) {
        if (m_iStripType == kStripCueReturn)
            Show(m_pSolo, false);
        ShowReturnButtons(m_iStripType);
    }
    update();
}

void CLinkWidget::ShowTopText()
{
    QStringList numbers;
    ForEachMember([&numbers](const CStripWidget* pStrip) {
        numbers.append(UI_Components::OneBasedText(pStrip->GetDisplayNumber()));
    });
    m_pMenuButton->SetTopText(numbers.join(QLatin1Char('/')));
}

void CLinkWidget::AddStrip(CStripWidget* strip)
{
    if (!strip)
        return;
    m_Members[strip->GetId()] = strip;
    ShowTopText();
    const QString qsName = LinkName(strip->GetName());
    m_pMenuButton->SetName(qsName);
    m_pFader->SetTitle(qsName);
    m_pMenuButton->SetColor(strip->GetGroupColor());
    m_pFader->SetColorName(strip->GetGroupColor());
    m_pMenuButton->SetOwnColor(strip->GetColor());
    m_pMenuButton->SetTextColor(TextColorFor(strip->GetColor()));
    m_pMenuButton->update();
    m_pFader->update();
}

void CLinkWidget::RemoveStrip(CStripWidget* strip)
{
    if (!strip)
        return;
    m_Members.erase(strip->GetId());
    m_pMenuButton->SetColor(QString());
    m_pMenuButton->update();
    m_pFader->SetColorName(QString());
    m_pFader->update();
}

void CLinkWidget::UpdateGain()
{
    const CStripWidget* pFirst = First();
    if (!pFirst)
        return;
    m_pFader->slotSetGain(pFirst->GetLinkGain());
    SetGainDisc(pFirst->GetLinkGain(), false);
}

void CLinkWidget::UpdateNames()
{
    const CStripWidget* pFirst = First();
    const CStripWidget* pLast = Last();
    if (!pFirst || !pLast)
        return;
    Check(m_pSolo, pFirst->GetLinkSolo());
    Check(m_pSoloLarge, pFirst->GetLinkSolo());

    for (EButton button : {EButton::Talk, EButton::M2C, EButton::C2M, EButton::Isol, EButton::DawToAll}) {
        bool bAny = false;
        ForEachMember([&](const CStripWidget* pStrip) {
            const QPushButton* pButton = pStrip->GetButton(button);
            bAny = bAny || (pButton && pButton->isChecked());
        });
        Check(GetButton(button), bAny);
    }

    const bool bMuted = LinkMuted();
    m_pFader->SetMuted(bMuted);
    if (m_Meters.size() >= 2) {
        m_Meters[0]->SetMuted(pFirst->GetSendMute());
        m_Meters[1]->SetMuted(pLast->GetSendMute());
        m_Meters[0]->update();
        m_Meters[1]->update();
    }
    // A cue return's face has no SOLO in either layout.
    const bool bSoloFace = m_iStripType != kStripCueReturn;
    ShowMuteState(bMuted, true, bSoloFace, bSoloFace);

    if (m_iStripType != kStripCueReturn) {
        bool bAllCue = true;
        ForEachMember([&bAllCue](const CStripWidget* pStrip) { bAllCue = bAllCue && pStrip->GetSelfCueId() != -1; });
        m_pM2C->setEnabled(bAllCue);
        m_pTalk->setEnabled(bAllCue);
    }

    bool bEq = false;
    bool bDynamics = false;
    ForEachMember([&](const CStripWidget* pStrip) {
        bEq = bEq || pStrip->IsEqEnabled();
        bDynamics = bDynamics || pStrip->IsDynamicsEnabled();
    });
    m_pMenuButton->SetEqOn(bEq);
    m_pMenuButton->SetDynamicsOn(bDynamics);

    if (m_iStripType == kStripPhysicalInput) {
        if (pFirst->GetSelfCueId() == m_iSendId) {
            m_pMenuButton->SetBadgeText(QStringLiteral("MY INPUT"));
            m_pMenuButton->SetBadgeColor(pFirst->GetSelfCueBusColor());
        } else if (pFirst->GetSelfCueId() == -1) {
            m_pMenuButton->SetBadgeText(QString());
            m_pMenuButton->SetBadgeColor(QString());
        } else if (pFirst->GetSelfCueId() == pLast->GetSelfCueId()) {
            m_pMenuButton->SetBadgeText(pFirst->GetSelfCueBusName());
            m_pMenuButton->SetBadgeColor(pFirst->GetSelfCueBusColor());
        }
    }

    m_pMenuButton->SetOwnColor(pFirst->GetColor());
    m_pMenuButton->SetTextColor(TextColorFor(pFirst->GetColor()));
    if (m_pColorPopUp)
        m_pColorPopUp->SetSelectedColor(pFirst->GetColor());
    m_pMenuButton->SetName(LinkName(pFirst->GetName()));
    m_pMenuButton->update();

    const bool bDisconnected = !pFirst->IsConnected() && !pLast->IsConnected();
    m_pFader->SetInactive(bDisconnected);
    m_pFader->update();
    m_pSolo->setEnabled(!bDisconnected);
    m_pSoloLarge->setEnabled(!bDisconnected);
}

void CLinkWidget::UpdateColor()
{
    const CStripWidget* pFirst = First();
    const QString qsGroupColor = pFirst ? pFirst->GetGroupColor() : QString();
    m_pMenuButton->SetColor(qsGroupColor);
    m_pMenuButton->update();
    m_pFader->SetColorName(qsGroupColor);
    m_pFader->update();
    if (pFirst && m_pGroupPopUp)
        m_pGroupPopUp->SetSelectedGroup(pFirst->GetGroupId());
}

void CLinkWidget::UpdatePanMarks()
{
    const CStripWidget* pFirst = First();
    const CStripWidget* pLast = Last();
    if (!pFirst || !pLast)
        return;
    m_iLeftPanMark = pFirst->GetSendPan();
    m_iRightPanMark = pLast->GetSendPan();
    update();
}

void CLinkWidget::UpdateMeters()
{
    // While a pair forms or dissolves it has one member for two meters.
    if (static_cast<std::size_t>(m_Meters.size()) != m_Members.size())
        return;
    int i = 0;
    ForEachMember([this, &i](const CStripWidget* pStrip) {
        m_Meters[i]->SetLevel(FirstMeterLevel(pStrip));
        m_Meters[i]->SetHoldLevel(FirstMeterHold(pStrip));
        ++i;
    });
    const CStripWidget* pFirst = First();
    const CStripWidget* pLast = Last();
    SetFaderOverload(pFirst->GetFaderOverload() || pLast->GetFaderOverload(),
                     pFirst->GetFaderOverloadHold() || pLast->GetFaderOverloadHold());
}

void CLinkWidget::slotM2C(int iValue, bool bChecked)
{
    ForEachMember([=](CStripWidget* pStrip) { pStrip->slotM2C(iValue, bChecked); });
}

void CLinkWidget::slotM2C_LongPressed(int)
{
    const CStripWidget* pFirst = First();
    if (m_iStripType != kStripCueReturn || !pFirst)
        return;
    const QPushButton* pM2C = pFirst->GetButton(EButton::M2C);
    emit signalSetAllCues_M2C(!(pM2C && pM2C->isChecked()));
}

void CLinkWidget::slotTalk(bool bChecked)
{
    ForEachMember([=](CStripWidget* pStrip) { pStrip->slotTalk(bChecked); });
}

void CLinkWidget::slotTalkLatch_Pressed()
{
    ForEachMember([](CStripWidget* pStrip) { pStrip->slotTalkLatch_Pressed(); });
}

void CLinkWidget::slotTalkLatch_Released()
{
    ForEachMember([](CStripWidget* pStrip) { pStrip->slotTalkLatch_Released(); });
}

void CLinkWidget::slotDAWToAll(bool bChecked)
{
    ForEachMember([=](CStripWidget* pStrip) { pStrip->slotDAWToAll(bChecked); });
}

void CLinkWidget::slotIsol(bool bChecked)
{
    ForEachMember([=](CStripWidget* pStrip) { pStrip->slotIsol(bChecked); });
}

void CLinkWidget::slotC2M(bool bChecked)
{
    ForEachMember([=](CStripWidget* pStrip) { pStrip->slotC2M(bChecked); });
}

void CLinkWidget::slotGainChanged(int, int iGain)
{
    WriteSendInt(FirstId(), "link_gain", iGain);
}

void CLinkWidget::slotMute(int, bool bMute)
{
    WriteSendBool(FirstId(), "link_mute", bMute);
}

void CLinkWidget::slotUnmute()
{
    WriteSendBool(FirstId(), "link_mute", false);
}

void CLinkWidget::slotSolo(bool bChecked)
{
    WriteSendBool(FirstId(), "link_solo", bChecked);
}

void CLinkWidget::slotSetGroup(int iGroupId, bool bChecked)
{
    ForEachMember([=](const CStripWidget* pStrip) {
        WriteInt(StripPath(pStrip->GetId()), "group_id", bChecked ? iGroupId : -1);
    });
}

void CLinkWidget::slotSetColor(QString qsColor, bool bChecked)
{
    const QString qsValue = bChecked ? qsColor : QString::fromLatin1(kNoColor);
    ForEachMember([=](const CStripWidget* pStrip) { WriteText(StripPath(pStrip->GetId()), "color", qsValue); });
}

void CLinkWidget::slotResetPeak()
{
    ForEachMember([](CStripWidget* pStrip) { pStrip->slotResetPeak(); });
    CMusic_MeterWidget::ResetPeaks(m_Meters);
    SetFaderOverload(false, false);
}

void CLinkWidget::slotGainRotaryControlled(int, bool bChecked, bool bFine)
{
    if (const CStripWidget* pFirst = First())
        ConfigureGainRotary(SendPath(pFirst->GetId(), m_iSendId), "link_gain", bChecked, bFine);
}

void CLinkWidget::slotOpenGroupPopUp(QVector<QString> vGroupNames, QVector<QString> vGroupColors)
{
    if (const CStripWidget* pFirst = First())
        OpenGroupChooser(pFirst->GetName(), pFirst->GetGroupId(), vGroupNames, vGroupColors);
}

void CLinkWidget::slotOpenColorPopUp(QVector<QString> vColors)
{
    if (const CStripWidget* pFirst = First())
        OpenColorChooser(pFirst->GetName(), pFirst->GetColor(), vColors);
}

void CLinkWidget::OnGroupChosen(int iGroupId, bool bChecked)
{
    slotSetGroup(iGroupId, bChecked);
}

void CLinkWidget::OnColorChosen(const QString& qsColor, bool bChecked)
{
    slotSetColor(qsColor, bChecked);
}

void CLinkWidget::ReOpenRequested()
{
    if (m_iStripType == kStripPhysicalInput)
        emit signalReOpenPopUp(m_iId, false, true);
}



void CLinkWidget::paintEvent(QPaintEvent* pEvent)
{
    {
        QPainter painter(this);
        PaintHeaderOutline(painter);
        for (int iPan : {m_iLeftPanMark, m_iRightPanMark}) {
            QPainterPath mark;
            mark.addRoundedRect(QRectF(UI_Components::PanToKnobX(iPan) - 8, 6, 16, 30), 4, 4);
            painter.fillPath(mark, QColor(QStringLiteral("#3B3B3B")));
        }
    }
    CStripWidgetBase::paintEvent(pEvent);
}

} // namespace Navigator::Music_MonitorWidget_private
