// The main window: construction, start, the initialisation order, painting,
// the WebApp button and the way down. Keys, wheel and the switches between
// the navigators are in Quarna_MainWindow_Keys.cpp, remote mode in
// Quarna_MainWindow_Remote.cpp.

#include "Quarna_MainWindow.h"

#include "CMainWindowStartup.h"
#include "QuarnaProxyStyle.h"

#include "actuators/CQuarna_Trigger.h"
#include "actuators/ITriggerStyle.h"
#include "devicelink/local/qt_oem_qven_device_ipc.h"
#include "engine/CQuarnaMusic_Engine.h"
#include "shell/CDefsTriggerStyle.h"
#include "shell/CFirmwareUpdateWidget.h"
#include "shell/CNavigatorWidgetBase.h"
#include "shell/CStatusBarWidget.h"
#include "shell/CQuarna_Defs.h"
#include "shell/CQuarna_hardware.h"
#include "shell/qt_qven_logger.h"
#include "widgets/CMultiChoiceWidget.h"
#include "widgets/CQuarna_TriggerPushButton.h"
#include "widgets/CRotaryButtonWidget.h"

#include "json/TraceLog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <boost/asio/ip/host_name.hpp>
#include <boost/system/system_error.hpp>

#include <exception>
#include <stdexcept>

namespace {

constexpr int kFormWidth = 800;
constexpr int kFormHeight = 480;
const QRect kOverlayRect(30, 90, 740, 300);
const QRect kFirmwareUpdateGeometry(50, 160, 740, 200);
const QRect kWebAppButtonGeometry(600, 744, 112, 112);
const QPoint kWheelArrowPosition(1030, 553);
const QColor kDarkBackground(16, 16, 16);
constexpr int kWebAppPort = 8092;

} // namespace

Quarna_MainWindow::Quarna_MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::WindowFlags())
{
    RegisterWidgetInfoMetaType();

    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Quarna_MainWindow"));
    setEnabled(true);
    resize(kFormWidth, kFormHeight);
    setLayoutDirection(Qt::LeftToRight);
    setAutoFillBackground(true);
    auto* pCentralWidget = new QWidget(this);
    pCentralWidget->setObjectName(QStringLiteral("Main"));
    setCentralWidget(pCentralWidget);
    setWindowTitle(QCoreApplication::translate("Quarna_MainWindow", "Quarna_MainWindow"));
    QMetaObject::connectSlotsByName(this);

    connect(this, &Quarna_MainWindow::signalPostGotoStandardNavigator, this,
            &Quarna_MainWindow::slotPostedGotoStandardNavigator, Qt::QueuedConnection);
    connect(this, &Quarna_MainWindow::signalPostHomeKeyPressed, this, &Quarna_MainWindow::slotHomeKeyPressed,
            Qt::QueuedConnection);
    connect(this, &Quarna_MainWindow::signalPostHomeKeyLongPressed, this, &Quarna_MainWindow::slotHomeKeyLongPressed,
            Qt::QueuedConnection);
    connect(this, &Quarna_MainWindow::signalPostHomeKeyReleased, this, &Quarna_MainWindow::slotHomeKeyReleased,
            Qt::QueuedConnection);

    QApplication::setStyle(new QuarnaProxyStyle());

    // Pictures by relative name: from wherever the program was started. A
    // missing one changes the presentation and is not reported.
    m_qpixDevice.load(QStringLiteral("QuarnaDevice.png"));
    m_qpixArrowDestro.load(QStringLiteral("ArrowDestro.png"));
    m_qpixArrowSinistro.load(QStringLiteral("ArrowSinistro.png"));

    if (m_qpixDevice.isNull())
        resize(kFallbackWidth, kFallbackHeight);
    else
        resize(m_qpixDevice.size());
    // The choices lists are kept on the touch screen, which lies inside the
    // window wherever the look puts it.
    UI_Components::CMultiChoiceWidget::SetScreenRectSource([this] { return ScreenArea(); });

    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
}

Quarna_MainWindow::~Quarna_MainWindow()
{
    // Events of the children that go below must not reach a half-destroyed
    // window.
    qApp->removeEventFilter(this);
    UI_Components::CMultiChoiceWidget::SetScreenRectSource(nullptr);
    DisconnectRemoteLink();

    // The screens hand the encoder back through the link when they go, so
    // the navigators go while the link and the engine still run.
    delete m_pStandardNavigator;
    m_pStandardNavigator = nullptr;
    delete m_pSettingsNavigator;
    m_pSettingsNavigator = nullptr;
    // Navigators that left while a box was open and whose deletion the
    // event loop no longer runs.
    qDeleteAll(findChildren<Navigator::CNavigatorWidgetBase*>(QString(), Qt::FindDirectChildrenOnly));

    // The window's hold on the LED object and the link; the parts that still
    // hold them keep them until they go.
    m_ptrQuarna_hardware.reset();
    m_ptrQvenDeviceIPC.reset();

    // The engine holds the trigger map and the overlay: the start-up stops it
    // first, then the actuator engine and the link.
    m_ptrStartup.reset();
    if (m_ptrQvenLogger) {
        m_ptrQvenLogger->Stop();
        m_ptrQvenLogger.reset();
    }
    m_Triggers.clear();
    // The Qt children (overlays, triggers, on-screen buttons, timers) go with
    // the QMainWindow base.
}

QRect Quarna_MainWindow::ScreenArea() const
{
    if (m_qpixDevice.isNull())
        return QRect(20, 20, kFormWidth, kFormHeight);
    return QRect(112, 409, kFormWidth, kFormHeight);
}

Quarna_MainWindow::DeviceIPC Quarna_MainWindow::CreateLocalDeviceLink()
{
    return std::make_shared<oem_ui_process::qt_oem_qven_device_ipc>();
}

std::string Quarna_MainWindow::GetHostName()
{
    return boost::asio::ip::host_name();
}

bool Quarna_MainWindow::Start(const QString& qsDeviceName)
{
    CreateDefs();
    // The triggers read their faces and long-press delay from whatever the
    // definitions are at the moment; installed before the first trigger.
    static CDefsTriggerStyle s_TriggerStyle;
    SetTriggerStyle(&s_TriggerStyle);

    m_bRemoteControl = !qsDeviceName.isEmpty();
    if (m_bRemoteControl && !StartRemoteLink(qsDeviceName)) {
        TRACE(3, "Unable to create/init m_ptrQvenDeviceIPC\n");
        return false;
    }

    if (m_bRemoteControl)
        setWindowTitle(GetMissionName() + QStringLiteral(" Remote Control - ") + m_qsDeviceName);
    else
        setWindowTitle(GetMissionName() + QStringLiteral(" Emulator"));
    show();
    repaint();
    // Remote mode initialises on the device's first connection.
    if (m_bRemoteControl)
        return true;

    // Initialisation runs from the event loop, once the window is up.
    connect(this, &Quarna_MainWindow::signalPostInitialization, this, &Quarna_MainWindow::slotInitialization,
            Qt::QueuedConnection);
    emit signalPostInitialization();
    return true;
}

bool Quarna_MainWindow::StartLocalParts()
{
    // Device link, LED object, triggers, actuator engine, rotary overlay,
    // engine, Ready and the overlay's Init, each traced where it fails.
    m_ptrStartup = std::make_unique<CMainWindowStartup>(*this);
    return m_ptrStartup->Start();
}

bool Quarna_MainWindow::StartRemoteParts()
{
    // A failed initialisation runs again on the next connection: the keys of
    // the attempt before go first, or each attempt would add another set of
    // triggers and on-screen keys.
    DropTriggers();
    if (!CreateTriggers()) {
        TRACE(3, "Unable to create Quarna Triggers\n");
        return false;
    }
    if (m_pRotaryButtonWidget)
        return true;
    if (!CreateRotaryButtonWidget()) {
        TRACE(3, "Unable to create CRotaryButtonWidget\n");
        return false;
    }
    InitRotaryButtonWidget();
    return true;
}

void Quarna_MainWindow::DropTriggers()
{
    // The on-screen keys first: they show the triggers.
    qDeleteAll(findChildren<CQuarna_TriggerPushButton*>(QString(), Qt::FindDirectChildrenOnly));
    // A trigger that another of the same id replaced in the map is still a
    // child of the window.
    QSet<CQuarna_Trigger*> triggers;
    for (CQuarna_Trigger* pTrigger : findChildren<CQuarna_Trigger*>(QString(), Qt::FindDirectChildrenOnly))
        triggers.insert(pTrigger);
    for (CQuarna_Trigger* pTrigger : qAsConst(m_Triggers))
        triggers.insert(pTrigger);
    triggers.insert(m_pHomeTrigger);
    triggers.remove(nullptr);
    m_Triggers.clear();
    m_pHomeTrigger = nullptr;
    qDeleteAll(triggers);
    delete m_pPulseTimer;
    m_pPulseTimer = nullptr;
}

bool Quarna_MainWindow::CreateRotaryButtonWidget()
{
    try {
        m_pRotaryButtonWidget = new Navigator::CRotaryButtonWidget(m_ptrQvenDeviceIPC, QList<QVariant>(), this);
    } catch (const std::runtime_error&) {
        return false;
    }
    m_pRotaryButtonWidget->setGeometry(ScreenArea());
    m_pRotaryButtonWidget->SetOverlayRect(kOverlayRect);
    return true;
}

void Quarna_MainWindow::InitRotaryButtonWidget()
{
    if (m_pRotaryButtonWidget)
        m_pRotaryButtonWidget->Init();
}

bool Quarna_MainWindow::ShowsLoadedState() const
{
    const auto ptrEngine = m_ptrStartup ? m_ptrStartup->GetEngine() : nullptr;
    if (!ptrEngine)
        return true;
    if (!ptrEngine->HasLoadedState())
        return false;
    for (const Navigator::CNavigatorWidgetBase* pNavigator : {m_pStandardNavigator, m_pSettingsNavigator}) {
        if (pNavigator && pNavigator->IsRebuildDue())
            return false;
    }
    return true;
}

void Quarna_MainWindow::slotInitialization()
{
    if (m_bRemoteControl ? !StartRemoteParts() : !StartLocalParts())
        return;

    try {
        m_ptrQvenLogger = std::make_shared<oem_ui_process::qt_qven_logger>(m_ptrQvenDeviceIPC);
    } catch (const std::runtime_error&) {
        m_ptrQvenLogger.reset();
    }
    if (!m_ptrQvenLogger || !m_ptrQvenLogger->Init()) {
        TRACE(3, "Unable to create/init m_ptrQvenLogger\n");
        return;
    }

    qApp->installEventFilter(this);

    // As a short release of the home key: brings up the standard look.
    if (m_pHomeTrigger)
        slotHomeKeyReleased(m_pHomeTrigger->GetId(), false);

    CreateFirmwareUpdateWidget();

    if (m_bRemoteControl)
        ReadRemoteTriggerStates();

    m_bInitialized = true;
}

void Quarna_MainWindow::CreateFirmwareUpdateWidget()
{
    delete m_pFirmwareUpdateWidget;
    m_pFirmwareUpdateWidget = nullptr;
    try {
        m_pFirmwareUpdateWidget = Navigator::CreateWidget<Navigator::CFirmwareUpdateWidget>(
            m_ptrQvenDeviceIPC, QList<QVariant>(), this);
    } catch (const std::runtime_error&) {
    }
    if (m_pFirmwareUpdateWidget) {
        if (auto* pWidget = qobject_cast<CWidgetBase*>(m_pFirmwareUpdateWidget))
            pWidget->Init();
        m_pFirmwareUpdateWidget->setGeometry(kFirmwareUpdateGeometry);
    }
}

void Quarna_MainWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_qpixDevice.isNull()) {
        painter.fillRect(rect(), kDarkBackground);
    } else {
        painter.drawPixmap(m_qpixDevice.rect(), m_qpixDevice);
        if (m_bWheelUp)
            painter.drawPixmap(kWheelArrowPosition, m_qpixArrowDestro);
        if (m_bWheelDown)
            painter.drawPixmap(kWheelArrowPosition, m_qpixArrowSinistro);
    }
    if (m_bRemoteControl)
        PaintRemoteSplash(painter);
}

void Quarna_MainWindow::CreateWebAppButton()
{
    // Placed as the front panel has it, which lies below the window's
    // 652 pixels when the picture is missing.
    m_pWebAppButton = new QPushButton(QStringLiteral("WebApp"), this);
    m_pWebAppButton->setObjectName(QStringLiteral("WebApp"));
    m_pWebAppButton->setGeometry(kWebAppButtonGeometry);
    m_pWebAppButton->setStyleSheet(g_pDefs->GetTriggerButtonStyleSheet());
    m_pWebAppButton->show();
    connect(m_pWebAppButton, &QPushButton::clicked, this, &Quarna_MainWindow::slotOpenWebApp);
}

void Quarna_MainWindow::slotOpenWebApp()
{
    std::string strHostName;
    try {
        strHostName = GetHostName();
    } catch (const boost::system::system_error& error) {
        // Out of a slot an exception would end the program; without a host
        // name there is no address to open.
        TRACE(3, "Unable to get the host name: %s\n", error.what());
        return;
    }
    const QString qsAddress = QStringLiteral("http://%1.local:%2/Monitoring/index.html")
                                  .arg(QString::fromStdString(strHostName))
                                  .arg(kWebAppPort);
    QDesktopServices::openUrl(QUrl(qsAddress, QUrl::TolerantMode));
}
