#include "stripsetup/CIO_MasterVolumeWidget.h"

#include "engine/CRotaryConfig.h"
#include "screens/ShownBus.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/ScreenBounds.h"
#include "widgets/CGainPopUpWidget.h"
#include "widgets/CMasterGainWidget.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CMixButtonWidget.h"
#include "widgets/CMusic_MeterWidget.h"

#include "json/Json.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include <utility>

namespace Monitoring_Helpers {

namespace {

using UI_Components::CGainPopUpWidget;
using UI_Components::CMasterGainWidget;
using UI_Components::CMenuPopUpWidget;
using UI_Components::CMixButtonWidget;
using UI_Components::CMusic_MeterWidget;

constexpr int kBusMonitor = 1;
constexpr int kBusCue = 2;
constexpr int kBusEffect = 3;
constexpr int kBusInsert = 4;
constexpr int kGainMin = -1445;
constexpr int kGainMax = 60;
constexpr int kGainStep = 5;
const QRect kMenuRect(36, 368, 80, 80);

enum EMenuEntry { kMenuStripsSetup = 0, kMenuPeering = 1, kMenuSettings = 2 };

const Quarna_Defs::CQuarnaMusic_Defs* MusicDefs()
{
    return dynamic_cast<const Quarna_Defs::CQuarnaMusic_Defs*>(g_pDefs);
}

template <typename Getter>
QString MusicStyle(Getter getter, int nPx)
{
    const Quarna_Defs::CQuarnaMusic_Defs* pDefs = MusicDefs();
    return pDefs ? (pDefs->*getter)(nPx) : QString();
}

QString MixLabel(const QString& qsName)
{
    static const std::pair<const char*, const char*> kLabels[] = {
        {"MIXER", "MIX"},    {"MIX-A", "MIX\nA"},  {"MIXER-ALT", "MIX\nALT"},
        {"MIX-B", "MIX\nB"}, {"REVERB", "REV"},    {"DYNAMICS", "DYN"},
    };
    for (const auto& [pszName, pszLabel] : kLabels) {
        if (qsName == QLatin1String(pszName))
            return QString::fromLatin1(pszLabel);
    }
    return qsName;
}

// The value at the path inside a change document, or null.
const JsonValue* Find(const JsonDocument& document, const std::string& path)
{
    return CWidgetBase::FindInDocument(document, path);
}

} // namespace

const QRect CIO_MasterVolumeWidget::kReadOutRect(36, 0, 96, 58);

CIO_MasterVolumeWidget::CIO_MasterVolumeWidget(CWidgetBase::DeviceIPC ptrQvenDeviceIPC, QWidget* parent)
    : CQuarna_MasterVolumeWidgetBase(parent)
    , m_ptrQvenDeviceIPC(std::move(ptrQvenDeviceIPC))
{
    resize(132, 448);
    BuildControls();
}

// The pop-ups live on the page, which may outlive the strip by a moment;
// they go with m_OpenedPopUps.
CIO_MasterVolumeWidget::~CIO_MasterVolumeWidget() = default;

std::string CIO_MasterVolumeWidget::BusPath(int iBusId)
{
    return PathWithIdFilter("$._oem_ui_process_engine.music.mixer.busses", iBusId);
}

void CIO_MasterVolumeWidget::BuildControls()
{
    using Defs = Quarna_Defs::CQuarnaMusic_Defs;

    m_pReadOut = new CMasterGainWidget(-96, this);
    m_pReadOut->move(36, 0);
    m_pReadOut->raise();

    m_pMixButton = new CMixButtonWidget(QRect(36, 58, 80, 70), 21, this);
    m_pMixButton->GetClickTarget()->setEnabled(false);
    connect(m_pMixButton, &CMixButtonWidget::signalMixButtonChecked, this, &CIO_MasterVolumeWidget::slotMix);

    const auto makeButton = [this](const char* pszText, const char* pszName, const QRect& rect, bool bCheckable,
                                   const QString& qsStyle) {
        auto* pButton = new QPushButton(QString::fromLatin1(pszText), this);
        pButton->setObjectName(QString::fromLatin1(pszName));
        pButton->setGeometry(rect);
        pButton->setCheckable(bCheckable);
        pButton->setStyleSheet(qsStyle);
        return pButton;
    };
    m_pButton1 = makeButton("DIM", "button1", QRect(36, 128, 80, 80), true,
                            MusicStyle(&Defs::GetDimButtonStyleSheet, 22));
    connect(m_pButton1, &QPushButton::clicked, this, &CIO_MasterVolumeWidget::slotButton1);
    m_pButton2 = makeButton("MONO", "button2", QRect(36, 208, 80, 80), true,
                            MusicStyle(&Defs::GetMonoButtonStyleSheet, 20));
    connect(m_pButton2, &QPushButton::clicked, this, &CIO_MasterVolumeWidget::slotButton2);
    m_pSoloClear = makeButton("SOLO\nCLEAR", "soloClear", QRect(36, 288, 80, 80), false,
                              MusicStyle(&Defs::GetSoloClearButtonStyleSheet, 19));
    m_pSoloClear->setProperty("_C2M", false);
    m_pSoloClear->setProperty("_solo", false);
    connect(m_pSoloClear, &QPushButton::clicked, this, &CIO_MasterVolumeWidget::slotSoloClear);
    m_pMenu = makeButton("MENU", "menu", kMenuRect, true, MusicStyle(&Defs::GetMenuButtonStyleSheet, 21));
    connect(m_pMenu, &QPushButton::clicked, this, &CIO_MasterVolumeWidget::slotMenu);

    for (int i = 0; i < 2; ++i) {
        auto* pMeter = new CMusic_MeterWidget(i, false, true, 1, this);
        pMeter->setGeometry(114 + 10 * i, 44, 8, 404);
        m_Meters.append(pMeter);
    }
    m_bBuilt = true;
}

void CIO_MasterVolumeWidget::Repolish(QPushButton* pButton)
{
    pButton->style()->unpolish(pButton);
    pButton->style()->polish(pButton);
    pButton->update();
}

void CIO_MasterVolumeWidget::Update(const JsonDocument& document, bool& bChanged)
{
    bChanged = false;

    if (const JsonValue* pVuMeter = Find(document, "$._modules[?(@.id==3)][0].vumeter"))
        CMusic_MeterWidget::ApplyVuMeterSettings(m_Meters, *pVuMeter);

    if (const JsonValue* pSettings = Find(document, "$._oem_ui_process_engine.music.mixer.settings")) {
        if (pSettings->IsObject() && JsonHasMember(*pSettings, "talk_latch")) {
            const bool bLatch = JsonToBool(JsonFindMember(*pSettings, "talk_latch"));
            if (bLatch != m_bTalkLatch) {
                m_bTalkLatch = bLatch;
                bChanged = true;
            }
        }
    }

    if (const JsonValue* pBusses = Find(document, "$._oem_ui_process_engine.music.mixer.busses"))
        m_busIds = ShownBus::Ids(*pBusses);
    if (const JsonValue* pSendId = Find(document, kSendIdPath)) {
        const int iSendId = ShownBus::Pick(m_busIds, JsonReadInt32(*pSendId));
        if (iSendId != -1 && iSendId != m_iBusId) {
            const std::vector<Navigator::CControlValueInfo> values{
                {BusPath(iSendId), "master_gain", kGainMin, kGainMax, kGainStep, 0, 0, false, 1.0}};
            if (SharedJsonDocument ptrjsConfig =
                    Navigator::CRotaryConfig::MakeConfig(Navigator::kRotaryMain, 0, values,
                                                         Navigator::CRotaryConfig::kOverlayOff, "Master Gain", 10,
                                                         "%-2.1f dB"))
                emit signalConfigure_RotaryButton(ptrjsConfig);
            const bool bFirst = m_iBusId == -1;
            m_iBusId = iSendId;
            if (bFirst) {
                bChanged = true;
            } else {
                // Every value of the new bus at once, from the whole state.
                const SharedJsonDocument ptrjsConfig = NewJsonDocument();
                if (ptrjsConfig && m_ptrQvenDeviceIPC && m_ptrQvenDeviceIPC->GetConfig(ptrjsConfig, true)) {
                    Update(*ptrjsConfig, bChanged);
                    bChanged = true;
                    return;
                }
            }
        }
    }
    if (m_iBusId < 0)
        return;

    const std::string P = BusPath(m_iBusId);
    if (const JsonValue* pGain = Find(document, P + ".master_gain")) {
        const int iGain = JsonReadInt32(*pGain);
        m_iMasterGain = iGain;
        m_pReadOut->SetValue(iGain);
        if (m_pGainPopUp)
            m_pGainPopUp->slotSetGain(iGain);
    }
    if (const JsonValue* pMute = Find(document, P + ".mute")) {
        m_bMuted = JsonToBool(*pMute);
        m_pReadOut->SetHighlighted(m_bMuted);
        if (m_pGainPopUp && m_pGainPopUp->GetMuteButton())
            m_pGainPopUp->GetMuteButton()->setChecked(m_bMuted);
        for (CMusic_MeterWidget* pMeter : m_Meters) {
            pMeter->SetMuted(m_bMuted);
            pMeter->update();
        }
    }
    if (const JsonValue* pBus = Find(document, P); pBus && pBus->IsObject()) {
        if (JsonHasMember(*pBus, "type")) {
            const int iType = JsonReadInt32(JsonFindMember(*pBus, "type"));
            if (iType != m_iBusType) {
                m_iBusType = iType;
                bChanged = true;
            }
        }
        // The name and colour as every screen reads them: the MIX button
        // fits its label and the gain pop-up titles itself with the name.
        if (JsonHasMember(*pBus, "name")) {
            const QString qsName = ScreenBounds::ShownName(JsonFindMember(*pBus, "name"));
            if (qsName != m_qsBusName) {
                m_qsBusName = qsName;
                bChanged = true;
            }
        }
        bool bRepaint = false;
        if (JsonHasMember(*pBus, "color")) {
            m_pMixButton->SetColor(ScreenBounds::ShownName(JsonFindMember(*pBus, "color")));
            bRepaint = true;
        }
        for (const char* pszBlock : {"eq", "dynamics"}) {
            if (!JsonHasMember(*pBus, pszBlock))
                continue;
            const JsonValue& block = JsonFindMember(*pBus, pszBlock);
            if (!block.IsObject() || !JsonHasMember(block, "enabled"))
                continue;
            const bool bOn = JsonToBool(JsonFindMember(block, "enabled"));
            if (pszBlock[0] == 'e')
                m_pMixButton->SetEqOn(bOn);
            else
                m_pMixButton->SetDynamicsOn(bOn);
            bRepaint = true;
        }
        if (bRepaint)
            m_pMixButton->update();
    }

    const JsonValue* pCueToMonitoring = Find(document, BusPath(0) + ".cue_to_monitoring");
    if (pCueToMonitoring)
        m_iCueToMonitoring = JsonReadInt32(*pCueToMonitoring);
    ShowSoloClearMode();
    if (m_iBusType == kBusMonitor) {
        if (const JsonValue* pDim = Find(document, P + ".dim"))
            m_pButton1->setChecked(JsonToBool(*pDim));
        if (const JsonValue* pDownmix = Find(document, P + ".downmix"))
            m_pButton2->setChecked(JsonToBool(*pDownmix));
    } else if (m_iBusType == kBusCue) {
        if (const JsonValue* pTalk = Find(document, P + ".talking_to_cue"))
            m_pButton1->setChecked(JsonToBool(*pTalk));
        if (pCueToMonitoring)
            m_pButton2->setChecked(JsonReadInt32(*pCueToMonitoring) == m_iBusId);
    }

    if (const JsonValue* pSolo = Find(document, P + ".has_solo")) {
        const bool bSolo = JsonToBool(*pSolo);
        if (bSolo != m_pSoloClear->property("_solo").toBool()) {
            m_pSoloClear->setProperty("_solo", bSolo);
            Repolish(m_pSoloClear);
        }
    }

    if (bChanged)
        ApplyBusKind();
}

void CIO_MasterVolumeWidget::ShowSoloClearMode()
{
    // The button says what a press does now: it clears the cue sent to the
    // monitors only while a monitor bus is shown.
    const bool bC2M = m_iBusType == kBusMonitor && m_iCueToMonitoring != -1;
    const QString qsText = bC2M ? QStringLiteral("C>M\nCLEAR") : QStringLiteral("SOLO\nCLEAR");
    if (m_pSoloClear->text() != qsText)
        m_pSoloClear->setText(qsText);
    if (m_pSoloClear->property("_C2M").toBool() != bC2M) {
        m_pSoloClear->setProperty("_C2M", bC2M);
        Repolish(m_pSoloClear);
    }
}

void CIO_MasterVolumeWidget::ApplyBusKind()
{
    using Defs = Quarna_Defs::CQuarnaMusic_Defs;
    m_pMixButton->SetText(MixLabel(m_qsBusName));
    m_pMixButton->update();

    disconnect(m_pButton1, &QPushButton::pressed, this, &CIO_MasterVolumeWidget::slotButton1_Pressed);
    disconnect(m_pButton1, &QPushButton::released, this, &CIO_MasterVolumeWidget::slotButton1_Released);
    disconnect(m_pButton1, &QPushButton::clicked, this, &CIO_MasterVolumeWidget::slotButton1);
    for (QPushButton* pButton : {m_pButton1, m_pButton2}) {
        pButton->show();
        pButton->setEnabled(true);
    }

    switch (m_iBusType) {
    case kBusMonitor:
        m_pButton1->setCheckable(true);
        m_pButton1->setText(QStringLiteral("DIM"));
        m_pButton1->setStyleSheet(MusicStyle(&Defs::GetDimButtonStyleSheet, 22));
        connect(m_pButton1, &QPushButton::clicked, this, &CIO_MasterVolumeWidget::slotButton1);
        m_pButton2->setCheckable(true);
        m_pButton2->setText(QStringLiteral("MONO"));
        m_pButton2->setStyleSheet(MusicStyle(&Defs::GetMonoButtonStyleSheet, 20));
        break;
    case kBusCue:
        m_pButton1->setCheckable(true);
        m_pButton1->setText(QStringLiteral("TALK"));
        m_pButton1->setStyleSheet(MusicStyle(&Defs::GetTalkButtonStyleSheet, 20));
        if (m_bTalkLatch) {
            connect(m_pButton1, &QPushButton::pressed, this, &CIO_MasterVolumeWidget::slotButton1_Pressed);
            connect(m_pButton1, &QPushButton::released, this, &CIO_MasterVolumeWidget::slotButton1_Released);
        } else {
            connect(m_pButton1, &QPushButton::clicked, this, &CIO_MasterVolumeWidget::slotButton1);
        }
        m_pButton2->setCheckable(true);
        m_pButton2->setText(QStringLiteral("C>M"));
        m_pButton2->setStyleSheet(MusicStyle(&Defs::GetCueToMonitorButtonStyleSheet, 20));
        break;
    case kBusEffect:
        m_pButton1->setText(QStringLiteral("SET"));
        m_pButton1->setStyleSheet(MusicStyle(&Defs::GetDimButtonStyleSheet, 22));
        m_pButton1->setEnabled(false);
        connect(m_pButton1, &QPushButton::clicked, this, &CIO_MasterVolumeWidget::slotButton1);
        m_pButton2->setText(QStringLiteral("PRESET"));
        m_pButton2->setStyleSheet(MusicStyle(&Defs::GetMonoButtonStyleSheet, 16));
        m_pButton2->setEnabled(false);
        break;
    case kBusInsert:
        m_pButton1->hide();
        m_pButton2->hide();
        break;
    default:
        break;
    }
}

void CIO_MasterVolumeWidget::UpdateMeters(const JsonDocument&)
{
}

void CIO_MasterVolumeWidget::UpdateMonitoringMeters(const JsonDocument& document)
{
    const std::string path = PathWithIdFilter("$._oem_ui_process_engine.music_meters.busses", m_iBusId);
    if (const JsonValue* pBus = Find(document, path))
        CMusic_MeterWidget::UpdateLevels(m_Meters, {0, 0}, *pBus);
}

void CIO_MasterVolumeWidget::slotMasterGainChanged(int, int iGain)
{
    emit signalSetValue_AbsolutePath(BusPath(m_iBusId), std::string("master_gain"), iGain);
}

void CIO_MasterVolumeWidget::slotRef(bool bRef)
{
    emit signalSetValue_AbsolutePath(BusPath(m_iBusId), std::string("ref"), bRef);
}

void CIO_MasterVolumeWidget::slotGainPopUpOpened(int, bool bOpened, bool)
{
    m_pReadOut->SetPopUpOpened(bOpened);
    m_pReadOut->UpdateLabels();
}

void CIO_MasterVolumeWidget::slotMute(int, bool bMute)
{
    emit signalSetValue_AbsolutePath(BusPath(m_iBusId), std::string("mute"), bMute);
}

void CIO_MasterVolumeWidget::slotMix(bool)
{
    m_pMixButton->GetClickTarget()->setChecked(false);
    m_pMixButton->update();
}

void CIO_MasterVolumeWidget::slotButton1(bool bEnabled)
{
    if (m_iBusType == kBusMonitor)
        emit signalSetValue_AbsolutePath(BusPath(m_iBusId), std::string("dim"), bEnabled);
    else if (m_iBusType == kBusCue)
        emit signalSetValue_AbsolutePath(BusPath(m_iBusId), std::string("talking_to_cue"), bEnabled);
}

void CIO_MasterVolumeWidget::slotButton1_Pressed()
{
    slotButton1(true);
}

void CIO_MasterVolumeWidget::slotButton1_Released()
{
    slotButton1(false);
}

void CIO_MasterVolumeWidget::slotButton2(bool bEnabled)
{
    if (m_iBusType == kBusMonitor)
        emit signalSetValue_AbsolutePath(BusPath(m_iBusId), std::string("downmix"), bEnabled);
    else if (m_iBusType == kBusCue)
        emit signalSetValue_AbsolutePath(BusPath(0), std::string("cue_to_monitoring"), bEnabled ? m_iBusId : -1);
}

void CIO_MasterVolumeWidget::slotSoloClear()
{
    // The clear mode follows bus 0's C>M only while a monitor bus is shown:
    // on another bus a stale C>M mode must not write "cue_to_monitoring"
    // there instead of clearing its solo.
    if (m_iBusType == kBusMonitor && m_pSoloClear->property("_C2M").toBool())
        emit signalSetValue_AbsolutePath(BusPath(m_iBusId), std::string("cue_to_monitoring"), -1);
    else if (m_pSoloClear->property("_solo").toBool())
        emit signalSetValue_AbsolutePath(BusPath(m_iBusId), std::string("has_solo"), false);
}

void CIO_MasterVolumeWidget::slotMenu()
{
    const QVector<UI_Components::MenuEntry> entries{
        {QStringLiteral("STRIPS SETUP"), kMenuStripsSetup, QPoint(0, 0), false, true},
        {QStringLiteral("PEERING"), kMenuPeering, QPoint(0, 1), false, true},
        {QStringLiteral("SETTINGS"), kMenuSettings, QPoint(0, 2), false, true},
    };
    QWidget* pParent = parentWidget();
    const QPoint topLeft = pParent ? m_pMenu->mapTo(pParent, QPoint(0, 0)) : m_pMenu->pos();
    const QRect rcAnchor(topLeft + QPoint(-5, 10), QSize(80, 80));
    auto* pMenu = new CMenuPopUpWidget(entries, rcAnchor, kMenuRect, pParent);
    m_pMenuPopUp = pMenu;
    connect(pMenu, &CMenuPopUpWidget::signalEntrySelected, this, &CIO_MasterVolumeWidget::slotMenuEntryClicked);
    m_OpenedPopUps.Add(pMenu, [this] { slotMenuPopUpClosed(); });
}

void CIO_MasterVolumeWidget::slotMenuEntryClicked(int iValue)
{
    switch (iValue) {
    case kMenuStripsSetup:
        emit signalJump(CWidgetInfo(QStringLiteral("CMusic_MoveStripsWidget"), QStringLiteral("STRIPS SETUP")));
        break;
    case kMenuPeering:
        emit signalJump(CWidgetInfo(QStringLiteral("CQuarna_PeeringWidget"), QStringLiteral("PEERING")));
        break;
    case kMenuSettings:
        emit signalGotoSettingsNavigator(CWidgetInfo(QStringLiteral("_SettingsRoot"), QStringLiteral("Settings")));
        break;
    default:
        break;
    }
}

void CIO_MasterVolumeWidget::slotMenuPopUpClosed()
{
    m_pMenu->setChecked(false);
}

void CIO_MasterVolumeWidget::mousePressEvent(QMouseEvent* pEvent)
{
    if (!kReadOutRect.contains(pEvent->pos()))
        return;
    auto* pPopUp = new CGainPopUpWidget(m_iBusId, kGainMin, kGainMax, kGainStep, 0, m_bMuted, m_qsBusName,
                                        m_iBusType == kBusMonitor || m_iBusType == kBusCue ? 1 : 0,
                                        parentWidget() ? kReadOutRect.translated(pos()) : kReadOutRect,
                                        parentWidget());
    m_pGainPopUp = pPopUp;
    m_OpenedPopUps.Add(pPopUp);
    pPopUp->slotSetGain(m_iMasterGain);
    connect(pPopUp, &CGainPopUpWidget::signalGainChanged, this, &CIO_MasterVolumeWidget::slotMasterGainChanged);
    connect(pPopUp, &CGainPopUpWidget::signalSetRef, this, &CIO_MasterVolumeWidget::slotRef);
    connect(pPopUp, &CGainPopUpWidget::signalGainPopUpOpened, this, &CIO_MasterVolumeWidget::slotGainPopUpOpened);
    connect(pPopUp, &CGainPopUpWidget::signalMute, this, &CIO_MasterVolumeWidget::slotMute);
    m_pReadOut->SetPopUpOpened(true);
    m_pReadOut->UpdateLabels();
}

void CIO_MasterVolumeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(36, 0, width() - 36, height()), QColor(0, 0, 0));
}

} // namespace Monitoring_Helpers
