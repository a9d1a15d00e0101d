// The monitor screen's two menus: the bus menu behind the MIX button, which
// chooses the shown bus and acts on it, and the main menu behind MENU,
// which toggles display settings and leads to the other screens; with the
// routing page, the bus colour, the bus reset and the bus name they open.

#include "monitor/CMusic_MonitorWidget.h"

#include "screens/FxScreenJumpArgs.h"

#include "monitor/CStripWidgetBase.h"
#include "monitor/CStripsWidget.h"

#include "json/JsonMembers.h"
#include "json/TraceLog.h"
#include "widgets/CColorPopUpWidget.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CMixButtonWidget.h"
#include "widgets/CMusic_MeterWidget.h"
#include "widgets/COutputRoutingWidget.h"
#include "widgets/CSnapshotsWidget.h"
#include "widgets/CValidationChoicePopUpWidget.h"
#include "widgets/CVirtualKeyboardWidget.h"
#include "widgets/MenuEntry.h"

#include <QPushButton>

namespace Navigator {

using UI_Components::CMenuPopUpWidget;
using UI_Components::MenuEntry;

namespace {


// Bus menu ids beyond the twelve busses.
constexpr int kBusReset = 15;
constexpr int kBusRouting = 16;
constexpr int kBusEq = 21;
constexpr int kBusDynamics = 22;
constexpr int kBusColor = 33;
constexpr int kBusName = 38;

// Main menu ids; a toggle's id is the action its tap performs.
constexpr int kFineOn = 2;
constexpr int kFineOff = 3;
constexpr int kResetPeaks = 4;
constexpr int kShowDaws = 5;
constexpr int kHideDaws = 6;
constexpr int kShowCues = 7;
constexpr int kHideCues = 8;
constexpr int kShowTalks = 9;
constexpr int kHideTalks = 10;
constexpr int kStripsSetup = 11;
constexpr int kPeering = 12;
constexpr int kSnapshots = 13;
constexpr int kSettings = 14;

const std::string kMenusSettingsPath = std::string(CMusic_MonitorWidget::kMixerPath) + ".settings";
const std::string kResetAllHolds = std::string(CMusic_MonitorWidget::kMeterModulePath) + ".actions.meter_reset_all_holds";

std::string ReturnStripPath(int iStripId)
{
    return std::string(CMusic_MonitorWidget::kMixerPath) + ".strips[?(@.id==" + std::to_string(iStripId) + ")][0]";
}

} // namespace

QVector<MenuEntry> CMusic_MonitorWidget::BusMenuEntries() const
{
    QVector<MenuEntry> entries;
    const auto bus = [&](int id, int column, int row) {
        entries.append(MenuEntry(BusNameAt(id), id, QPoint(column, row), m_iSendId == id, true));
    };
    bus(0, 0, 0);
    for (int id = 7; id <= 11; ++id)
        bus(id, 0, id - 6);
    for (int id = 1; id <= 6; ++id)
        bus(id, 1, id - 1);
    const auto action = [&](const char* pszText, int id, int row, bool bNormal) {
        entries.append(MenuEntry(QString::fromLatin1(pszText), id, QPoint(2, row), false, bNormal));
    };
    action("BUS ROUTING", kBusRouting, 0, true);
    if (m_iBusKind != Music_MonitorWidget_private::kBusEffect) {
        action("BUS EQ", kBusEq, 1, true);
        action("BUS DYNAMICS", kBusDynamics, 2, false);
    }
    if (m_iBusKind == Music_MonitorWidget_private::kBusCue || m_iBusKind == Music_MonitorWidget_private::kBusInsert)
        action("NAME", kBusName, 3, true);
    if (m_iBusKind != Music_MonitorWidget_private::kBusEffect)
        action("COLOR", kBusColor, 4, true);
    action("RESET", kBusReset, 5, true);
    return entries;
}

QVector<MenuEntry> CMusic_MonitorWidget::MainMenuEntries() const
{
    QVector<MenuEntry> entries;
    int row = 0;
    const auto toggle = [&](const char* pszText, bool bOn, int onId, int offId) {
        entries.append(MenuEntry(QString::fromLatin1(pszText), bOn ? offId : onId, QPoint(0, row++), bOn, true));
    };
    entries.append(MenuEntry(QStringLiteral("RESET PEAKS"), kResetPeaks, QPoint(0, row++), false, true));
    toggle("FINE PRECISION", m_bFinePrecision, kFineOn, kFineOff);
    if (m_iBusKind != Music_MonitorWidget_private::kBusEffect && m_iBusKind != Music_MonitorWidget_private::kBusInsert)
        toggle("SHOW ALL DAW", m_bMutedDawsShown, kShowDaws, kHideDaws);
    if (m_iBusKind == Music_MonitorWidget_private::kBusMonitor) {
        toggle("SHOW ALL CUES", m_bCuesShown, kShowCues, kHideCues);
        toggle("SHOW ALL TALKS", m_bTalksShown, kShowTalks, kHideTalks);
    }
    const struct {
        const char* pszText;
        int id;
    } links[] = {{"BUS ROUTING", kBusRouting},
                 {"STRIPS SETUP", kStripsSetup},
                 {"SNAPSHOTS", kSnapshots},
                 {"PEERING", kPeering},
                 {"SETTINGS", kSettings}};
    int linkRow = 0;
    for (const auto& link : links)
        entries.append(MenuEntry(QString::fromLatin1(link.pszText), link.id, QPoint(1, linkRow++), false, true));
    return entries;
}

void CMusic_MonitorWidget::slotMix(bool bChecked)
{
    if (!bChecked || !m_pMixButton)
        return;
    auto* pMenu = new CMenuPopUpWidget(BusMenuEntries(), QRect(710, 58, 80, 70), QRect(704, 58, 80, 70), this);
    pMenu->ShiftColumn(2, 14);
    m_pBusMenu = pMenu;
    connect(pMenu, &CMenuPopUpWidget::signalEntrySelected, this, &CMusic_MonitorWidget::slotMixEntryClicked);
    GetOpenedPopUps().Add(pMenu, [this] { slotMixPopUpClosed(); });
}

void CMusic_MonitorWidget::slotMixEntryClicked(int iValue)
{
    if (iValue >= 0 && iValue <= 11) {
        slotSetSendId(iValue);
        return;
    }
    switch (iValue) {
    case kBusReset: {
        auto* pAsk = new UI_Components::CValidationChoicePopUpWidget(
            QStringLiteral("Reset ") + BusNameAt(m_iSendId) + QStringLiteral(" bus ?"), this, 23);
        pAsk->move((width() - 88) / 2 - pAsk->width() / 2, height() / 2 - pAsk->height() / 2);
        GetOpenedPopUps().Add(pAsk);
        connect(pAsk, &UI_Components::CValidationChoicePopUpWidget::signalYes, this,
                &CMusic_MonitorWidget::slotResetBus);
        break;
    }
    case kBusRouting:
        OpenRoutingPage(false);
        break;
    case kBusEq:
        ClosePopUps();
        emit signalJump(FxScreenJumpArgs::BusEq(m_iSendId));
        break;
    case kBusDynamics:
        ClosePopUps();
        emit signalJump(FxScreenJumpArgs::BusDynamics(m_iSendId));
        break;
    case kBusColor:
        OpenBusColorPopUp();
        break;
    case kBusName:
        EditBusName();
        break;
    default:
        break;
    }
}

void CMusic_MonitorWidget::slotMixPopUpClosed()
{
    if (!m_pMixButton || !m_pMixButton->GetClickTarget())
        return;
    m_pMixButton->GetClickTarget()->setChecked(false);
    m_pMixButton->update();
}

void CMusic_MonitorWidget::slotMenu()
{
    if (!m_pMenu)
        return;
    auto* pMenu = new CMenuPopUpWidget(MainMenuEntries(), QRect(m_pMenu->x() - 5, m_pMenu->y() + 10, 80, 80),
                                       QRect(704, 368, 80, 80), this);
    pMenu->ShiftColumn(1, 10);
    m_pMainMenu = pMenu;
    connect(pMenu, &CMenuPopUpWidget::signalEntrySelected, this, &CMusic_MonitorWidget::slotMenuEntryClicked);
    GetOpenedPopUps().Add(pMenu, [this] { slotMenuPopUpClosed(); });
}

void CMusic_MonitorWidget::slotMenuEntryClicked(int iValue)
{
    const std::string bus = BusPath(m_iSendId);
    switch (iValue) {
    case kFineOn:
    case kFineOff:
        SetValue_AbsolutePath(kMenusSettingsPath, "fine_precision", iValue == kFineOn, true);
        break;
    case kResetPeaks:
        ResetPeaks();
        break;
    case kShowDaws:
    case kHideDaws:
        SetValue_AbsolutePath(bus, "muted_daws_shown", iValue == kShowDaws, true);
        break;
    case kShowCues:
    case kHideCues:
        SetValue_AbsolutePath(bus, "cues_shown", iValue == kShowCues, true);
        break;
    case kShowTalks:
    case kHideTalks:
        SetValue_AbsolutePath(bus, "talks_shown", iValue == kShowTalks, true);
        break;
    case kStripsSetup:
        ClosePopUps();
        emit signalJump(CWidgetInfo(QStringLiteral("CMusic_MoveStripsWidget"), QStringLiteral("STRIPS SETUP")));
        break;
    case kPeering:
        ClosePopUps();
        emit signalJump(CWidgetInfo(QStringLiteral("CQuarna_PeeringWidget"), QStringLiteral("PEERING")));
        break;
    case kSettings:
        ClosePopUps();
        emit signalGotoSettingsNavigator(CWidgetInfo(QStringLiteral("_SettingsRoot"), QStringLiteral("Settings")));
        break;
    case kBusRouting:
        OpenRoutingPage(true);
        break;
    case kSnapshots:
        OpenPresetsPage();
        break;
    default:
        break;
    }
}

void CMusic_MonitorWidget::slotMenuPopUpClosed()
{
    if (m_pMenu)
        m_pMenu->setChecked(false);
}

void CMusic_MonitorWidget::slotSetBusColor(QString qsColor, bool bChecked)
{
    SetValue_AbsolutePath(BusPath(m_iSendId), "color", (bChecked ? qsColor : QStringLiteral("#000000")).toStdString(),
                          true);
}

void CMusic_MonitorWidget::slotResetBus()
{
    SetValue_AbsolutePath(BusPath(m_iSendId), "reset", true, true);
    ResetPeaks();
}

void CMusic_MonitorWidget::ResetPeaks()
{
    SetValue_AbsolutePath(kResetAllHolds, JsonValue(rapidjson::kArrayType), true);
    if (m_pStrips)
        m_pStrips->RepaintAll();
    UI_Components::CMusic_MeterWidget::ResetPeaks(m_masterMeters);
}

void CMusic_MonitorWidget::OpenRoutingPage(bool bFromMainMenu)
{
    if (m_pMixButton && m_pMixButton->GetClickTarget()) {
        m_pMixButton->GetClickTarget()->setEnabled(false);
        m_pMixButton->update();
    }
    if (m_pPresetsPage && m_pPresetsPage->isVisible())
        m_pPresetsPage->close();
    if (m_pSubsetsPage && m_pSubsetsPage->isVisible())
        m_pSubsetsPage->close();
    if (bFromMainMenu && m_pRoutingPage && m_pRoutingPage->isVisible())
        return;
    const SharedJsonDocument ptrjsConfig = NewJsonDocument();
    if (!ptrjsConfig || !GetConfig(ptrjsConfig, true)) {
        TRACE(3, "GetConfig failed\n");
        return;
    }
    auto* pPage = new UI_Components::COutputRoutingWidget(*ptrjsConfig, m_iSendId, this);
    m_pRoutingPage = pPage;
    connect(pPage, &UI_Components::COutputRoutingWidget::signalUpdateOutputRouting, this,
            &CMusic_MonitorWidget::slotUpdateOutputRouting);
    using SlotJson = void (CMusic_MonitorWidget::*)(const std::string&, const JsonValue&);
    connect(pPage, &UI_Components::COutputRoutingWidget::signalSetValue_AbsolutePath, this,
            static_cast<SlotJson>(&CMusic_MonitorWidget::slotSetValue_AbsolutePath));
    pPage->show();
    emit signalSetBarTitle(QStringLiteral("BUS ROUTING"));
}

void CMusic_MonitorWidget::OpenBusColorPopUp()
{
    if (!m_pMixButton)
        return;
    auto* pPopUp = new UI_Components::CColorPopUpWidget(BusNameAt(m_iSendId), m_qsBusColor, m_groupColors,
                                                        QRect(m_pMixButton->x(), m_pMixButton->y(), 80, 70), this, 0);
    m_pColorPopUp = pPopUp;
    pPopUp->move(352 - pPopUp->width() / 2, 218 - pPopUp->height() / 2);
    GetOpenedPopUps().Add(pPopUp);
    connect(pPopUp, &UI_Components::CColorPopUpWidget::signalEntrySelected, this,
            &CMusic_MonitorWidget::slotSetBusColor);
}

void CMusic_MonitorWidget::EditBusName()
{
    QString qsName = m_pMixButton ? m_pMixButton->GetText() : QString();
    if (!UI_Components::CVirtualKeyboardWidget::EditText(qsName, this, QRect(0, 0, 800, 448), -1))
        return;
    const std::string name = qsName.toStdString();
    // The bus's two return strips carry its name with the side.
    SetValue_AbsolutePath(BusPath(m_iSendId), "name", name, true);
    SetValue_AbsolutePath(ReturnStripPath(2 * m_iSendId), "name", name + "-L", true);
    SetValue_AbsolutePath(ReturnStripPath(2 * m_iSendId + 1), "name", name + "-R", true);
}

} // namespace Navigator
