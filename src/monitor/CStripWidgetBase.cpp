#include "monitor/CStripWidgetBase.h"

#include "monitor/MenuGrid.h"
#include "monitor/MonitorStyle.h"

#include "engine/CRotaryConfig.h"
#include "widgets/CColorPopUpWidget.h"
#include "widgets/CFaderWidget.h"
#include "widgets/CGainWidget.h"
#include "widgets/CGroupPopUpWidget.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CMusic_MeterWidget.h"
#include "widgets/CPanWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CStripButtonMenuWidget.h"
#include "widgets/CVirtualKeyboardWidget.h"

#include <QDebug>
#include <QPainter>
#include <QPushButton>

namespace Navigator::Music_MonitorWidget_private {

using UI_Components::CColorPopUpWidget;
using UI_Components::CFaderWidget;
using UI_Components::CGainWidget;
using UI_Components::CGroupPopUpWidget;
using UI_Components::CMenuPopUpWidget;
using UI_Components::CMusic_MeterWidget;
using UI_Components::CPushButton_int;
using UI_Components::CStripButtonMenuWidget;
using UI_Components::MenuEntry;

namespace {

constexpr const char* kStripsPath = "$._oem_ui_process_engine.music.mixer.strips[?(@.id==";
constexpr const char* kInputsPath = "$._oem_ui_process_engine.music.mixer.inputs[?(@.id==";
constexpr const char* kFilterEnd = ")][0]";

// Where the choosers centre on the pop-up parent: the middle of the strips
// area, left of the master strip.
constexpr int kChooserCentreX = 352;
constexpr int kChooserCentreY = 218;

QPushButton* MakeButton(QWidget* parent, const QString& qsText, const QString& qsStyle, const QRect& geometry,
                        bool bCheckable)
{
    auto* pButton = new QPushButton(qsText, parent);
    pButton->setStyleSheet(qsStyle);
    pButton->setGeometry(geometry);
    pButton->setCheckable(bCheckable);
    pButton->setFocusPolicy(Qt::NoFocus);
    pButton->hide();
    return pButton;
}

} // namespace

CStripWidgetBase::CStripWidgetBase(int id, int meterCount, QWidget* parent, QWidget* popUpParent)
    : QWidget(parent)
    , m_pPopUpParent(popUpParent)
    , m_iId(id)
    , m_iMeterCount(meterCount)
{
}

CStripWidgetBase::~CStripWidgetBase() = default;

std::string CStripWidgetBase::StripPath(int iStripId)
{
    return kStripsPath + std::to_string(iStripId) + kFilterEnd;
}

std::string CStripWidgetBase::SendPath(int iStripId, int iBusId)
{
    return StripPath(iStripId) + ".sends[?(@.id==" + std::to_string(iBusId) + kFilterEnd;
}

std::string CStripWidgetBase::InputPath(int iInputId)
{
    return kInputsPath + std::to_string(iInputId) + kFilterEnd;
}

QString CStripWidgetBase::GainText(int iGain)
{
    return QString::number(static_cast<float>(iGain) / 10.0f, 'g', 6);
}

float CStripWidgetBase::GainPosition(int iGain)
{
    return static_cast<float>(iGain - kGainMin) / static_cast<float>(kGainMax - kGainMin);
}

void CStripWidgetBase::SetDisplayMode(int) {}

void CStripWidgetBase::UpdateMeters(const JsonValue&) {}

void CStripWidgetBase::CreateControls()
{
    const auto& defs = MonitorDefs();
    const int n = m_iMeterCount;
    if (n > 0) {
        for (int i = 0; i < n; ++i) {
            auto* pMeter = new CMusic_MeterWidget(i, false, i == n - 1, 0, this);
            pMeter->setGeometry(81 - n + i * (8 / n + 1), 44, 8 / n, 404);
            pMeter->show();
            m_Meters.append(pMeter);
        }
    }

    const QRect upper(0, 128, 79, 80);
    const QRect middle(0, 208, 79, 80);
    const QRect lower(0, 288, 79, 80);
    const QRect large(0, 308, 79, 70);
    const QString qsBlack = QStringLiteral("#000000");

    m_pM2C = new CPushButton_int(0, this, defs.GetLongPressDelay());
    m_pM2C->setText(QStringLiteral("M>C"));
    m_pM2C->setStyleSheet(defs.GetStripMonitorToCueStyleSheet(22));
    m_pM2C->setGeometry(upper);
    m_pM2C->setCheckable(true);
    m_pM2C->setFocusPolicy(Qt::NoFocus);
    m_pM2C->hide();
    connect(m_pM2C, qOverload<int, bool>(&CPushButton_int::signalClicked), this, &CStripWidgetBase::slotM2C);
    connect(m_pM2C, &CPushButton_int::signalKeyLongPressed, this, &CStripWidgetBase::slotM2C_LongPressed);

    m_pDawToAll = MakeButton(this, QStringLiteral("D>A"), defs.GetStripMonitorToCueStyleSheet(22), upper, true);
    connect(m_pDawToAll, &QPushButton::clicked, this, &CStripWidgetBase::slotDAWToAll);
    m_pSet = MakeButton(this, QStringLiteral("SET"), defs.GetStripSetButtonStyleSheet(qsBlack, 22), upper, false);
    connect(m_pSet, &QPushButton::clicked, this, &CStripWidgetBase::slotSetEffect);
    m_pTalk = MakeButton(this, QStringLiteral("TALK"), defs.GetStripTalkStyleSheet(22), middle, true);
    m_pPreset =
        MakeButton(this, QStringLiteral("PRESET"), defs.GetStripPresetStyleSheet(qsBlack, 16), middle, false);
    connect(m_pPreset, &QPushButton::clicked, this, &CStripWidgetBase::slotPresetEffect);
    m_pIsol = MakeButton(this, QStringLiteral("ISOL"), defs.GetStripIsolateStyleSheet(22), middle, true);
    connect(m_pIsol, &QPushButton::clicked, this, &CStripWidgetBase::slotIsol);
    m_pC2M = MakeButton(this, QStringLiteral("C>M"), defs.GetStripCueToMonitorStyleSheet(22), lower, true);
    connect(m_pC2M, &QPushButton::clicked, this, &CStripWidgetBase::slotC2M);
    m_pSolo = MakeButton(this, QStringLiteral("SOLO"), defs.GetStripSoloStyleSheet(20), lower, true);
    connect(m_pSolo, &QPushButton::clicked, this, &CStripWidgetBase::slotSolo);
    m_pSoloLarge =
        MakeButton(this, QStringLiteral("SOLO"), defs.GetStripSoloLargeStyleSheet(20, QString()), large, true);
    m_pSoloLarge->show();
    m_pSoloLarge->raise();
    connect(m_pSoloLarge, &QPushButton::clicked, this, &CStripWidgetBase::slotSolo);
    m_pMuteLarge =
        MakeButton(this, QStringLiteral("MUTE"), defs.GetStripMuteLargeStyleSheet(20, QString()), large, true);
    connect(m_pMuteLarge, &QPushButton::clicked, this, &CStripWidgetBase::slotUnmute);
    m_pMute = MakeButton(this, QStringLiteral("MUTE"), defs.GetStripMuteStyleSheet(20, QString()), lower, true);
    connect(m_pMute, &QPushButton::clicked, this, &CStripWidgetBase::slotUnmute);

    m_pMenuButton = new CStripButtonMenuWidget(QRect(0, 378, 79, 70), 18, this);
    m_pMenuButton->show();
    connect(m_pMenuButton, &CStripButtonMenuWidget::signalMenuButtonChecked, this, &CStripWidgetBase::slotMenu);

    m_pGainDisc = new CGainWidget(m_iId, -1, kGainMin, kGainMax, 5, QStringLiteral("%-2.1f"), this, true, false);
    m_pGainDisc->setGeometry(5, 58, 70, 71);
    m_pGainDisc->SetBackgroundColor(QColor(Qt::black));
    m_pGainDisc->SetRingColor(QColor(QStringLiteral("#A9A9A9")));
    m_pGainDisc->hide();
    connect(m_pGainDisc, &CGainWidget::signalClicked, this, &CStripWidgetBase::slotGainRotaryControlled);

    m_pFader = new CFaderWidget(m_iId, kGainMin, kGainMax, 1, "%-2.1f", this, m_pPopUpParent);
    m_pFader->setGeometry(0, 40, 79, 298);
    m_pFader->lower();
    m_pFader->show();
    connect(m_pFader, &CFaderWidget::signalMute, this, &CStripWidgetBase::slotMute);
    connect(m_pFader, &CFaderWidget::signalGainChanged, this, &CStripWidgetBase::slotGainChanged);
    connect(m_pFader, &CFaderWidget::signalGainPopUpOpened, this, &CStripWidgetBase::slotGainRotaryControlled);
    connect(m_pFader, &CFaderWidget::signalResetPeak, this, &CStripWidgetBase::slotResetPeak);

    SetTalkLatch(m_bTalkLatch);
}

void CStripWidgetBase::SetTalkLatch(bool bLatch)
{
    m_bTalkLatch = bLatch;
    if (!m_pTalk)
        return;
    disconnect(m_pTalk, nullptr, this, nullptr);
    if (bLatch) {
        connect(m_pTalk, &QPushButton::pressed, this, &CStripWidgetBase::slotTalkLatch_Pressed);
        connect(m_pTalk, &QPushButton::released, this, &CStripWidgetBase::slotTalkLatch_Released);
    } else {
        connect(m_pTalk, &QPushButton::clicked, this, &CStripWidgetBase::slotTalk);
    }
}

void CStripWidgetBase::ConfigureMeter(const JsonValue& vumeter)
{
    CMusic_MeterWidget::ApplyVuMeterSettings(m_Meters, vumeter);
}

void CStripWidgetBase::SetFinePrecision(bool bFine)
{
    m_bFinePrecision = bFine;
    if (m_pFader)
        m_pFader->SetFine(bFine);
    if (m_pPan)
        m_pPan->SetFinePrecision(bFine);
}

QPushButton* CStripWidgetBase::GetButton(EButton button) const
{
    switch (button) {
    case EButton::M2C:
        return m_pM2C;
    case EButton::DawToAll:
        return m_pDawToAll;
    case EButton::Set:
        return m_pSet;
    case EButton::Talk:
        return m_pTalk;
    case EButton::Preset:
        return m_pPreset;
    case EButton::Isol:
        return m_pIsol;
    case EButton::C2M:
        return m_pC2M;
    case EButton::Solo:
        return m_pSolo;
    case EButton::SoloLarge:
        return m_pSoloLarge;
    case EButton::MuteLarge:
        return m_pMuteLarge;
    case EButton::Mute:
        return m_pMute;
    }
    return nullptr;
}

QVector<MenuEntry> CStripWidgetBase::MenuEntries() const
{
    return {};
}

void CStripWidgetBase::slotPanRotaryControlled(bool) {}
void CStripWidgetBase::slotSetPan(int) {}
void CStripWidgetBase::slotM2C_LongPressed(int) {}
void CStripWidgetBase::slotTalk(bool) {}
void CStripWidgetBase::slotTalkLatch_Pressed() {}
void CStripWidgetBase::slotTalkLatch_Released() {}
void CStripWidgetBase::slotDAWToAll(bool) {}
void CStripWidgetBase::slotIsol(bool) {}
void CStripWidgetBase::slotC2M(bool) {}
void CStripWidgetBase::slotSolo(bool) {}
void CStripWidgetBase::slotUnmute() {}
void CStripWidgetBase::slotMenuEntryClicked(int) {}
void CStripWidgetBase::slotGainRotaryControlled(int, bool, bool) {}
void CStripWidgetBase::slotGainChanged(int, int) {}
void CStripWidgetBase::slotMute(int, bool) {}
void CStripWidgetBase::slotResetPeak() {}
void CStripWidgetBase::slotOpenGroupPopUp(QVector<QString>, QVector<QString>) {}
void CStripWidgetBase::slotOpenColorPopUp(QVector<QString>) {}
void CStripWidgetBase::slotM2C(int, bool) {}

void CStripWidgetBase::slotSetEffect()
{
    qDebug() << "CStripWidgetBase::slotSetEffect()";
}

void CStripWidgetBase::slotPresetEffect()
{
    qDebug() << "CStripWidgetBase::slotPresetEffect()";
}

void CStripWidgetBase::slotMenu(bool bChecked)
{
    if (!m_pMenuButton)
        return;
    QPushButton* pTarget = m_pMenuButton->GetClickTarget();
    if (m_bReOpenArmed) {
        ReOpenRequested();
        pTarget->setChecked(false);
        m_pMenuButton->update();
        return;
    }
    if (!bChecked)
        return;
    const QVector<MenuEntry> entries = MenuEntries();
    if (entries.isEmpty() && !OpensEmptyMenu()) {
        pTarget->setChecked(false);
        m_pMenuButton->update();
        return;
    }
    const QRect anchor = MenuButtonAnchor();
    m_pMenuPopUp = new CMenuPopUpWidget(entries, QRect(anchor.x() + 5, anchor.y(), 70, 70), anchor, m_pPopUpParent);
    connect(m_pMenuPopUp, &CMenuPopUpWidget::signalEntrySelected, this, &CStripWidgetBase::slotMenuEntryClicked);
    m_OpenedPopUps.Add(m_pMenuPopUp, [this] { slotMenuPopUpClosed(); });
}

void CStripWidgetBase::slotMenuPopUpClosed()
{
    if (!m_pMenuButton)
        return;
    m_pMenuButton->GetClickTarget()->setChecked(false);
    m_pMenuButton->update();
}

void CStripWidgetBase::slotGroupPopUpClosed(bool bReOpenPopUp)
{
    if (bReOpenPopUp)
        emit signalEnableReOpenPopUp(true, false);
    else
        emit signalDisableReOpenPopUp();
}

void CStripWidgetBase::slotColorPopUpClosed(bool bReOpenPopUp)
{
    if (bReOpenPopUp)
        emit signalEnableReOpenPopUp(false, true);
    else
        emit signalDisableReOpenPopUp();
}

void CStripWidgetBase::ReOpenRequested() {}

QRect CStripWidgetBase::MenuButtonAnchor() const
{
    if (!m_pMenuButton)
        return QRect(0, 0, 79, 70);
    int x = m_pMenuButton->mapToGlobal(QPoint(0, 0)).x();
    if (m_pPopUpParent)
        x -= m_pPopUpParent->mapToGlobal(QPoint(0, 0)).x();
    return QRect(x, m_pMenuButton->y(), 79, 70);
}

void CStripWidgetBase::OpenGroupChooser(const QString& qsTitle, int iSelected, const QVector<QString>& names,
                                        const QVector<QString>& colors)
{
    auto* pPopUp = new CGroupPopUpWidget(qsTitle, iSelected, names, colors, MenuButtonAnchor(), m_pPopUpParent, 1);
    m_pGroupPopUp = pPopUp;
    m_OpenedPopUps.Add(pPopUp);
    pPopUp->move(kChooserCentreX - pPopUp->width() / 2, kChooserCentreY - pPopUp->height() / 2);
    connect(pPopUp, &CGroupPopUpWidget::signalEntrySelected, this,
            [this](int iGroupId, bool bChecked) { OnGroupChosen(iGroupId, bChecked); });
    connect(pPopUp, &CGroupPopUpWidget::signalGroupPopUpClosed, this, &CStripWidgetBase::slotGroupPopUpClosed);
}

void CStripWidgetBase::OpenColorChooser(const QString& qsTitle, const QString& qsSelected,
                                        const QVector<QString>& colors)
{
    auto* pPopUp = new CColorPopUpWidget(qsTitle, qsSelected, colors, MenuButtonAnchor(), m_pPopUpParent, 1);
    m_pColorPopUp = pPopUp;
    m_OpenedPopUps.Add(pPopUp);
    pPopUp->move(kChooserCentreX - pPopUp->width() / 2, kChooserCentreY - pPopUp->height() / 2);
    connect(pPopUp, &CColorPopUpWidget::signalEntrySelected, this,
            [this](const QString& qsColor, bool bChecked) { OnColorChosen(qsColor, bChecked); });
    connect(pPopUp, &CColorPopUpWidget::signalColorPopUpClosed, this, &CStripWidgetBase::slotColorPopUpClosed);
}

void CStripWidgetBase::OnGroupChosen(int, bool) {}

void CStripWidgetBase::OnColorChosen(const QString&, bool) {}

void CStripWidgetBase::WriteBool(const std::string& strPath, const std::string& strName, bool bValue)
{
    emit signalSetValue_AbsolutePath(strPath, strName, bValue);
}

void CStripWidgetBase::WriteInt(const std::string& strPath, const std::string& strName, int iValue)
{
    emit signalSetValue_AbsolutePath(strPath, strName, iValue);
}

void CStripWidgetBase::WriteText(const std::string& strPath, const std::string& strName, const QString& qsText)
{
    emit signalSetValue_AbsolutePath(strPath, strName, qsText.toStdString());
}

void CStripWidgetBase::WriteSendBool(int iStripId, const char* pszName, bool bValue)
{
    if (iStripId != -1)
        WriteBool(SendPath(iStripId, m_iSendId), pszName, bValue);
}

void CStripWidgetBase::WriteSendInt(int iStripId, const char* pszName, int iValue)
{
    if (iStripId != -1)
        WriteInt(SendPath(iStripId, m_iSendId), pszName, iValue);
}

void CStripWidgetBase::ShowCueReturnFace(int iDiscGain)
{
    m_bFaderLayout = false;
    Show(m_pFader, false);
    Show(m_pSoloLarge, false);
    Show(m_pSolo, false);
    Show(m_pM2C, true);
    Show(m_pTalk, true);
    Show(m_pC2M, true);
    SetGainDisc(iDiscGain, true);
}

void CStripWidgetBase::HideButtonFace()
{
    for (QWidget* pChild : {static_cast<QWidget*>(m_pMute), static_cast<QWidget*>(m_pSolo),
                            static_cast<QWidget*>(m_pGainDisc), static_cast<QWidget*>(m_pM2C),
                            static_cast<QWidget*>(m_pTalk), static_cast<QWidget*>(m_pSet),
                            static_cast<QWidget*>(m_pPreset), static_cast<QWidget*>(m_pIsol),
                            static_cast<QWidget*>(m_pDawToAll)})
        Show(pChild, false);
}

void CStripWidgetBase::ApplyHeaderLayout(int mode, bool bAllMuted, int iDiscGain)
{
    if (mode == 0) {
        m_bFaderLayout = true;
        Show(m_pFader, true);
        Show(m_pMuteLarge, bAllMuted);
        Show(m_pSoloLarge, !bAllMuted);
        HideButtonFace();
    } else if (mode == 1) {
        m_bFaderLayout = false;
        Show(m_pFader, false);
        Show(m_pMuteLarge, false);
        Show(m_pSoloLarge, false);
        Show(m_pMute, bAllMuted);
        Show(m_pSolo, !bAllMuted);
        SetGainDisc(iDiscGain, true);
        Show(m_pM2C, true);
        Show(m_pTalk, true);
    }
}

void CStripWidgetBase::ShowReturnButtons(int iStripType)
{
    if (iStripType != kStripFxReturn && iStripType != kStripDawPlayback)
        return;
    Show(m_pM2C, false);
    Show(m_pTalk, false);
    Show(iStripType == kStripFxReturn ? m_pSet : m_pDawToAll, true);
    Show(iStripType == kStripFxReturn ? m_pPreset : m_pIsol, true);
}

void CStripWidgetBase::ShowMuteState(bool bMuted, bool bLargeMute, bool bLargeSolo, bool bSolo)
{
    if (bMuted) {
        if (m_iDisplayMode == 0 && bLargeMute) {
            Show(m_pSoloLarge, false);
            Show(m_pMuteLarge, true);
        } else if (m_iDisplayMode == 1) {
            Show(m_pSolo, false);
            Show(m_pMute, true);
        }
        Check(m_pMute, true);
        Check(m_pMuteLarge, true);
        return;
    }
    Show(m_pMute, false);
    Show(m_pMuteLarge, false);
    if (m_iDisplayMode == 0 && bLargeSolo)
        Show(m_pSoloLarge, true);
    else if (m_iDisplayMode == 1 && bSolo)
        Show(m_pSolo, true);
}

bool CStripWidgetBase::EditName(QString& qsName)
{
    // The edit runs while the menu that asked for it is still closing.
    if (m_pMenuPopUp)
        m_pMenuPopUp->hide();
    return UI_Components::CVirtualKeyboardWidget::EditText(qsName, m_pPopUpParent, QRect(0, 0, 800, 448), -1);
}

void CStripWidgetBase::SharedMenuAction(int iValue, bool bIsStrip)
{
    switch (iValue) {
    case kMenuGroup:
        emit signalOpenGroupPopUp(m_iId, bIsStrip, !bIsStrip);
        break;
    case kMenuColor:
        emit signalOpenColorPopUp(m_iId, bIsStrip, !bIsStrip);
        break;
    case kMenuEditReverb:
        emit signalEditReverb(m_iSendId);
        break;
    case kMenuEditDynamics:
        emit signalEditDynamics();
        break;
    case kMenuGoToReverbBus:
        emit signalSetSendId(kReverbBusId);
        break;
    case kMenuGoToDynamicsBus:
        emit signalSetSendId(kDynamicsBusId);
        break;
    default:
        break;
    }
}

void CStripWidgetBase::SetGainDisc(int iGain, bool bShow)
{
    if (!m_pGainDisc)
        return;
    m_pGainDisc->SetText(GainText(iGain), 1.0f);
    m_pGainDisc->SetPosition(GainPosition(iGain));
    if (bShow)
        m_pGainDisc->show();
}

void CStripWidgetBase::ConfigureGainRotary(const std::string& strPath, const std::string& strMember, bool bChecked,
                                           bool bFine)
{
    using Navigator::CControlValueInfo;
    using Navigator::CRotaryConfig;
    SharedJsonDocument ptrConfig;
    if (bChecked) {
        const bool bFaderShown = m_pFader && !m_pFader->isHidden();
        const bool bDiscShown = m_pGainDisc && !m_pGainDisc->isHidden();
        // Both shown or both hidden never comes out of the layouts; the
        // fader's step is the safer (finer) one then.
        int iStep = bDiscShown && !bFaderShown ? 10 : 5;
        if (bFine)
            iStep = 1;
        ptrConfig = CRotaryConfig::MakeConfig(
            kRotaryAlternateSticky, 0,
            {CControlValueInfo(strPath, strMember, kGainMin, kGainMax, iStep, 0, 0, false, 1.0)},
            CRotaryConfig::kOverlayOff, "Gain", 10, "%i%%");
    } else {
        ptrConfig = CRotaryConfig::MakeModeConfig(kRotaryRelease);
    }
    if (ptrConfig)
        emit signalConfigure_RotaryButton(ptrConfig);
}

void CStripWidgetBase::SetFaderOverload(bool bOverload, bool bOverloadHold)
{
    const bool bChanged = bOverload != m_bFaderOverload || bOverloadHold != m_bFaderOverloadHold;
    m_bFaderOverload = bOverload;
    m_bFaderOverloadHold = bOverloadHold;
    if (!m_pFader || !bChanged)
        return;
    m_pFader->SetClip(bOverload);
    m_pFader->SetClipHeld(bOverloadHold);
    m_pFader->update();
}

void CStripWidgetBase::PaintHeaderOutline(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(QStringLiteral("#3B3B3B")), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRect(5, 3, 81, 36), 4, 4);
}

float CStripWidgetBase::FirstMeterLevel(const CStripWidgetBase* pStrip)
{
    if (!pStrip || pStrip->m_Meters.isEmpty() || !pStrip->m_Meters.first())
        return UI_Components::kMeterFloorDb;
    return pStrip->m_Meters.first()->GetLevel();
}

float CStripWidgetBase::FirstMeterHold(const CStripWidgetBase* pStrip)
{
    if (!pStrip || pStrip->m_Meters.isEmpty() || !pStrip->m_Meters.first())
        return UI_Components::kMeterFloorDb;
    return pStrip->m_Meters.first()->GetHoldLevel();
}

void CStripWidgetBase::Show(QWidget* pChild, bool bShown)
{
    if (pChild)
        pChild->setVisible(bShown);
}

void CStripWidgetBase::Check(QPushButton* pButton, bool bChecked)
{
    if (pButton && pButton->isChecked() != bChecked)
        pButton->setChecked(bChecked);
}

void CStripWidgetBase::paintEvent(QPaintEvent*)
{
    if (m_bFaderLayout)
        CFaderWidget::PaintScale(QRect(63, 58, 16, 280), this);
}

} // namespace Navigator::Music_MonitorWidget_private
