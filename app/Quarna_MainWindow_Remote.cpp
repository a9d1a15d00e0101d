// The main window in remote mode: a device on the network, found by its
// DNS-SD name, runs this program itself; this window shows a splash until
// the device is connected and runs this mission, wears the device's key
// faces, mirrors the device's trigger states onto its keys and hands the
// computer's wheel and key releases to the device as remote hardware events.

#include "Quarna_MainWindow.h"

#include "CRemoteMissionState.h"

#include "actuators/CQuarna_Trigger.h"
#include "actuators/CQuarna_Trigger_Key.h"
#include "devicelink/remote/qt_oem_qven_device_ipc_remote.h"
#include "shell/CLocalLoops.h"
#include "shell/CNavigatorWidgetBase.h"
#include "shell/CStatusBarWidget.h"
#include "shell/CQuarna_Defs.h"

#include "json/ChangeDocument.h"
#include "json/Json.h"
#include "json/TraceLog.h"

#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace {

constexpr const char* kRemoteHardwareEventPath = "$._oem_ui_process_engine.remote_hw_event";
constexpr const char* kTriggerEventPath = "$._oem_ui_process_engine.remote_hw_event.trigger_event";
constexpr const char* kTriggerStatesPath = "$._oem_ui_process_engine.remote_hw_event.triggers";

const QRect kSplashRect(20, 20, 800, 480);
const QRect kSplashTextRect(20, 300, 800, 40);
const CTriggerColor kRemoteBlinkOff(80, 80, 80);

// Trigger kinds.
constexpr int kPhysicalKey = 0;
constexpr int kVirtualKey = 1;

// A colour in Qt's notation ("red", "#ff0000", ...); invalid when the text
// names none.
CTriggerColor TriggerColorOf(const JsonValue& value)
{
    const QColor color(QString::fromStdString(JsonReadStdString(value)));
    if (!color.isValid())
        return CTriggerColor();
    return CTriggerColor(color.red(), color.green(), color.blue(), color.alpha());
}

struct RemoteKeyFace {
    const char* pszText;
    const char* pszImage;
    int iTextY;
};

// K0 to K6 as the device shows them.
constexpr std::array<RemoteKeyFace, 7> kRemoteKeyFaces = {{
    {"", ":/Zikkur", 0},
    {"A", ":/Speaker", 10},
    {"B", ":/Speaker", 10},
    {"1", ":/Headphone", 16},
    {"2", ":/Headphone", 16},
    {"", ":/Talk_Transparent", 0},
    {"", ":/Mute_Transparent", 0},
}};

} // namespace

Quarna_MainWindow::RemoteDeviceIPC Quarna_MainWindow::CreateRemoteDeviceLink(const QString& qsDeviceName)
{
    return std::make_shared<oem_ui_process::qt_oem_qven_device_ipc_remote>(qsDeviceName.toStdString(), -1);
}

bool Quarna_MainWindow::StartRemoteLink(const QString& qsDeviceName)
{
    m_qsDeviceName = qsDeviceName;
    const RemoteDeviceIPC ptrLink = CreateRemoteDeviceLink(qsDeviceName);
    m_ptrQvenDeviceIPC = ptrLink;
    if (!ptrLink)
        return false;

    m_pMissionState = new CRemoteMissionState(m_ptrQvenDeviceIPC, GetMissionId(), this);
    // The splash tells which mission the device runs.
    connect(m_pMissionState, &CRemoteMissionState::signalChanged, this, [this] { update(); });

    connect(ptrLink.get(), &oem_ui_process::qt_oem_qven_device_ipc_remote::signalConnected, this,
            &Quarna_MainWindow::RemoteControl_slotRemoteDeviceConnected, Qt::QueuedConnection);
    connect(ptrLink.get(), &oem_ui_process::qt_oem_qven_device_ipc_remote::signalDisconnected, this,
            &Quarna_MainWindow::RemoteControl_slotRemoteDeviceDisconnected, Qt::QueuedConnection);
    connect(ptrLink.get(), &oem_ui_process::qt_oem_qven_device_ipc_interface::signalSet, this,
            &Quarna_MainWindow::RemoteControl_slotSet);
    return ptrLink->Start();
}

void Quarna_MainWindow::DisconnectRemoteLink()
{
    if (m_bRemoteControl && m_ptrQvenDeviceIPC)
        disconnect(m_ptrQvenDeviceIPC.get(), nullptr, this, nullptr);
}

bool Quarna_MainWindow::IsMissionRunning()
{
    if (!m_bRemoteControl)
        return true;
    if (!m_pMissionState)
        return false;
    m_pMissionState->RefreshIfStale();
    return m_pMissionState->IsRunning();
}

void Quarna_MainWindow::RemoteControl_slotRemoteDeviceConnected()
{
    // What the device runs may have changed while it was away.
    if (m_pMissionState)
        m_pMissionState->Refresh();
    if (!m_bInitialized) {
        slotInitialization();
        return;
    }
    // A device that comes back has restarted, or will tell its update's
    // state anew: an overlay left on "Rebooting" after its Reboot ignores
    // every later state and would stay up for ever.
    if (m_pFirmwareUpdateWidget)
        CreateFirmwareUpdateWidget();
    // As a short home press: the standard look again, when the device runs
    // this mission.
    if (m_pHomeTrigger)
        slotHomeKeyReleased(m_pHomeTrigger->GetId(), false);
}

void Quarna_MainWindow::RemoteControl_slotRemoteDeviceDisconnected()
{
    // This runs inside whatever box or keyboard loop a screen has open: it
    // must end as No or Cancel before its screen goes, or the user's answer
    // would reach a deleted screen. The screens leave at once, so that the
    // splash shows, but are deleted only once the handler that opened the
    // loop (a tap's release in a table or a row) has returned.
    Navigator::CLocalLoops::CancelAll();
    DropNavigator(m_pStandardNavigator);
    DropNavigator(m_pSettingsNavigator);
    update();
}

void Quarna_MainWindow::SetRemoteKeyFaces()
{
    using IdHook = int (Quarna_MainWindow::*)();
    static constexpr std::array<IdHook, 7> kIds = {
        &Quarna_MainWindow::GetTriggerIdK0, &Quarna_MainWindow::GetTriggerIdK1, &Quarna_MainWindow::GetTriggerIdK2,
        &Quarna_MainWindow::GetTriggerIdK3, &Quarna_MainWindow::GetTriggerIdK4, &Quarna_MainWindow::GetTriggerIdK5,
        &Quarna_MainWindow::GetTriggerIdK6};

    m_RemoteTriggerKeys.clear();
    for (std::size_t index = 0; index < kIds.size(); ++index) {
        CQuarna_Trigger* pTrigger = index == 0 ? m_pHomeTrigger : m_Triggers.value((this->*kIds[index])());
        if (!pTrigger)
            continue;
        const RemoteKeyFace& face = kRemoteKeyFaces[index];
        pTrigger->slotSetState(false, CTriggerColor(Qt::black), kRemoteBlinkOff, CTriggerColor(Qt::white),
                               QString::fromLatin1(face.pszImage), QString::fromLatin1(face.pszText),
                               QPoint(0, face.iTextY));
        if (index == 0)
            continue;
        connect(pTrigger, &CQuarna_Trigger::signalKeyReleased, this,
                &Quarna_MainWindow::RemoteControl_slotTriggerKeyReleased);
        // These releases reach the device through the trigger; the event
        // filter forwarding them as well would make the device act twice.
        if (const auto* pKey = qobject_cast<const CQuarna_Trigger_Key*>(pTrigger))
            m_RemoteTriggerKeys.append(pKey->GetKeyCode());
    }
}

void Quarna_MainWindow::ReadRemoteTriggerStates()
{
    if (!m_ptrQvenDeviceIPC)
        return;
    auto ptrConfig = std::make_shared<JsonDocument>();
    if (m_ptrQvenDeviceIPC->GetConfig(ptrConfig, true))
        RemoteControl_slotSet(ptrConfig);
}

void Quarna_MainWindow::RemoteControl_slotSet(const SharedConstJsonDocument& ptrConfig)
{
    if (!m_ptrQvenDeviceIPC || !ptrConfig || !ptrConfig->IsObject())
        return;
    const JsonMember* pPath = JsonLocateMember(*ptrConfig, "path");
    const JsonMember* pValue = JsonLocateMember(*ptrConfig, "value");
    if (!pPath || !pValue)
        return;

    if (m_pMissionState && CRemoteMissionState::TouchesIdentity(*ptrConfig))
        m_pMissionState->RequestRefresh();

    const JsonValue* pStates = JsonPathFind(JsonReadString(pPath->value), &pValue->value, kTriggerStatesPath);
    if (!pStates || !pStates->IsArray())
        return;
    for (auto element = pStates->Begin(); element != pStates->End(); ++element) {
        if (!JsonHasMember(*element, "id"))
            continue;
        // The home key is not in the map and keeps its own face.
        CQuarna_Trigger* pTrigger = m_Triggers.value(JsonReadInt32(JsonFindMember(*element, "id")));
        if (!pTrigger)
            continue;
        const bool bBlink = JsonToBool(JsonFindMember(*element, "blink"));
        const CTriggerColor background = TriggerColorOf(JsonFindMember(*element, "background_color"));
        if (pTrigger->type() == kPhysicalKey) {
            pTrigger->slotSetState(bBlink, background, CTriggerColor());
        } else if (pTrigger->type() == kVirtualKey) {
            const auto uiTranslate =
                static_cast<std::uint32_t>(JsonReadInt64(JsonFindMember(*element, "text_translate")));
            pTrigger->slotSetState(bBlink, background, pTrigger->GetBackgroundColorBlinkOff(),
                                   TriggerColorOf(JsonFindMember(*element, "text_color")),
                                   QString::fromStdString(JsonReadStdString(JsonFindMember(*element, "image_url"))),
                                   QString::fromStdString(JsonReadStdString(JsonFindMember(*element, "text"))),
                                   CQuarna_Trigger::UnpackTextTranslate(uiTranslate));
            pTrigger->SetEnabled(JsonToBool(JsonFindMember(*element, "enabled")));
        }
    }
}

void Quarna_MainWindow::SendRemoteHardwareEvent(const char* pszPath, const JsonValue& value)
{
    if (!m_ptrQvenDeviceIPC)
        return;
    const SharedJsonDocument ptrChange = NewChangeDocument(pszPath, value);
    if (ptrChange)
        m_ptrQvenDeviceIPC->Set(ptrChange);
}

void Quarna_MainWindow::ForwardRemoteWheel(int iDelta)
{
    JsonDocument value;
    value.SetObject();
    JsonAddIntMember(value, "type", QEvent::Wheel, value.GetAllocator());
    JsonAddIntMember(value, "delta", iDelta, value.GetAllocator());
    SendRemoteHardwareEvent(kRemoteHardwareEventPath, value);
}

void Quarna_MainWindow::ForwardRemoteKeyRelease(int iKey)
{
    if (m_RemoteTriggerKeys.contains(iKey))
        return;
    JsonDocument value;
    value.SetObject();
    JsonAddIntMember(value, "type", QEvent::KeyRelease, value.GetAllocator());
    JsonAddIntMember(value, "key", iKey, value.GetAllocator());
    SendRemoteHardwareEvent(kRemoteHardwareEventPath, value);
}

void Quarna_MainWindow::RemoteControl_slotTriggerKeyReleased(int iTriggerId, bool bLongPressed)
{
    CQuarna_Trigger* pTrigger = m_Triggers.value(iTriggerId);
    if (!pTrigger)
        return;
    if (pTrigger->type() == kPhysicalKey) {
        const auto* pKey = qobject_cast<const CQuarna_Trigger_Key*>(pTrigger);
        if (!pKey)
            return;
        // The device makes a press and a release of it; how long the key
        // was held does not travel.
        JsonDocument value;
        value.SetObject();
        JsonAddIntMember(value, "type", QEvent::KeyRelease, value.GetAllocator());
        JsonAddIntMember(value, "key", pKey->GetKeyCode(), value.GetAllocator());
        SendRemoteHardwareEvent(kRemoteHardwareEventPath, value);
    } else if (pTrigger->type() == kVirtualKey) {
        JsonDocument value;
        value.SetObject();
        JsonAddIntMember(value, "id", iTriggerId, value.GetAllocator());
        JsonAddIntMember(value, "type", kVirtualKey, value.GetAllocator());
        JsonAddBoolMember(value, "long_pressed", bLongPressed, value.GetAllocator());
        SendRemoteHardwareEvent(kTriggerEventPath, value);
    }
}

QString Quarna_MainWindow::GetSplashText()
{
    if (!m_bRemoteControl || m_pStandardNavigator || m_pSettingsNavigator)
        return QString();
    // The cached answer: a paint never reads the device. Only a device read
    // to run another mission is "not running"; a lost one is waited for.
    if (!m_bInitialized || (m_pMissionState && !m_pMissionState->IsAnotherMission()))
        return QStringLiteral("Waiting for ") + m_qsDeviceName + QStringLiteral(")...");
    return m_qsDeviceName + QStringLiteral(" is not running ") + GetMissionName();
}

void Quarna_MainWindow::PaintRemoteSplash(QPainter& painter)
{
    const QString qsText = GetSplashText();
    if (qsText.isEmpty())
        return;
    painter.drawPixmap(kSplashRect, QPixmap(QStringLiteral(":/splashscreen")));
    if (g_pDefs) {
        painter.setFont(g_pDefs->GetSplashFont());
        painter.setPen(g_pDefs->GetSplashTextColor());
    }
    painter.drawText(kSplashTextRect, Qt::AlignCenter, qsText);
}
