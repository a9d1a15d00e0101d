#include "monitor/CMusic_MonitorWidget.h"

#include "monitor/CMusic_Properties.h"
#include "screens/FxScreenJumpArgs.h"
#include "screens/ShownBus.h"
#include "monitor/CStripWidgetBase.h"
#include "monitor/CStripsWidget.h"
#include "monitor/MonitorStyle.h"

#include "engine/CRotaryConfig.h"
#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "widgets/CColorPopUpWidget.h"
#include "widgets/CGainPopUpWidget.h"
#include "widgets/CMasterGainWidget.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CMixButtonWidget.h"
#include "widgets/CMusic_MeterWidget.h"
#include "widgets/COutputRoutingWidget.h"
#include "widgets/CSnapshotsWidget.h"
#include "shell/ScreenBounds.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Navigator {

using Monitoring_Helpers::ShownBus;
using Music_MonitorWidget_private::CStripsWidget;
using UI_Components::CGainPopUpWidget;
using UI_Components::CMusic_MeterWidget;

namespace {

constexpr int kReverbBus = 7;
constexpr int kDynamicsBus = 8;
constexpr int kMinGain = -1445;
constexpr int kMaxGain = 60;
constexpr int kGainStep = 5;

const std::string kBussesPath = std::string(CMusic_MonitorWidget::kMixerPath) + ".busses";
const std::string kGroupsPath = std::string(CMusic_MonitorWidget::kMixerPath) + ".groups";
const std::string kSettingsPath = std::string(CMusic_MonitorWidget::kMixerPath) + ".settings";
const std::string kVuMeterPath = std::string(CMusic_MonitorWidget::kMeterModulePath) + ".vumeter";

QPushButton* MakeButton(const QString& qsText, const QRect& geometry, bool bCheckable, const QString& qsSheet,
                        QWidget* parent)
{
    auto* pButton = new QPushButton(qsText, parent);
    pButton->setGeometry(geometry);
    pButton->setCheckable(bCheckable);
    pButton->setStyleSheet(qsSheet);
    pButton->show();
    return pButton;
}

const JsonValue* Find(std::string_view prefix, const JsonValue& value, std::string_view wanted)
{
    return JsonPathFind(prefix, &value, wanted);
}

// A list of one member of each of the first nMax elements of an array,
// each held to what a label shows; an element without the member adds
// nothing.
QVector<QString> MemberList(const JsonValue& array, const char* pszMember,
                            rapidjson::SizeType nMax = std::numeric_limits<rapidjson::SizeType>::max())
{
    QVector<QString> list;
    if (!array.IsArray())
        return list;
    for (rapidjson::SizeType i = 0; i < std::min(nMax, array.Size()); ++i) {
        const JsonValue& element = array[i];
        const JsonMember* pMember = element.IsObject() ? JsonLocateMember(element, pszMember) : nullptr;
        if (pMember)
            list.append(ScreenBounds::ShownName(pMember->value));
    }
    return list;
}

// A processing block's "enabled" flag in a bus object; the current flag
// when the block or the flag is absent.
bool BlockEnabled(const JsonValue& bus, const char* pszBlock, bool bCurrent)
{
    const JsonMember* pBlock = JsonLocateMember(bus, pszBlock);
    const JsonMember* pEnabled = pBlock && pBlock->value.IsObject() ? JsonLocateMember(pBlock->value, "enabled") : nullptr;
    return pEnabled ? JsonToBool(pEnabled->value) : bCurrent;
}

} // namespace

const QRect CMusic_MonitorWidget::kMasterGainArea(704, 0, 96, 58);

CMusic_MonitorWidget::CMusic_MonitorWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments,
                                           QWidget* parent)
    : CWidgetBase(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
{
    SetupForm("Music_Monitor", QSize(400, 300));
}

CMusic_MonitorWidget::~CMusic_MonitorWidget() = default;

bool CMusic_MonitorWidget::IsScrollable()
{
    return false;
}

bool CMusic_MonitorWidget::HasBarTitle()
{
    return true;
}

bool CMusic_MonitorWidget::KeepAlive()
{
    return true;
}

void CMusic_MonitorWidget::AddNextWidgets(QVector<CWidgetInfo>* pNext)
{
    // The home key's round of the music mission: I/O meters, mock-up,
    // inputs, monitor, and from here back to the I/O meters, which no other
    // screen leads to.
    if (pNext)
        pNext->append(CWidgetInfo(QStringLiteral("CIO_MetersWidget"), QStringLiteral("I/O Meters")));
}

bool CMusic_MonitorWidget::HasOpenedPopUp()
{
    return CWidgetBase::HasOpenedPopUp() || (m_pRoutingPage && m_pRoutingPage->isVisible()) ||
           (m_pPresetsPage && m_pPresetsPage->isVisible()) || (m_pSubsetsPage && m_pSubsetsPage->isVisible());
}

void CMusic_MonitorWidget::ClosePopUps()
{
    CWidgetBase::ClosePopUps();
    if (m_pRoutingPage && m_pRoutingPage->isVisible())
        m_pRoutingPage->close();
    if (m_pPresetsPage && m_pPresetsPage->isVisible())
        m_pPresetsPage->close();
    if (m_pSubsetsPage && m_pSubsetsPage->isVisible())
        m_pSubsetsPage->close();
    SetMixButtonEnabled(true);
    slotResetBarTitle();
}

std::string CMusic_MonitorWidget::GetRootPath()
{
    return "$._oem_ui_process_engine.music";
}

std::string CMusic_MonitorWidget::BusPath(int iBusId)
{
    return std::string(kMixerPath) + ".busses[?(@.id==" + std::to_string(iBusId) + ")][0]";
}

QString CMusic_MonitorWidget::BusTitle(int iSendId, const QVector<QString>& busNames)
{
    if (iSendId == kReverbBus)
        return QStringLiteral("REVERB");
    if (iSendId == kDynamicsBus)
        return QStringLiteral("DYNAMICS");
    if (iSendId < 0 || iSendId > 11)
        return QString();
    return iSendId < busNames.size() ? busNames.at(iSendId) : QString();
}

QString CMusic_MonitorWidget::BusShortLabel(int iSendId, const QVector<QString>& busNames)
{
    if (iSendId == kReverbBus)
        return QStringLiteral("REV");
    if (iSendId == kDynamicsBus)
        return QStringLiteral("DYN");
    const QString qsName = BusTitle(iSendId, busNames);
    if (iSendId == 0) {
        if (qsName == QLatin1String("MIXER"))
            return QStringLiteral("MIX");
        if (qsName == QLatin1String("MIX-A"))
            return QStringLiteral("MIX\nA");
    } else if (iSendId == 1) {
        if (qsName == QLatin1String("MIXER-ALT"))
            return QStringLiteral("MIX\nALT");
        if (qsName == QLatin1String("MIX-B"))
            return QStringLiteral("MIX\nB");
    }
    return qsName;
}

UI_Components::CMusic_MeterWidget* CMusic_MonitorWidget::GetMasterMeter(int i) const
{
    return i >= 0 && i < m_masterMeters.size() ? m_masterMeters.at(i) : nullptr;
}

UI_Components::CGainPopUpWidget* CMusic_MonitorWidget::GetGainPopUp() const
{
    return m_pGainPopUp.data();
}

UI_Components::CMenuPopUpWidget* CMusic_MonitorWidget::GetBusMenu() const
{
    return m_pBusMenu.data();
}

UI_Components::CMenuPopUpWidget* CMusic_MonitorWidget::GetMainMenu() const
{
    return m_pMainMenu.data();
}

UI_Components::COutputRoutingWidget* CMusic_MonitorWidget::GetRoutingPage() const
{
    return m_pRoutingPage.data();
}

UI_Components::CColorPopUpWidget* CMusic_MonitorWidget::GetColorPopUp() const
{
    return m_pColorPopUp.data();
}

QString CMusic_MonitorWidget::BusNameAt(int iBusId) const
{
    return iBusId >= 0 && iBusId < m_busNames.size() ? m_busNames.at(iBusId) : QString();
}

void CMusic_MonitorWidget::Build()
{
    m_pStrips = new CStripsWidget(this);
    m_pStrips->SetSendId(m_iSendId, m_iBusKind);
    m_pStrips->SetDisplayMode(m_iMixDisplayMode);
    m_pStrips->SetFinePrecision(m_bFinePrecision);
    m_pStrips->SetBusNames(m_busNames);
    m_pStrips->SetBusColors(m_busColors);
    m_pStrips->SetGroupNames(m_groupNames);
    m_pStrips->SetGroupColors(m_groupColors);
    m_pStrips->SetTalkLatch(m_bTalkLatch);
    m_pStrips->setGeometry(0, 0, 704, 448);
    m_pStrips->show();

    using SetBool = void (CStripsWidget::*)(const std::string&, const std::string&, bool);
    using SetInt = void (CStripsWidget::*)(const std::string&, const std::string&, int);
    using SetText = void (CStripsWidget::*)(const std::string&, const std::string&, const std::string&);
    using SetJson = void (CStripsWidget::*)(const std::string&, const JsonValue&);
    using SlotBool = void (CMusic_MonitorWidget::*)(const std::string&, const std::string&, bool);
    using SlotInt = void (CMusic_MonitorWidget::*)(const std::string&, const std::string&, int);
    using SlotText = void (CMusic_MonitorWidget::*)(const std::string&, const std::string&, const std::string&);
    using SlotJson = void (CMusic_MonitorWidget::*)(const std::string&, const JsonValue&);
    connect(m_pStrips, &CStripsWidget::signalSaveScrollPos, this, &CMusic_MonitorWidget::slotSaveStripsScrollPos);
    connect(m_pStrips, static_cast<SetBool>(&CStripsWidget::signalSetValue_AbsolutePath), this,
            static_cast<SlotBool>(&CMusic_MonitorWidget::slotSetValue_AbsolutePath));
    connect(m_pStrips, static_cast<SetInt>(&CStripsWidget::signalSetValue_AbsolutePath), this,
            static_cast<SlotInt>(&CMusic_MonitorWidget::slotSetValue_AbsolutePath));
    connect(m_pStrips, static_cast<SetText>(&CStripsWidget::signalSetValue_AbsolutePath), this,
            static_cast<SlotText>(&CMusic_MonitorWidget::slotSetValue_AbsolutePath));
    connect(m_pStrips, static_cast<SetJson>(&CStripsWidget::signalSetValue_AbsolutePath), this,
            static_cast<SlotJson>(&CMusic_MonitorWidget::slotSetValue_AbsolutePath));
    connect(m_pStrips, &CStripsWidget::signalNavigator_Jump, this, &CMusic_MonitorWidget::slotNavigator_Jump);
    connect(m_pStrips, &CStripsWidget::signalConfigure_RotaryButton, this,
            &CMusic_MonitorWidget::slotConfigure_RotaryButton);
    connect(m_pStrips, &CStripsWidget::signalSetSendId, this, &CMusic_MonitorWidget::slotSetSendId);
    connect(m_pStrips, &CStripsWidget::signalShowStripEq, this, &CMusic_MonitorWidget::slotShowStripEq);
    connect(m_pStrips, &CStripsWidget::signalShowStripDynamics, this, &CMusic_MonitorWidget::slotShowStripDynamics);
    connect(m_pStrips, &CStripsWidget::signalEditReverb, this, &CMusic_MonitorWidget::slotEditReverb);
    connect(m_pStrips, &CStripsWidget::signalEditDynamics, this, &CMusic_MonitorWidget::slotEditDynamics);

    for (int i = 0; i < 2; ++i) {
        auto* pMeter = new CMusic_MeterWidget(i, false, true, 1, this);
        pMeter->setGeometry(782 + 10 * i, 44, 8, 404);
        pMeter->show();
        m_masterMeters.append(pMeter);
    }

    const Quarna_Defs::CQuarnaMusic_Defs& defs = Music_MonitorWidget_private::MonitorDefs();
    m_pMasterGain = new UI_Components::CMasterGainWidget(-96, this);
    m_pMasterGain->move(704, 0);
    m_pMasterGain->show();
    m_pMasterGain->raise();

    m_pMixButton = new UI_Components::CMixButtonWidget(QRect(704, 58, 80, 70), 21, this);
    m_pMixButton->show();
    connect(m_pMixButton, &UI_Components::CMixButtonWidget::signalMixButtonChecked, this,
            &CMusic_MonitorWidget::slotMix);

    m_pButton1 = MakeButton(QStringLiteral("DIM"), QRect(704, 128, 80, 80), true, defs.GetDimButtonStyleSheet(22),
                            this);
    m_pButton2 = MakeButton(QStringLiteral("MONO"), QRect(704, 208, 80, 80), true, defs.GetMonoButtonStyleSheet(20),
                            this);
    m_pSoloClear = MakeButton(QStringLiteral("SOLO\nCLEAR"), QRect(704, 288, 80, 80), false,
                              defs.GetSoloClearButtonStyleSheet(19), this);
    m_pMenu = MakeButton(QStringLiteral("MENU"), QRect(704, 368, 80, 80), true, defs.GetMenuButtonStyleSheet(21), this);
    connect(m_pButton1, &QPushButton::clicked, this, &CMusic_MonitorWidget::slotButton1);
    connect(m_pButton2, &QPushButton::clicked, this, &CMusic_MonitorWidget::slotButton2);
    connect(m_pSoloClear, &QPushButton::clicked, this, &CMusic_MonitorWidget::slotSoloClear);
    connect(m_pMenu, &QPushButton::clicked, this, &CMusic_MonitorWidget::slotMenu);

    m_bBuilt = true;
    update();
}

void CMusic_MonitorWidget::ConfigureEncoder(int iBusId)
{
    const std::vector<CControlValueInfo> values{
        CControlValueInfo(BusPath(iBusId), "master_gain", kMinGain, kMaxGain, kGainStep, 0, 0, false, 1)};
    if (const SharedJsonDocument ptrjsConfig =
            CRotaryConfig::MakeConfig(kRotaryMain, 0, values, CRotaryConfig::kOverlayOff, "Master Gain", 10, "%-2.1f dB"))
        Configure_RotaryButton(ptrjsConfig);
}

void CMusic_MonitorWidget::onSet(const JsonDocument& document)
{
    const JsonMember* pPath = document.IsObject() ? JsonLocateMember(document, "path") : nullptr;
    const JsonMember* pValue = document.IsObject() ? JsonLocateMember(document, "value") : nullptr;
    if (!pPath || !pValue || !pPath->value.IsString())
        return;
    const std::string_view path = JsonReadString(pPath->value);
    const JsonValue& value = pValue->value;

    if (!m_bBuilt && path == "$")
        Build();
    if (!m_bBuilt)
        return;

    if (const JsonValue* pBusses = Find(path, value, kBussesPath))
        ApplyBusses(*pBusses);
    if (const JsonValue* pSettings = Find(path, value, kSettingsPath))
        ApplySettings(*pSettings);
    if (m_pRoutingPage)
        m_pRoutingPage->Update(document);

    const JsonValue* pPage = Find(path, value, kPagePath);
    if (pPage && pPage->IsObject()) {
        const JsonMember* pSendId = JsonLocateMember(*pPage, "send_id");
        const int iSendId = pSendId ? ShownBus::Pick(m_busIds, JsonReadInt32(pSendId->value)) : -1;
        if (iSendId != -1) {
            ConfigureEncoder(iSendId);
            if (iSendId != m_iSendId) {
                // The selection replays a fresh copy of the whole state.
                SelectBus(iSendId);
                return;
            }
        }
        const JsonMember* pMode = JsonLocateMember(*pPage, "mix_display_mode");
        if (m_pStrips && pMode && JsonReadInt32(pMode->value) != m_iMixDisplayMode) {
            m_iMixDisplayMode = JsonReadInt32(pMode->value);
            m_pStrips->SetDisplayMode(m_iMixDisplayMode);
            UpdateBusTitle();
        }
    }

    if (const JsonValue* pGroups = Find(path, value, kGroupsPath))
        ApplyGroups(*pGroups);

    if (m_pStrips) {
        std::string_view rest;
        if (PathStartsWith(path, kMixerPath, rest)) {
            m_pStrips->Update(rest, value);
        } else if (const JsonValue* pMixer = Find(path, value, kMixerPath)) {
            m_pStrips->Update(std::string_view(), *pMixer);
        }
        ApplyShownBus(path, value);
    }

    if (pPage && pPage->IsObject() && m_pStrips) {
        if (const JsonMember* pScroll = JsonLocateMember(*pPage, "strips_scroll_pos"))
            m_pStrips->HorizontalScrollBar()->setValue(JsonReadInt32(pScroll->value));
    }

    if (const JsonValue* pVuMeter = Find(path, value, kVuMeterPath)) {
        if (m_pStrips)
            m_pStrips->ConfigureMeters(*pVuMeter);
        CMusic_MeterWidget::ApplyVuMeterSettings(m_masterMeters, *pVuMeter);
    }
}

void CMusic_MonitorWidget::ApplyBusses(const JsonValue& busses)
{
    // The same busses as ShownBus::Ids takes (which traces the cut).
    m_busIds = ShownBus::Ids(busses);
    const rapidjson::SizeType nBusses =
        std::min<rapidjson::SizeType>(busses.IsArray() ? busses.Size() : 0, ScreenBounds::kMaxBusses);
    m_busNames = MemberList(busses, "name", nBusses);
    m_busColors = MemberList(busses, "color", nBusses);
    if (m_pStrips) {
        m_pStrips->SetBusNames(m_busNames);
        m_pStrips->SetBusColors(m_busColors);
    }
}

void CMusic_MonitorWidget::ApplyGroups(const JsonValue& groups)
{
    // The choosers offer the groups the strips area builds.
    const rapidjson::SizeType nGroups =
        ScreenBounds::Taken(groups, ScreenBounds::kMaxGroups, "monitor: groups offered");
    m_groupColors = MemberList(groups, "color", nGroups);
    m_groupNames = MemberList(groups, "name", nGroups);
    if (m_pStrips) {
        m_pStrips->SetGroupNames(m_groupNames);
        m_pStrips->SetGroupColors(m_groupColors);
    }
}

void CMusic_MonitorWidget::ApplySettings(const JsonValue& settings)
{
    if (!settings.IsObject())
        return;
    if (const JsonMember* pFine = JsonLocateMember(settings, "fine_precision")) {
        const bool bFine = JsonToBool(pFine->value);
        if (bFine != m_bFinePrecision) {
            m_bFinePrecision = bFine;
            if (m_pStrips)
                m_pStrips->SetFinePrecision(bFine);
        }
    }
    if (const JsonMember* pLatch = JsonLocateMember(settings, "talk_latch")) {
        const bool bLatch = JsonToBool(pLatch->value);
        if (bLatch != m_bTalkLatch) {
            m_bTalkLatch = bLatch;
            if (m_pStrips)
                m_pStrips->SetTalkLatch(bLatch);
        }
    }
    if (const JsonMember* pTalk = JsonLocateMember(settings, "talk_input")) {
        if (m_pStrips)
            m_pStrips->SetTalkInput(JsonReadInt32(pTalk->value));
    }
}

void CMusic_MonitorWidget::ApplyShownBus(std::string_view prefix, const JsonValue& value)
{
    const std::string busPath = BusPath(m_iSendId);
    const auto member = [&](const char* pszMember) { return Find(prefix, value, busPath + "." + pszMember); };
    const JsonValue* pBus = Find(prefix, value, busPath);
    const bool bBusObject = pBus && pBus->IsObject();

    if (bBusObject && m_pMixButton) {
        if (const JsonMember* pColor = JsonLocateMember(*pBus, "color")) {
            m_qsBusColor = QString::fromStdString(JsonReadStdString(pColor->value));
            if (m_iSendId >= 0 && m_iSendId < m_busColors.size())
                m_busColors[m_iSendId] = m_qsBusColor;
            // An open chooser marks the colour the bus now has, so that NO
            // COLOR is offered again after a colour was chosen.
            if (m_pColorPopUp)
                m_pColorPopUp->SetSelectedColor(m_qsBusColor);
        }
        if (const JsonMember* pName = JsonLocateMember(*pBus, "name")) {
            const QString qsName = ScreenBounds::ShownName(pName->value);
            if (m_iSendId >= 0 && m_iSendId < m_busNames.size() && qsName != m_busNames.at(m_iSendId)) {
                m_busNames[m_iSendId] = qsName;
                m_pStrips->SetBusNames(m_busNames);
                HandPanLink();
            }
        }
        UpdateBusTitle();
        m_pStrips->SetBusColors(m_busColors);
        m_pStrips->UpdateSelfCueColor(m_iSendId, m_iSendId);
        m_pStrips->SetFaderColor(m_iBusKind == Music_MonitorWidget_private::kBusEffect || m_iBusKind == Music_MonitorWidget_private::kBusInsert ? m_qsBusColor : QString());
    }

    if (const JsonValue* pLinked = member("pan_linked"); pLinked && JsonToBool(*pLinked) != m_bPanLinked)
        m_bPanLinked = JsonToBool(*pLinked);
    else if (m_iBusKind == Music_MonitorWidget_private::kBusMonitor)
        m_bPanLinked = false;
    HandPanLink();

    if (const JsonValue* pGain = member("master_gain"); pGain && m_pButton1) {
        m_iMasterGain = JsonReadInt32(*pGain);
        m_pMasterGain->SetValue(m_iMasterGain);
        if (m_pGainPopUp)
            m_pGainPopUp->slotSetGain(m_iMasterGain);
    }

    if (const JsonValue* pMute = member("mute")) {
        m_bMute = JsonToBool(*pMute);
        if (m_pMasterGain)
            m_pMasterGain->SetHighlighted(m_bMute);
        if (m_pGainPopUp && m_pGainPopUp->GetMuteButton())
            m_pGainPopUp->GetMuteButton()->setChecked(m_bMute);
        for (CMusic_MeterWidget* pMeter : m_masterMeters) {
            pMeter->SetMuted(m_bMute);
            pMeter->update();
        }
    }

    if (bBusObject && m_pMixButton) {
        const bool bEq = BlockEnabled(*pBus, "eq", m_bMixEq);
        const bool bDynamics = BlockEnabled(*pBus, "dynamics", m_bMixDynamics);
        if (bEq != m_bMixEq || bDynamics != m_bMixDynamics) {
            m_bMixEq = bEq;
            m_bMixDynamics = bDynamics;
            m_pMixButton->SetEqOn(bEq);
            m_pMixButton->SetDynamicsOn(bDynamics);
            m_pMixButton->update();
        }
    }

    const JsonValue* pCueToMonitoring = Find(prefix, value, BusPath(0) + ".cue_to_monitoring");
    if (pCueToMonitoring)
        m_iCueToMonitoring = JsonReadInt32(*pCueToMonitoring);
    ShowSoloClearMode();
    if (m_iBusKind == Music_MonitorWidget_private::kBusMonitor) {
        if (const JsonValue* pDim = member("dim"); pDim && m_pButton1)
            m_pButton1->setChecked(JsonToBool(*pDim));
        if (const JsonValue* pDownmix = member("downmix"); pDownmix && m_pButton2)
            m_pButton2->setChecked(JsonToBool(*pDownmix));
    } else if (m_iBusKind == Music_MonitorWidget_private::kBusCue) {
        if (const JsonValue* pTalk = member("talking_to_cue"); pTalk && m_pButton1)
            m_pButton1->setChecked(JsonToBool(*pTalk));
        if (pCueToMonitoring && m_pButton2)
            m_pButton2->setChecked(JsonReadInt32(*pCueToMonitoring) == m_iSendId);
    }

    if (const JsonValue* pSolo = member("has_solo"); pSolo && m_pSoloClear) {
        const bool bSolo = JsonToBool(*pSolo);
        if (m_pSoloClear->property("_solo").toBool() != bSolo)
            SetSoloClearProperty("_solo", bSolo);
    }

    if (const JsonValue* pShown = member("muted_daws_shown"))
        m_bMutedDawsShown = JsonToBool(*pShown);
    if (m_iBusKind == Music_MonitorWidget_private::kBusMonitor) {
        if (const JsonValue* pShown = member("cues_shown"))
            m_bCuesShown = JsonToBool(*pShown);
        if (const JsonValue* pShown = member("talks_shown"))
            m_bTalksShown = JsonToBool(*pShown);
    }
}

void CMusic_MonitorWidget::ShowSoloClearMode()
{
    if (!m_pSoloClear)
        return;
    // A press clears the cue sent to the monitors only where a monitor bus
    // is shown; the button says what a press does now, whatever bus showed
    // the cue last.
    const bool bCueToMonitor = m_iBusKind == Music_MonitorWidget_private::kBusMonitor && m_iCueToMonitoring != -1;
    const QString qsText = bCueToMonitor ? QStringLiteral("C>M\nCLEAR") : QStringLiteral("SOLO\nCLEAR");
    if (m_pSoloClear->text() != qsText)
        m_pSoloClear->setText(qsText);
    if (m_pSoloClear->property("_C2M").toBool() != bCueToMonitor)
        SetSoloClearProperty("_C2M", bCueToMonitor);
}

void CMusic_MonitorWidget::SetSoloClearProperty(const char* pszName, bool bValue)
{
    m_pSoloClear->setProperty(pszName, bValue);
    // The sheet's property selectors are matched at polish time only.
    m_pSoloClear->style()->unpolish(m_pSoloClear);
    m_pSoloClear->style()->polish(m_pSoloClear);
    m_pSoloClear->update();
}

void CMusic_MonitorWidget::HandPanLink()
{
    const QString qsBus = BusNameAt(m_iSendId);
    if (!m_pStrips || (m_bPanLinkHanded && m_bHandedPanLinked == m_bPanLinked && m_qsHandedPanBus == qsBus))
        return;
    m_bPanLinkHanded = true;
    m_bHandedPanLinked = m_bPanLinked;
    m_qsHandedPanBus = qsBus;
    m_pStrips->SetPanLink(m_bPanLinked, qsBus);
}

void CMusic_MonitorWidget::SelectBus(int iBusId)
{
    const SharedJsonDocument ptrjsConfig = NewJsonDocument();
    if (!ptrjsConfig || !GetConfig(ptrjsConfig, true)) {
        TRACE(3, "GetConfig failed\n");
        return;
    }
    const JsonValue* pBus = FindInDocument(*ptrjsConfig, BusPath(iBusId));
    if (!pBus || !pBus->IsObject())
        return;
    const JsonMember* pType = JsonLocateMember(*pBus, "type");
    if (!pType)
        return;
    m_iBusKind = JsonReadInt32(pType->value);
    m_iSendId = iBusId;
    if (m_pStrips) {
        m_pStrips->SetSendId(m_iSendId, m_iBusKind);
        m_pStrips->SetDisplayMode(m_iBusKind == Music_MonitorWidget_private::kBusMonitor ? m_iMixDisplayMode : 0);
    }
    UpdateBusTitle();
    SetUpButtonsForKind();
    try {
        onSet(*ptrjsConfig);
    } catch (const std::runtime_error& error) {
        TRACE(2, "%s\n", error.what());
    }
}

void CMusic_MonitorWidget::SetUpButtonsForKind()
{
    if (!m_pButton1 || !m_pButton2)
        return;
    disconnect(m_pButton1, &QPushButton::pressed, this, &CMusic_MonitorWidget::slotButton1_Pressed);
    disconnect(m_pButton1, &QPushButton::released, this, &CMusic_MonitorWidget::slotButton1_Released);
    disconnect(m_pButton1, &QPushButton::clicked, this, &CMusic_MonitorWidget::slotButton1);
    m_pButton1->show();
    m_pButton2->show();

    const Quarna_Defs::CQuarnaMusic_Defs& defs = Music_MonitorWidget_private::MonitorDefs();
    const auto setUp = [](QPushButton* pButton, const QString& qsText, bool bCheckable, const QString& qsSheet) {
        pButton->setText(qsText);
        pButton->setCheckable(bCheckable);
        pButton->setStyleSheet(qsSheet);
    };
    switch (m_iBusKind) {
    case Music_MonitorWidget_private::kBusMonitor:
        setUp(m_pButton1, QStringLiteral("DIM"), true, defs.GetDimButtonStyleSheet(22));
        setUp(m_pButton2, QStringLiteral("MONO"), true, defs.GetMonoButtonStyleSheet(20));
        connect(m_pButton1, &QPushButton::clicked, this, &CMusic_MonitorWidget::slotButton1);
        break;
    case Music_MonitorWidget_private::kBusCue:
        setUp(m_pButton1, QStringLiteral("TALK"), true, defs.GetTalkButtonStyleSheet(20));
        setUp(m_pButton2, QStringLiteral("C>M"), true, defs.GetCueToMonitorButtonStyleSheet(20));
        // The latch makes TALK act while held; the wiring follows the latch
        // as it stands when the bus is selected.
        if (m_bTalkLatch) {
            connect(m_pButton1, &QPushButton::pressed, this, &CMusic_MonitorWidget::slotButton1_Pressed);
            connect(m_pButton1, &QPushButton::released, this, &CMusic_MonitorWidget::slotButton1_Released);
        } else {
            connect(m_pButton1, &QPushButton::clicked, this, &CMusic_MonitorWidget::slotButton1);
        }
        break;
    case Music_MonitorWidget_private::kBusEffect:
        setUp(m_pButton1, QStringLiteral("EDIT"), false, defs.GetDimButtonStyleSheet(20));
        setUp(m_pButton2, QStringLiteral("SNAP"), false, defs.GetMonoButtonStyleSheet(20));
        connect(m_pButton1, &QPushButton::clicked, this, &CMusic_MonitorWidget::slotButton1);
        break;
    case Music_MonitorWidget_private::kBusInsert:
        m_pButton1->hide();
        m_pButton2->hide();
        break;
    default:
        break;
    }
}

void CMusic_MonitorWidget::UpdateBusTitle()
{
    if (!m_pMixButton)
        return;
    const QString qsLabel = BusShortLabel(m_iSendId, m_busNames);
    if (m_pMixButton->GetText() != qsLabel)
        m_pMixButton->SetText(qsLabel);
    if (m_pRoutingPage && m_pRoutingPage->isVisible())
        emit signalSetBarTitle(QStringLiteral("BUS ROUTING"));
    else if (m_pPresetsPage && m_pPresetsPage->isVisible())
        emit signalSetBarTitle(QStringLiteral("SNAPSHOTS"));
    else
        emit signalSetBarTitle(BusTitle(m_iSendId, m_busNames));
    m_pMixButton->SetColor(m_qsBusColor);
    m_pMixButton->update();
}

void CMusic_MonitorWidget::onMonitoringMeters(const JsonDocument& document)
{
    const JsonMember* pPath = document.IsObject() ? JsonLocateMember(document, "path") : nullptr;
    const JsonMember* pValue = document.IsObject() ? JsonLocateMember(document, "value") : nullptr;
    if (!pPath || !pValue || !pPath->value.IsString())
        return;
    if (m_pStrips)
        m_pStrips->UpdateMeters(pValue->value);
    const std::string busMeters =
        "$._oem_ui_process_engine.music_meters.busses[?(@.id==" + std::to_string(m_iSendId) + ")][0]";
    if (const JsonValue* pBus = Find(JsonReadString(pPath->value), pValue->value, busMeters))
        CMusic_MeterWidget::UpdateLevels(m_masterMeters, {0, 0}, *pBus);
}

void CMusic_MonitorWidget::mousePressEvent(QMouseEvent* pEvent)
{
    if (!m_bBuilt || !kMasterGainArea.contains(pEvent->pos()))
        return;
    auto* pPopUp = new CGainPopUpWidget(m_iSendId, kMinGain, kMaxGain, kGainStep, 0, m_bMute, BusNameAt(m_iSendId),
                                        m_iBusKind == Music_MonitorWidget_private::kBusMonitor || m_iBusKind == Music_MonitorWidget_private::kBusCue ? 1 : 0, kMasterGainArea,
                                        this);
    m_pGainPopUp = pPopUp;
    GetOpenedPopUps().Add(pPopUp);
    pPopUp->slotSetGain(m_iMasterGain);
    pPopUp->SetFine(m_bFinePrecision);
    connect(pPopUp, &CGainPopUpWidget::signalGainChanged, this, &CMusic_MonitorWidget::slotMasterGainChanged);
    connect(pPopUp, &CGainPopUpWidget::signalSetRef, this, &CMusic_MonitorWidget::slotRef);
    connect(pPopUp, &CGainPopUpWidget::signalGainPopUpOpened, this, &CMusic_MonitorWidget::slotGainPopUpOpened);
    connect(pPopUp, &CGainPopUpWidget::signalMute, this, &CMusic_MonitorWidget::slotMute);
    m_pMasterGain->SetPopUpOpened(true);
    m_pMasterGain->UpdateLabels();
}

void CMusic_MonitorWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(Music_MonitorWidget_private::MonitorDefs().GetStripBorderColor()));
    if (m_bBuilt)
        return;
    const CMusic_Properties* pStyle = CMusic_Properties::Instance();
    painter.setPen(pStyle->TextColor());
    painter.setFont(pStyle->Font());
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No Strip available"));
}

// Master section actions.

void CMusic_MonitorWidget::slotRef(bool bRef)
{
    SetValue_AbsolutePath(BusPath(m_iSendId), "ref", bRef, true);
}

void CMusic_MonitorWidget::slotGainPopUpOpened(int, bool bOpened, bool)
{
    if (!m_pMasterGain)
        return;
    m_pMasterGain->SetPopUpOpened(bOpened);
    m_pMasterGain->UpdateLabels();
}

void CMusic_MonitorWidget::slotMute(int, bool bMute)
{
    SetValue_AbsolutePath(BusPath(m_iSendId), "mute", bMute, true);
}

void CMusic_MonitorWidget::slotMasterGainChanged(int, int iGain)
{
    SetValue_AbsolutePath(BusPath(m_iSendId), "master_gain", iGain, true);
}

void CMusic_MonitorWidget::slotSetSendId(int iSendId)
{
    SetValue_AbsolutePath(kPagePath, "send_id", iSendId, true);
}

void CMusic_MonitorWidget::slotSaveStripsScrollPos(int iPos)
{
    SetValue_AbsolutePath(kPagePath, "strips_scroll_pos", iPos, true);
}

void CMusic_MonitorWidget::slotButton1(bool bEnabled)
{
    switch (m_iBusKind) {
    case Music_MonitorWidget_private::kBusMonitor:
        SetValue_AbsolutePath(BusPath(m_iSendId), "dim", bEnabled, true);
        break;
    case Music_MonitorWidget_private::kBusCue:
        SetValue_AbsolutePath(BusPath(m_iSendId), "talking_to_cue", bEnabled, true);
        break;
    case Music_MonitorWidget_private::kBusEffect:
        ClosePopUps();
        if (m_iSendId == kReverbBus)
            slotEditReverb(0);
        else if (m_iSendId == kDynamicsBus)
            slotEditDynamics();
        break;
    default:
        break;
    }
}

void CMusic_MonitorWidget::slotButton1_Pressed()
{
    slotButton1(true);
}

void CMusic_MonitorWidget::slotButton1_Released()
{
    slotButton1(false);
}

void CMusic_MonitorWidget::slotButton2(bool bEnabled)
{
    switch (m_iBusKind) {
    case Music_MonitorWidget_private::kBusMonitor:
        SetValue_AbsolutePath(BusPath(m_iSendId), "downmix", bEnabled, true);
        break;
    case Music_MonitorWidget_private::kBusCue:
        SetValue_AbsolutePath(BusPath(0), "cue_to_monitoring", bEnabled ? m_iSendId : -1, true);
        break;
    case Music_MonitorWidget_private::kBusEffect:
        OpenSubsetsPage();
        break;
    default:
        break;
    }
}

void CMusic_MonitorWidget::slotSoloClear()
{
    if (!m_pSoloClear)
        return;
    if (m_iBusKind == Music_MonitorWidget_private::kBusMonitor && m_pSoloClear->property("_C2M").toBool())
        SetValue_AbsolutePath(BusPath(m_iSendId), "cue_to_monitoring", -1, true);
    else if (m_pSoloClear->property("_solo").toBool())
        SetValue_AbsolutePath(BusPath(m_iSendId), "has_solo", false, true);
}

void CMusic_MonitorWidget::slotResetBarTitle()
{
    emit signalSetBarTitle(BusTitle(m_iSendId, m_busNames));
}

void CMusic_MonitorWidget::slotUpdateOutputRouting(int iBusId)
{
    if (m_pRoutingPage)
        slotSetSendId(iBusId);
}

// The FX screens are opened with the edited block and their side panels in
// the record's arguments.

void CMusic_MonitorWidget::slotShowStripEq(int iStripId)
{
    emit signalJump(FxScreenJumpArgs::StripEq(iStripId));
}

void CMusic_MonitorWidget::slotShowStripDynamics(int iStripId)
{
    emit signalJump(FxScreenJumpArgs::StripDynamics(iStripId));
}

void CMusic_MonitorWidget::slotEditReverb(int iSendId)
{
    emit signalJump(FxScreenJumpArgs::Reverb(iSendId));
}

void CMusic_MonitorWidget::slotEditDynamics()
{
    emit signalJump(FxScreenJumpArgs::DynamicsBus());
}

// Re-emitted for the strips area's widgets.

void CMusic_MonitorWidget::slotSetBarTitle(QString qsTitle)
{
    emit signalSetBarTitle(qsTitle);
}

void CMusic_MonitorWidget::slotSetBarTitleWithColor(QString qsTitle, QColor qcColor)
{
    emit signalSetBarTitleWithColor(qsTitle, qcColor);
}

void CMusic_MonitorWidget::slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const JsonValue& jsValue)
{
    SetValue_AbsolutePath(strAbsolutePath, jsValue, true);
}

void CMusic_MonitorWidget::slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName,
                                                     bool bValue)
{
    SetValue_AbsolutePath(strAbsolutePath, strName, bValue, true);
}

void CMusic_MonitorWidget::slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName,
                                                     int iValue)
{
    SetValue_AbsolutePath(strAbsolutePath, strName, iValue, true);
}

void CMusic_MonitorWidget::slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName,
                                                     const std::string& strText)
{
    SetValue_AbsolutePath(strAbsolutePath, strName, strText, true);
}

void CMusic_MonitorWidget::slotNavigator_Jump(CWidgetInfo NavigationInfo)
{
    emit signalJump(NavigationInfo);
}

void CMusic_MonitorWidget::slotConfigure_RotaryButton(SharedJsonDocument ptrjsConfig)
{
    Configure_RotaryButton(ptrjsConfig);
}

} // namespace Navigator
