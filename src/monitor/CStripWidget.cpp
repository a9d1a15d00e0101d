#include "monitor/CStripWidget.h"

#include "engine/CRotaryConfig.h"
#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"
#include "widgets/CFaderWidget.h"
#include "widgets/CGainWidget.h"
#include "widgets/CMusic_MeterWidget.h"
#include "widgets/CPanWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CStripButtonMenuWidget.h"
#include "widgets/OneBasedText.h"
#include "shell/ScreenBounds.h"

#include <QPushButton>

#include <algorithm>

namespace Navigator::Music_MonitorWidget_private {

using oem_ui_process::music_engine::EMCK_input_collapsed_link;
using oem_ui_process::music_engine::EMCK_input_link;
using oem_ui_process::music_engine::EMCK_send_gain;
using oem_ui_process::music_engine::EMCK_send_pan;
using oem_ui_process::music_engine::EMCK_send_visibility;
using oem_ui_process::music_engine::EMCK_strip_group;
using oem_ui_process::music_engine::EMCK_strip_state;
using UI_Components::CMusic_MeterWidget;
using UI_Components::CPanWidget;

namespace {

constexpr const char* kStripNoColor = "#000000";
constexpr const char* kPeakResetPath =
    "$._modules[?(@.id==3)][0].actions.meter_reset_module_channel_holds";

// Packs a key of the change sets: the high half may be -1 (0xFFFF).
int PackKey(int iHigh, int iLow)
{
    return static_cast<int>((static_cast<unsigned>(iHigh) << 16) | static_cast<unsigned>(iLow));
}

const JsonValue* Member(const JsonValue& object, const char* pszName)
{
    const JsonMember* pMember = JsonLocateMember(object, pszName);
    return pMember ? &pMember->value : nullptr;
}

QString ReadText(const JsonValue& value)
{
    const std::string_view text = JsonReadString(value);
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

} // namespace

CStripWidget::CStripWidget(int id, int stripType, QWidget* parent, QWidget* popUpParent)
    : CStripWidgetBase(id, 1, parent, popUpParent)
    , m_iStripType(stripType)
{
    CreateControls();
}

CStripWidget::~CStripWidget() = default;

void CStripWidget::CreateControls()
{
    CStripWidgetBase::CreateControls();
    m_pPan = new CPanWidget(this, m_pPopUpParent);
    m_pPan->setGeometry(0, 0, 88, 60);
    m_pPan->raise();
    m_pPan->show();
    connect(m_pPan, &CPanWidget::signalPanRotaryControlled, this, &CStripWidget::slotPanRotaryControlled);
    connect(m_pPan, &CPanWidget::signalSetPan, this, &CStripWidget::slotSetPan);
    connect(m_pPan, &CPanWidget::signalUnlinkPan, this, &CStripWidget::slotUnlinkPan);

    switch (m_iStripType) {
    case kStripCueReturn:
        ShowCueReturnFace(m_iSendGain);
        break;
    case kStripTalk:
    case kStripRemoteTalk:
        m_bFaderLayout = false;
        Show(m_pFader, false);
        Show(m_pSolo, false);
        Show(m_pSoloLarge, false);
        SetGainDisc(m_iSendGain, true);
        break;
    default:
        break;
    }
}

void CStripWidget::SetDisplayMode(int mode)
{
    m_iDisplayMode = mode;
    if (mode != 0 && mode != 1)
        return;
    ApplyHeaderLayout(mode, m_bSendMute, m_iSendGain);
    Show(m_pPan, true);
    const bool bTalkStrip = m_iStripType == kStripTalk || m_iStripType == kStripRemoteTalk;
    if (mode == 0) {
        if (m_iStripType == kStripCueReturn)
            ShowCueReturnFace(m_iSendGain);
        if (bTalkStrip) {
            m_bFaderLayout = false;
            Show(m_pFader, false);
            Show(m_pSoloLarge, false);
            Show(m_pSolo, false);
            SetGainDisc(m_iSendGain, true);
        }
    } else {
        if (bTalkStrip) {
            Show(m_pMute, false);
            Show(m_pSolo, false);
            Show(m_pM2C, false);
            Show(m_pTalk, false);
        }
        ShowReturnButtons(m_iStripType);
    }
    update();
}

int CStripWidget::StripKey() const
{
    return PackKey(m_iGroupId, m_iId);
}

int CStripWidget::LinkKey() const
{
    return PackKey(std::min(m_iLinkedInputId, m_iId), m_iId);
}

QString CStripWidget::GetGroupColor() const
{
    return m_pMenuButton ? m_pMenuButton->GetColor() : QString();
}

void CStripWidget::UpdateStrip(const std::string& relPath, const JsonValue& value, CChangeSet& changes)
{
    if (relPath.empty())
        ApplyStripMembers(value, changes);

    const std::string strSend = "sends[?(@.id==" + std::to_string(m_iSendId) + ")][0]";
    if (const JsonValue* pSend = JsonPathFind(relPath, &value, strSend))
        ApplySend(*pSend, changes);

    if (m_pDawToAll && JsonHasMember(value, "daw_to_all")) {
        changes.Add(EMCK_strip_state, StripKey());
        Check(m_pDawToAll, JsonToBool(JsonFindMember(value, "daw_to_all")));
    }
    if (m_pIsol && JsonHasMember(value, "daw_isolate")) {
        changes.Add(EMCK_strip_state, StripKey());
        Check(m_pIsol, JsonToBool(JsonFindMember(value, "daw_isolate")));
    }
}

void CStripWidget::ApplyStripMembers(const JsonValue& value, CChangeSet& changes)
{
    if (!value.IsObject()) {
        JsonLocateMember(value, "group_id");
        return;
    }
    if (const JsonValue* p = Member(value, "group_id")) {
        const int iGroupId = JsonReadInt32(*p);
        if (iGroupId != m_iGroupId) {
            changes.Add(EMCK_strip_group, StripKey());
            m_iGroupId = iGroupId;
            if (m_pGroupPopUp)
                m_pGroupPopUp->SetSelectedGroup(iGroupId);
        }
    }
    const std::pair<const char*, QPushButton*> cues[] = {{"monitoring_to_cue", m_pM2C}, {"talking_to_cue", m_pTalk}};
    for (const auto& [pszName, pButton] : cues) {
        const JsonValue* p = pButton ? Member(value, pszName) : nullptr;
        if (p && JsonToBool(*p) != pButton->isChecked()) {
            changes.Add(EMCK_strip_state, StripKey());
            pButton->setChecked(JsonToBool(*p));
        }
    }
    if (const JsonValue* p = m_pC2M ? Member(value, "cue_to_monitoring") : nullptr) {
        changes.Add(EMCK_strip_state, StripKey());
        Check(m_pC2M, JsonReadInt32(*p) == m_iId / 2);
    }
    if (!m_pMenuButton)
        return;
    bool bTextsChanged = false;
    if (const JsonValue* p = Member(value, "name")) {
        const QString qsName = ScreenBounds::ShownName(*p);
        if (qsName != m_qsName) {
            changes.Add(EMCK_strip_state, StripKey());
            m_qsName = qsName;
            bTextsChanged = true;
        }
    }
    if (const JsonValue* p = Member(value, "color")) {
        const QString qsColor = ReadText(*p);
        if (qsColor != m_qsColor) {
            changes.Add(EMCK_strip_state, StripKey());
            m_qsColor = qsColor;
            if (m_pColorPopUp)
                m_pColorPopUp->SetSelectedColor(qsColor);
            bTextsChanged = true;
        }
    }
    if (const JsonValue* p = Member(value, "self_cue_id")) {
        changes.Add(EMCK_strip_state, StripKey());
        m_iSelfCueId = JsonReadInt32(*p);
        emit signalSetSelfCueInfos(m_iId, m_iSelfCueId);
        if (m_iStripType != kStripCueReturn) {
            if (m_pM2C)
                m_pM2C->setEnabled(m_iSelfCueId != -1);
            if (m_pTalk)
                m_pTalk->setEnabled(m_iSelfCueId != -1);
        }
        bTextsChanged = true;
    }
    if (bTextsChanged)
        UpdateButtonTexts();
}

void CStripWidget::ApplySend(const JsonValue& send, CChangeSet& changes)
{
    if (!send.IsObject())
        return;
    if (const JsonValue* p = Member(send, "visible")) {
        const bool bVisible = JsonToBool(*p);
        if (bVisible != m_bSendVisible) {
            m_bSendVisible = bVisible;
            changes.Add(EMCK_send_visibility, -1);
        }
    }
    if (const JsonValue* p = m_pPan ? Member(send, "pan") : nullptr) {
        const int iPan = JsonReadInt32(*p);
        if (iPan != m_iSendPan) {
            m_iSendPan = iPan;
            m_pPan->SetPan(iPan);
            changes.Add(EMCK_send_pan, StripKey());
        }
    }
    if (const JsonValue* p = m_pFader && m_pGainDisc ? Member(send, "gain") : nullptr) {
        const int iGain = JsonReadInt32(*p);
        if (iGain != m_iSendGain) {
            m_iSendGain = iGain;
            m_pFader->slotSetGain(iGain);
            SetGainDisc(iGain, false);
            changes.Add(EMCK_send_gain, StripKey());
        }
    }
    if (const JsonValue* p = m_pSoloLarge ? Member(send, "solo") : nullptr) {
        const bool bSolo = JsonToBool(*p);
        if (bSolo != m_bSendSolo) {
            m_bSendSolo = bSolo;
            Check(m_pSoloLarge, bSolo);
            Check(m_pSolo, bSolo);
            changes.Add(EMCK_strip_state, StripKey());
        }
    }
    if (const JsonValue* p = m_pMute && m_pMuteLarge && m_pSolo && m_pSoloLarge ? Member(send, "mute") : nullptr) {
        const bool bMute = JsonToBool(*p);
        if (bMute != m_bSendMute) {
            m_bSendMute = bMute;
            if (m_pFader)
                m_pFader->SetMuted(bMute);
            for (CMusic_MeterWidget* pMeter : m_Meters) {
                pMeter->SetMuted(bMute);
                pMeter->update();
            }
            ApplyMuteRule();
            changes.Add(EMCK_strip_state, StripKey());
        }
    }
    auto applyBool = [&](const char* pszName, bool& bField, unsigned kind) {
        if (const JsonValue* p = Member(send, pszName)) {
            if (JsonToBool(*p) != bField) {
                bField = JsonToBool(*p);
                changes.Add(kind, StripKey());
            }
        }
    };
    auto applyInt = [&](const char* pszName, int& iField, unsigned kind) {
        if (const JsonValue* p = Member(send, pszName)) {
            if (JsonReadInt32(*p) != iField) {
                iField = JsonReadInt32(*p);
                changes.Add(kind, StripKey());
            }
        }
    };
    if (m_iGroupId != -1) {
        applyBool("group_solo", m_bGroupSolo, EMCK_strip_state);
        applyBool("group_mute", m_bGroupMute, EMCK_strip_state);
        applyInt("group_gain", m_iGroupGain, EMCK_send_gain);
    }
    if (m_iLinkedInputId != -1) {
        applyBool("link_solo", m_bLinkSolo, EMCK_strip_state);
        applyBool("link_mute", m_bLinkMute, EMCK_strip_state);
        applyInt("link_gain", m_iLinkGain, EMCK_send_gain);
    }
}

void CStripWidget::ApplyMuteRule()
{
    ShowMuteState(m_bSendMute, true, m_iStripType != kStripCueReturn);
}

void CStripWidget::UpdateInput(const std::string& relPath, const JsonValue& value, CChangeSet& changes)
{
    if (relPath == "eq" || relPath == "dynamics") {
        ApplyEqMark(&value, relPath == "dynamics", changes);
        return;
    }
    if (!relPath.empty())
        return;
    if (!value.IsObject()) {
        JsonLocateMember(value, "module_id");
        return;
    }
    if (const JsonValue* p = Member(value, "module_id"))
        m_iModuleId = JsonReadInt32(*p);
    if (const JsonValue* p = Member(value, "channel_id"))
        m_iChannelId = JsonReadInt32(*p);
    if (const JsonValue* p = Member(value, "connection_state")) {
        const int iState = JsonReadInt32(*p);
        if (iState != m_iConnectionState) {
            changes.Add(EMCK_strip_state, StripKey());
            m_iConnectionState = iState;
            SetConnectedLook();
        }
    }
    if (const JsonValue* p = m_pMenuButton ? Member(value, "analog") : nullptr)
        m_bAnalog = JsonToBool(*p);
    if (const JsonValue* p = Member(value, "linked_input_id")) {
        const int iLinked = JsonReadInt32(*p);
        if (iLinked != m_iLinkedInputId) {
            changes.Add(EMCK_input_link, LinkKey());
            m_iLinkedInputId = iLinked;
            SetLinkBars();
        }
    }
    if (const JsonValue* p = Member(value, "collapsed_link")) {
        if (JsonToBool(*p) != m_bCollapsedLink) {
            changes.Add(EMCK_input_collapsed_link, LinkKey());
            m_bCollapsedLink = JsonToBool(*p);
        }
    }
    const bool bLeft = Member(value, "_link_with_left") != nullptr;
    const bool bRight = Member(value, "_link_with_right") != nullptr;
    const bool bUnlink = Member(value, "_unlink") != nullptr;
    if (bLeft || bRight || bUnlink) {
        m_bLinkWithLeft = bLeft;
        m_bLinkWithRight = bRight;
        m_bUnlink = bUnlink;
    }
    if (const JsonValue* pEq = Member(value, "eq"))
        ApplyEqMark(pEq, false, changes);
    if (const JsonValue* pDynamics = Member(value, "dynamics"))
        ApplyEqMark(pDynamics, true, changes);
    if (m_pFader && Member(value, "preamp"))
        m_pFader->SetClipLedShown(true);
}

void CStripWidget::ApplyEqMark(const JsonValue* pObject, bool bDynamics, CChangeSet& changes)
{
    if (m_pMenuButton && pObject && pObject->IsObject()) {
        if (const JsonValue* p = Member(*pObject, "enabled")) {
            const bool bEnabled = JsonToBool(*p);
            if (bDynamics) {
                m_bDynamicsEnabled = bEnabled;
                m_pMenuButton->SetDynamicsOn(bEnabled);
            } else {
                m_bEqEnabled = bEnabled;
                m_pMenuButton->SetEqOn(bEnabled);
            }
            m_pMenuButton->update();
        }
    }
    changes.Add(EMCK_strip_state, -1);
}

void CStripWidget::SetConnectedLook()
{
    const bool bDisconnected = m_iConnectionState != 1;
    if (m_pFader) {
        m_pFader->SetInactive(bDisconnected);
        m_pFader->update();
    }
    if (m_pPan)
        m_pPan->SetInactive(bDisconnected);
    if (m_pSolo)
        m_pSolo->setEnabled(!bDisconnected);
    if (m_pSoloLarge)
        m_pSoloLarge->setEnabled(!bDisconnected);
}

void CStripWidget::SetLinkBars()
{
    if (!m_pMenuButton)
        return;
    const bool bLinked = m_iLinkedInputId != -1 && m_iLinkedInputId != m_iId;
    m_pMenuButton->SetLinkedRight(bLinked && m_iLinkedInputId > m_iId);
    m_pMenuButton->SetLinkedLeft(bLinked && m_iLinkedInputId < m_iId);
    m_pMenuButton->update();
}

void CStripWidget::UpdateButtonTexts()
{
    if (m_pFader)
        m_pFader->SetTitle(m_qsName);
    if (m_pPan)
        m_pPan->SetTitle(m_qsName);
    if (!m_pMenuButton)
        return;
    m_pMenuButton->SetName(m_qsName);
    if (m_iStripType == kStripPhysicalInput) {
        if (m_iSelfCueId == m_iSendId) {
            m_pMenuButton->SetBadgeText(QStringLiteral("MY INPUT"));
            m_pMenuButton->SetBadgeColor(m_qsSelfCueBusColor);
        } else if (m_iSelfCueId == -1) {
            m_pMenuButton->SetBadgeText(QString());
            m_pMenuButton->SetBadgeColor(QString());
        } else {
            m_pMenuButton->SetBadgeText(m_qsSelfCueBusName);
            m_pMenuButton->SetBadgeColor(m_qsSelfCueBusColor);
        }
    }
    m_pMenuButton->SetTopText(UI_Components::OneBasedText(m_iDisplayNumber));
    m_pMenuButton->SetOwnColor(m_qsColor);
    m_pMenuButton->SetTextColor(m_qsColor != QLatin1String(kStripNoColor) ? QString::fromLatin1(kStripNoColor) : QString());
    m_pMenuButton->update();
}

void CStripWidget::SetSelfCueInfos(QString busName, QString busColor)
{
    m_qsSelfCueBusName = std::move(busName);
    m_qsSelfCueBusColor = std::move(busColor);
    UpdateButtonTexts();
}

void CStripWidget::SetGroupColor(QString color)
{
    if (m_pMenuButton)
        m_pMenuButton->SetColor(color);
    if (m_pFader) {
        m_pFader->SetColorName(color);
        m_pFader->update();
    }
}

void CStripWidget::SetDisplayNumber(int iDisplayNumber)
{
    m_iDisplayNumber = iDisplayNumber;
    UpdateButtonTexts();
}

void CStripWidget::SetTalkInput(bool bTalkInput)
{
    m_bTalkInput = bTalkInput;
    if (m_pMenuButton) {
        m_pMenuButton->SetTalkInput(bTalkInput);
        m_pMenuButton->update();
    }
}

void CStripWidget::UpdateMeters(const JsonValue& meters)
{
    CMusic_MeterWidget::UpdateLevels(m_Meters, {m_iSendGain}, meters);
    bool bOverload = GetFaderOverload();
    bool bOverloadHold = GetFaderOverloadHold();
    if (const JsonValue* p = Member(meters, "ov_clips"))
        bOverload = (JsonReadInt32(*p) & 2) != 0;
    if (const JsonValue* p = Member(meters, "ov_clips_hold"))
        bOverloadHold = (JsonReadInt32(*p) & 2) != 0;
    SetFaderOverload(bOverload, bOverloadHold);
}

bool CStripWidget::WritesCue() const
{
    return m_iStripType == kStripCueReturn || (m_iStripType == kStripPhysicalInput && m_iSelfCueId != -1);
}

void CStripWidget::slotGainChanged(int, int iGain)
{
    WriteSendInt(m_iId, "gain", iGain);
}

void CStripWidget::slotMute(int, bool bMute)
{
    WriteSendBool(m_iId, "mute", bMute);
}

void CStripWidget::slotUnmute()
{
    WriteSendBool(m_iId, "mute", false);
}

void CStripWidget::slotSolo(bool bChecked)
{
    WriteSendBool(m_iId, "solo", bChecked);
}

void CStripWidget::slotSetPan(int iPan)
{
    WriteSendInt(m_iId, "pan", iPan);
}

void CStripWidget::slotUnlinkPan()
{
    // The monitor busses' pans cannot be unlinked from the mixer's.
    if (m_iSendType == kBusMonitor)
        return;
    WriteBool("$._oem_ui_process_engine.music.mixer.busses[?(@.id==" + std::to_string(m_iSendId) + ")][0]",
              "pan_linked", false);
}

void CStripWidget::slotM2C(int, bool bChecked)
{
    if (WritesCue())
        WriteBool(StripPath(m_iId), "monitoring_to_cue", bChecked);
}

void CStripWidget::slotM2C_LongPressed(int)
{
    if (m_iStripType != kStripCueReturn)
        return;
    emit signalSetAllCues_M2C(!(m_pM2C && m_pM2C->isChecked()));
}

void CStripWidget::slotTalk(bool bChecked)
{
    if (WritesCue())
        WriteBool(StripPath(m_iId), "talking_to_cue", bChecked);
}

void CStripWidget::slotTalkLatch_Pressed()
{
    slotTalk(true);
}

void CStripWidget::slotTalkLatch_Released()
{
    slotTalk(false);
}

void CStripWidget::slotC2M(bool bChecked)
{
    WriteInt(StripPath(m_iId), "cue_to_monitoring", bChecked ? m_iId / 2 : -1);
}

void CStripWidget::slotDAWToAll(bool bChecked)
{
    WriteBool(StripPath(m_iId), "daw_to_all", bChecked);
}

void CStripWidget::slotIsol(bool bChecked)
{
    WriteBool(StripPath(m_iId), "daw_isolate", bChecked);
}

void CStripWidget::slotSetGroup(int iGroupId, bool bChecked)
{
    const int iValue = bChecked ? iGroupId : -1;
    WriteInt(StripPath(m_iId), "group_id", iValue);
    if (m_iLinkedInputId != -1)
        WriteInt(StripPath(m_iLinkedInputId), "group_id", iValue);
}

void CStripWidget::slotSetColor(QString qsColor, bool bChecked)
{
    const QString qsValue = bChecked ? qsColor : QString::fromLatin1(kStripNoColor);
    WriteText(StripPath(m_iId), "color", qsValue);
    if (m_iLinkedInputId != -1)
        WriteText(StripPath(m_iLinkedInputId), "color", qsValue);
}

void CStripWidget::slotResetPeak()
{
    auto ptrDocument = NewJsonDocument();
    if (ptrDocument) {
        JsonDocument& document = *ptrDocument;
        document.SetObject();
        auto& allocator = document.GetAllocator();
        JsonAddIntMember(document, "module_id", m_iModuleId, allocator);
        JsonAddIntMember(document, "channel_idx", m_iChannelId, allocator);
        JsonAddBoolMember(document, "inputs", true, allocator);
        emit signalSetValue_AbsolutePath(std::string(kPeakResetPath), static_cast<const JsonValue&>(document));
    }
    CMusic_MeterWidget::ResetPeaks(m_Meters);
    SetFaderOverload(false, false);
}

void CStripWidget::slotGainRotaryControlled(int, bool bChecked, bool bFine)
{
    ConfigureGainRotary(SendPath(m_iId, m_iSendId), "gain", bChecked, bFine);
}

void CStripWidget::slotPanRotaryControlled(bool bChecked)
{
    using Navigator::CControlValueInfo;
    using Navigator::CRotaryConfig;
    SharedJsonDocument ptrConfig;
    if (bChecked) {
        ptrConfig = CRotaryConfig::MakeConfig(kRotaryAlternateTimeout, 0,
                                              {CControlValueInfo(SendPath(m_iId, m_iSendId), "pan", -100, 100,
                                                                 m_bFinePrecision ? 1 : 5, 0, 0, false, 1.0)},
                                              CRotaryConfig::kOverlayOff, "Pan", 1, "%i%%");
    } else {
        ptrConfig = CRotaryConfig::MakeModeConfig(kRotaryRelease);
    }
    if (ptrConfig)
        emit signalConfigure_RotaryButton(ptrConfig);
}

void CStripWidget::slotOpenGroupPopUp(QVector<QString> vGroupNames, QVector<QString> vGroupColors)
{
    OpenGroupChooser(m_qsName, m_iGroupId, vGroupNames, vGroupColors);
}

void CStripWidget::slotOpenColorPopUp(QVector<QString> vColors)
{
    OpenColorChooser(m_qsName, m_qsColor, vColors);
}

void CStripWidget::OnGroupChosen(int iGroupId, bool bChecked)
{
    slotSetGroup(iGroupId, bChecked);
}

void CStripWidget::OnColorChosen(const QString& qsColor, bool bChecked)
{
    slotSetColor(qsColor, bChecked);
}

void CStripWidget::ReOpenRequested()
{
    if (m_iStripType == kStripPhysicalInput)
        emit signalReOpenPopUp(m_iId, true, false);
}

void CStripWidget::slotOpenPreamp()
{
    emit signalNavigator_Jump(CWidgetInfo(QStringLiteral("CQuarna_InputsWidget"), QString(),
                                          {QVariant(m_iModuleId), QVariant(m_iChannelId)}, 0));
}


} // namespace Navigator::Music_MonitorWidget_private
