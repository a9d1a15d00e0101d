// The main window: the front-panel keys and the wheel on the computer, the
// home key and the switches between the standard and the settings look.

#include "Quarna_MainWindow.h"

#include "CKeyRepeatPairing.h"

#include "actuators/CQuarna_Trigger_GPIO.h"
#include "actuators/CQuarna_Trigger_Key.h"
#include "engine/CRotaryConfig.h"
#include "shell/CLocalLoops.h"
#include "shell/CNavigatorWidgetBase.h"
#include "shell/CStatusBarWidget.h"
#include "shell/CQuarna_Defs.h"
#include "shell/CQuarna_hardware.h"
#include "widgets/CLoadingPopUpWidget.h"
#include "widgets/CQuarna_TriggerPushButton.h"
#include "widgets/CRotaryButtonWidget.h"
#include "widgets/QtPushButtonStyleProxy.h"

#include "devicelink/qt_oem_qven_device_ipc_interface.h"
#include "json/Json.h"
#include "json/TraceLog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWheelEvent>

#include <array>

namespace {

constexpr int kKeyCount = 7;
constexpr int kKeyButtonSize = 112;
constexpr int kKeyButtonTop = 520;
constexpr std::array<int, kKeyCount> kKeyButtonLeft = {20, 142, 254, 366, 478, 600, 712};
constexpr int kWheelDetent = 120;
constexpr int kLoadingPopUpWidth = 533;
constexpr int kLoadingPopUpHeight = 160;

const char* const kModalPopUpNames[] = {"CSettingsRowsWidget_MessageBox", "CChoicesSelectorPopup",
                                        "CLoggerWidget_MessageBox", "CVirtualKeyboardWidget"};

// The moments of the home key's face.
enum HomeKeyFace { kFaceCreated, kFacePressed, kFaceStandard, kFaceSettings };

// The Qt key a trigger stands for; 0 for a trigger that no key drives.
int KeyOf(const CQuarna_Trigger* pTrigger)
{
    if (const auto* pKey = qobject_cast<const CQuarna_Trigger_Key*>(pTrigger))
        return pKey->GetKeyCode();
    if (const auto* pGPIO = qobject_cast<const CQuarna_Trigger_GPIO*>(pTrigger))
        return pGPIO->GetKeyCode();
    return 0;
}

bool IsModalPopUpName(const QString& qsName)
{
    for (const char* pszName : kModalPopUpNames) {
        if (qsName == QLatin1String(pszName))
            return true;
    }
    return false;
}

} // namespace

bool Quarna_MainWindow::CreateTriggers()
{
    using IdHook = int (Quarna_MainWindow::*)();
    static constexpr std::array<IdHook, kKeyCount> kIds = {
        &Quarna_MainWindow::GetTriggerIdK0, &Quarna_MainWindow::GetTriggerIdK1, &Quarna_MainWindow::GetTriggerIdK2,
        &Quarna_MainWindow::GetTriggerIdK3, &Quarna_MainWindow::GetTriggerIdK4, &Quarna_MainWindow::GetTriggerIdK5,
        &Quarna_MainWindow::GetTriggerIdK6};

    // The LED object is null in remote mode.
    const std::shared_ptr<ITriggerHardware> ptrHardware = m_ptrQuarna_hardware;
    for (int index = 0; index < kKeyCount; ++index) {
        auto* pKey = new CQuarna_Trigger_Key(QStringLiteral("K%1").arg(index), (this->*kIds[index])(),
                                             Qt::Key_F1 + index, index, ptrHardware, this);
        if (index == 0) {
            m_pHomeTrigger = pKey;
            connect(pKey, &CQuarna_Trigger::signalKeyPressed, this, &Quarna_MainWindow::slotHomeKeyPressed);
            connect(pKey, &CQuarna_Trigger::signalKeyLongPressed, this, &Quarna_MainWindow::slotHomeKeyLongPressed);
            connect(pKey, &CQuarna_Trigger::signalKeyReleased, this, &Quarna_MainWindow::slotHomeKeyReleased);
            m_pHomeKeyPairing = new CKeyRepeatPairing(this);
            connect(m_pHomeKeyPairing, &CKeyRepeatPairing::signalRelease, pKey, &CQuarna_Trigger::slotKeyReleased);
            SetHomeKeyFace(kFaceCreated);
        } else {
            // A key whose id another key already has replaces it.
            m_Triggers.insert(pKey->GetId(), pKey);
        }
    }

    if (m_qpixDevice.isNull()) {
        CreateOnScreenKeys();
        if (!m_bRemoteControl)
            CreateWebAppButton();
    }

    m_pPulseTimer = new QTimer(this);
    connect(m_pPulseTimer, &QTimer::timeout, this, &Quarna_MainWindow::slotPulseTimer);
    m_pPulseTimer->start(kPulseMilliseconds);

    if (m_bRemoteControl)
        SetRemoteKeyFaces();

    return m_Triggers.size() == kKeyCount - 1;
}

void Quarna_MainWindow::CreateOnScreenKeys()
{
    using IdHook = int (Quarna_MainWindow::*)();
    static constexpr std::array<IdHook, kKeyCount - 1> kIds = {
        &Quarna_MainWindow::GetTriggerIdK1, &Quarna_MainWindow::GetTriggerIdK2, &Quarna_MainWindow::GetTriggerIdK3,
        &Quarna_MainWindow::GetTriggerIdK4, &Quarna_MainWindow::GetTriggerIdK5, &Quarna_MainWindow::GetTriggerIdK6};

    for (int index = 0; index < kKeyCount; ++index) {
        CQuarna_Trigger* pTrigger = index == 0 ? m_pHomeTrigger : m_Triggers.value((this->*kIds[index - 1])());
        if (!pTrigger) {
            TRACE(3, "pQuarnaTrigger is NULL\n");
            continue;
        }
        auto* pButton = new CQuarna_TriggerPushButton(pTrigger, this,
                                                      &UI_Components::QtPushButtonStyleProxy::MakeTriggerFaceStyle);
        pButton->setObjectName(pTrigger->objectName());
        pButton->setGeometry(kKeyButtonLeft[index], kKeyButtonTop, kKeyButtonSize, kKeyButtonSize);
        pButton->show();
        pTrigger->slotStateRefresh();
    }
}

void Quarna_MainWindow::SetHomeKeyFace(int iMoment)
{
    if (!m_pHomeTrigger)
        return;
    CTriggerColor background;
    CTriggerColor text;
    switch (iMoment) {
    case kFaceCreated:
        background = CTriggerColor(Qt::lightGray);
        text = CTriggerColor(Qt::white);
        break;
    case kFacePressed:
        background = CTriggerColor(240, 240, 240);
        text = CTriggerColor(Qt::black);
        break;
    case kFaceStandard:
        background = CTriggerColor(240, 240, 240);
        text = CTriggerColor(Qt::white);
        break;
    default:
        background = CTriggerColor(Qt::yellow);
        text = CTriggerColor(Qt::black);
        break;
    }
    m_pHomeTrigger->slotSetState(false, background, CTriggerColor(Qt::black), text, QStringLiteral(":/Zikkur"),
                                 QString(), QPoint(0, 0));
}

bool Quarna_MainWindow::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::Wheel: {
        const int iDelta = static_cast<QWheelEvent*>(pEvent)->angleDelta().y();
        if (m_pRotaryButtonWidget)
            m_pRotaryButtonWidget->RotaryStep(iDelta / kWheelDetent);
        m_bWheelUp = iDelta > 0;
        m_bWheelDown = iDelta < 0;
        if (!m_pWheelStopTimer) {
            m_pWheelStopTimer = new QTimer(this);
            m_pWheelStopTimer->setSingleShot(true);
            connect(m_pWheelStopTimer, &QTimer::timeout, this, &Quarna_MainWindow::slotWheelStopTimer);
        }
        m_pWheelStopTimer->start(kWheelStopMilliseconds);
        update();
        if (m_bRemoteControl)
            ForwardRemoteWheel(iDelta);
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* pKeyEvent = static_cast<QKeyEvent*>(pEvent);
        const bool bPress = pEvent->type() == QEvent::KeyPress;
        const int iKey = pKeyEvent->key();
        if (!bPress) {
            // The arrow and volume keys of a keyboard that would otherwise
            // move focus or change the system volume on release.
            if (iKey == Qt::Key_Left || iKey == Qt::Key_Right || iKey == Qt::Key_VolumeDown ||
                iKey == Qt::Key_VolumeUp)
                return true;
            // A release that nothing consumes travels on from the window to
            // the focused widget and up through its parents, passing this
            // filter at each; the device takes it once, where it enters at
            // the window. Releases that the program makes up itself (the
            // encoder's key navigation) enter at no window and stay here.
            if (m_bRemoteControl && pWatched->isWindowType())
                ForwardRemoteKeyRelease(iKey);
        }
        // Holding the home key must last through the repeat pairs that the
        // platform fails to flag, or a long press would never come.
        if (m_pHomeKeyPairing && m_pHomeTrigger && KeyOf(m_pHomeTrigger) == iKey) {
            if (bPress && m_pHomeKeyPairing->Press(pKeyEvent->timestamp()) == CKeyRepeatPairing::Verdict::kDrop)
                return true;
            if (!bPress && !pKeyEvent->isAutoRepeat() &&
                m_pHomeKeyPairing->Release(pKeyEvent->timestamp()) == CKeyRepeatPairing::Verdict::kHold)
                return true;
        }
        if (pKeyEvent->isAutoRepeat())
            return QMainWindow::eventFilter(pWatched, pEvent);

        CQuarna_Trigger* pMatch = nullptr;
        if (m_pHomeTrigger && KeyOf(m_pHomeTrigger) == iKey) {
            pMatch = m_pHomeTrigger;
        } else {
            for (CQuarna_Trigger* pTrigger : qAsConst(m_Triggers)) {
                if (pTrigger && pTrigger->type() >= 0 && pTrigger->type() <= 2 && KeyOf(pTrigger) == iKey) {
                    pMatch = pTrigger;
                    break;
                }
            }
        }
        if (!pMatch)
            return QMainWindow::eventFilter(pWatched, pEvent);
        if (bPress)
            pMatch->slotKeyPressed();
        else
            pMatch->slotKeyReleased();
        return true;
    }
    default:
        return QMainWindow::eventFilter(pWatched, pEvent);
    }
}

bool Quarna_MainWindow::IsModalPopUpOpen()
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* pWidget : widgets) {
        // A hidden pop-up is already closed; answering for it would post
        // the home key again and again for as long as the widget lives.
        if (pWidget->isVisible() && IsModalPopUpName(pWidget->objectName())) {
            pWidget->close();
            return true;
        }
    }
    return false;
}

void Quarna_MainWindow::slotHomeKeyPressed(int)
{
    SetHomeKeyFace(kFacePressed);
}

void Quarna_MainWindow::slotHomeKeyLongPressed(int iUserId)
{
    if (IsModalPopUpOpen()) {
        TRACE(6, "post again\n");
        emit signalPostHomeKeyLongPressed(iUserId);
        return;
    }
    TRACE(6, "Home key (long)\n");
    slotGotoSettingsNavigator(CWidgetInfo());
}

void Quarna_MainWindow::slotHomeKeyReleased(int iUserId, bool bLongPressed)
{
    if (bLongPressed)
        return;
    if (IsModalPopUpOpen()) {
        emit signalPostHomeKeyReleased(iUserId, false);
        return;
    }
    if (m_pStandardNavigator)
        m_pStandardNavigator->slotGotoNext();
    else
        slotGotoStandardNavigator(CWidgetInfo());
}

void Quarna_MainWindow::PlaceNavigator(Navigator::CNavigatorWidgetBase* pNavigator)
{
    if (!pNavigator)
        return;
    pNavigator->setGeometry(ScreenArea());
    if (pNavigator->Init())
        pNavigator->show();
}

void Quarna_MainWindow::DropNavigator(Navigator::CNavigatorWidgetBase*& pNavigator)
{
    Navigator::CNavigatorWidgetBase* pLeaving = pNavigator;
    pNavigator = nullptr;
    Navigator::CLocalLoops::DeleteLater(pLeaving);
}

void Quarna_MainWindow::RaiseRotaryButtonWidget()
{
    if (m_pRotaryButtonWidget) {
        m_pRotaryButtonWidget->raise();
        m_pRotaryButtonWidget->hide();
    }
}

void Quarna_MainWindow::SetRotaryOverlayFlag(bool bOverlay)
{
    if (!m_pRotaryButtonWidget)
        return;
    const SharedJsonDocument ptrConfig = Navigator::CRotaryConfig::MakeOverlayConfig(bOverlay);
    if (ptrConfig)
        m_pRotaryButtonWidget->Configure(false, std::string(), *ptrConfig);
}

void Quarna_MainWindow::slotGotoSettingsNavigator(CWidgetInfo NavigationInfo)
{
    if (!((!m_bRemoteControl || IsMissionRunning()) && CanGotoSettingsNavigator()))
        return;
    SetHomeKeyFace(kFaceSettings);
    DropNavigator(m_pStandardNavigator);
    SetRotaryOverlayFlag(true);

    if (m_pSettingsNavigator) {
        if (!NavigationInfo.m_qsClassName.isEmpty())
            m_pSettingsNavigator->slotJump(NavigationInfo);
        else
            m_pSettingsNavigator->slotJumpToHome();
        return;
    }

    m_pSettingsNavigator = CreateSettingsNavigator();
    PlaceNavigator(m_pSettingsNavigator);
    RaiseRotaryButtonWidget();
    // With an empty record the settings home screen installs its own look
    // when it is built.
    if (!NavigationInfo.m_qsClassName.isEmpty()) {
        qApp->setStyleSheet(g_pDefs->GetSettingsApplicationStyleSheet());
        if (m_pSettingsNavigator)
            m_pSettingsNavigator->slotJump(NavigationInfo);
    }
}

void Quarna_MainWindow::slotGotoStandardNavigator(CWidgetInfo NavigationInfo)
{
    if (!((!m_bRemoteControl || IsMissionRunning()) && CanGotoStandardNavigator()))
        return;
    SetHomeKeyFace(kFaceStandard);

    bool bLeftSettings = false;
    if (m_pSettingsNavigator) {
        DropNavigator(m_pSettingsNavigator);
        // Leaving the settings look stores what was changed there.
        if (m_ptrQvenDeviceIPC)
            m_ptrQvenDeviceIPC->SendCommand("save");
        bLeftSettings = true;
    }
    if (m_pStandardNavigator)
        return;

    QWidget* pLoadingPopUp = nullptr;
    if (bLeftSettings) {
        const QRect rcPopUp(width() / 2 - kLoadingPopUpWidth / 2, height() / 2 - kLoadingPopUpHeight / 2,
                            kLoadingPopUpWidth, kLoadingPopUpHeight);
        pLoadingPopUp = new UI_Components::CLoadingPopUpWidget(rcPopUp, g_pDefs->GetLoadingPopUpStyleSheet(), this);
        // Drawn now: the standard look is built before the next paint.
        pLoadingPopUp->repaint();
    }
    emit signalPostGotoStandardNavigator(pLoadingPopUp, NavigationInfo);
}

void Quarna_MainWindow::slotPostedGotoStandardNavigator(QWidget* pLoadingPopUp, CWidgetInfo NavigationInfo)
{
    // Asked twice before the first was carried out (a device found twice
    // connects twice in a row): the one navigator built first stays, a
    // second would be left behind untracked, alive under it.
    if (m_pStandardNavigator) {
        delete pLoadingPopUp;
        return;
    }
    qApp->setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());
    m_pStandardNavigator = CreateStandardNavigator();
    PlaceNavigator(m_pStandardNavigator);
    SetRotaryOverlayFlag(false);
    RaiseRotaryButtonWidget();
    if (m_pStandardNavigator && !NavigationInfo.m_qsClassName.isEmpty())
        m_pStandardNavigator->slotJump(NavigationInfo);
    if (pLoadingPopUp) {
        delete pLoadingPopUp;
        if (m_pStandardNavigator)
            m_pStandardNavigator->update();
    }
}

void Quarna_MainWindow::slotPulseTimer()
{
    m_bBlinkState = !m_bBlinkState;
    for (CQuarna_Trigger* pTrigger : qAsConst(m_Triggers)) {
        if (pTrigger)
            pTrigger->slotBlinkPulse(m_bBlinkState);
    }
}

void Quarna_MainWindow::slotWheelStopTimer()
{
    m_bWheelUp = false;
    m_bWheelDown = false;
    update();
}
