#include "shell/CNavigatorWidgetBase.h"

#include "shell/CLocalLoops.h"
#include "shell/CStatusBarWidget.h"

#include "json/TraceLog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>

namespace Navigator {

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

// Queued so that a screen that asks to leave is never deleted inside its own
// emitting call.
constexpr Qt::ConnectionType kQueued = Qt::QueuedConnection;

void ConnectToParentSlot(QObject* pSender, const char* pszSignal, QObject* pParent, const char* pszSlot,
                         const char* pszSlotSignature)
{
    if (!pParent || pParent->metaObject()->indexOfSlot(pszSlotSignature) < 0)
        return;
    QObject::connect(pSender, pszSignal, pParent, pszSlot, Qt::QueuedConnection);
}

} // namespace

CNavigatorWidgetBase::CNavigatorWidgetBase(CWidgetBase::DeviceIPC ptrQvenDeviceIPC, CWidgetBase::Logger ptrLogger,
                                           QWidget* parent)
    : QWidget(parent),
      m_pScrollArea(new QScrollArea(this)),
      m_ptrQvenDeviceIPC(std::move(ptrQvenDeviceIPC)),
      m_ptrLogger(std::move(ptrLogger))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Navigator"));
    resize(kWidth, kHeight);
    setAutoFillBackground(true);
    setWindowTitle(QCoreApplication::translate("NavigatorBase", "Form"));
    setAttribute(Qt::WA_OpaquePaintEvent);

    ConnectToParentSlot(this, SIGNAL(signalGotoSettingsNavigator(CWidgetInfo)), parent,
                        SLOT(slotGotoSettingsNavigator(CWidgetInfo)), "slotGotoSettingsNavigator(CWidgetInfo)");
    ConnectToParentSlot(this, SIGNAL(signalGotoStandardNavigator(CWidgetInfo)), parent,
                        SLOT(slotGotoStandardNavigator(CWidgetInfo)), "slotGotoStandardNavigator(CWidgetInfo)");
    installEventFilter(this);
    // Screens that build once from the whole state (the monitor's strips)
    // never build again from change documents: after a load they would
    // keep what the state held before it.
    using Link = oem_ui_process::qt_oem_qven_device_ipc_interface;
    if (m_ptrQvenDeviceIPC) {
        connect(m_ptrQvenDeviceIPC.get(), &Link::signalEngineStateReplaced, this,
                &CNavigatorWidgetBase::slotEngineStateReplaced);
    }
}

CNavigatorWidgetBase::~CNavigatorWidgetBase()
{
    // Each grab registers a gesture recognizer with the application; the
    // navigators come and go with every switch between them.
    QScroller::ungrabGesture(m_pScrollArea->viewport());
}

bool CNavigatorWidgetBase::Init()
{
    RegisterWidgetInfoMetaType();
    RegisterWidgets();
    if (!m_ptrQvenDeviceIPC) {
        TRACE(3, "QvenDeviceIPC_Connect failed\n");
        return false;
    }

    QWidget* pCreated = CreateStatusBar(m_ptrQvenDeviceIPC, QList<QVariant>(), this);
    auto* pStatusBar = qobject_cast<CStatusBarWidget*>(pCreated);
    if (!pStatusBar) {
        delete pCreated;
        return false;
    }
    m_pStatusBar = pStatusBar;
    m_pStatusBar->SetLogger(m_ptrLogger);
    if (!m_pStatusBar->Init())
        return false;

    m_pStatusBar->setGeometry(0, 0, width(), m_pStatusBar->height());
    connect(m_pStatusBar, &CStatusBarWidget::signalBack, this, &CNavigatorWidgetBase::slotBack);
    connect(m_pStatusBar, &CStatusBarWidget::signalResized, this, &CNavigatorWidgetBase::slotStatusBarResized);

    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setGeometry(0, StatusBarHeight(), width(), height() - StatusBarHeight());
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScroller::grabGesture(m_pScrollArea->viewport(), QScroller::LeftMouseButtonGesture);
    QScrollerProperties properties = QScroller::scroller(m_pScrollArea->viewport())->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    QScroller::scroller(m_pScrollArea->viewport())->setScrollerProperties(properties);

    slotStatusBarResized();
    SwitchTo(GetHomeWidgetInfo());
    return true;
}

QWidget* CNavigatorWidgetBase::CreateStatusBar(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                               const QList<QVariant>& listArguments, QWidget* parent)
{
    return new CStatusBarWidget(ptrQvenDeviceIPC, listArguments, parent);
}

void CNavigatorWidgetBase::RegisterWidget(const QString& qsClassName, WidgetCreator creator)
{
    m_Registry.insert(qsClassName, creator);
}

int CNavigatorWidgetBase::StatusBarHeight() const
{
    return m_pStatusBar ? m_pStatusBar->height() : 0;
}

QPointer<CWidgetBase>* CNavigatorWidgetBase::FindCached(const CWidgetInfo& info)
{
    for (auto& entry : m_Cache) {
        if (entry.first == info)
            return &entry.second;
    }
    return nullptr;
}

void CNavigatorWidgetBase::ConnectNavigationSignals(QObject* pWidget)
{
    auto* pScreen = qobject_cast<CWidgetBase*>(pWidget);
    if (!pScreen)
        return;
    connect(pScreen, &CWidgetBase::signalBack, this, &CNavigatorWidgetBase::slotBack, kQueued);
    connect(pScreen, &CWidgetBase::signalGoto, this, &CNavigatorWidgetBase::slotGoto, kQueued);
    connect(pScreen, &CWidgetBase::signalJump, this, &CNavigatorWidgetBase::slotJump, kQueued);
    connect(pScreen, &CWidgetBase::signalReload, this, &CNavigatorWidgetBase::slotReload, kQueued);
    connect(pScreen, &CWidgetBase::signalSetBarTitle, this, &CNavigatorWidgetBase::slotSetBarTitle, kQueued);
    connect(pScreen, &CWidgetBase::signalSetBarTitleWithColor, this, &CNavigatorWidgetBase::slotSetBarTitleWithColor);
}

void CNavigatorWidgetBase::DisconnectNavigationSignals(QObject* pWidget)
{
    auto* pScreen = qobject_cast<CWidgetBase*>(pWidget);
    if (!pScreen)
        return;
    disconnect(pScreen, &CWidgetBase::signalBack, this, &CNavigatorWidgetBase::slotBack);
    disconnect(pScreen, &CWidgetBase::signalGoto, this, &CNavigatorWidgetBase::slotGoto);
    disconnect(pScreen, &CWidgetBase::signalJump, this, &CNavigatorWidgetBase::slotJump);
    disconnect(pScreen, &CWidgetBase::signalReload, this, &CNavigatorWidgetBase::slotReload);
    disconnect(pScreen, &CWidgetBase::signalSetBarTitle, this, &CNavigatorWidgetBase::slotSetBarTitle);
    disconnect(pScreen, &CWidgetBase::signalSetBarTitleWithColor, this,
               &CNavigatorWidgetBase::slotSetBarTitleWithColor);
}

void CNavigatorWidgetBase::ConnectCurrentWidget(CWidgetBase* pWidget)
{
    // The screen's own connections, not the overridable ones: a navigator
    // that wires its panels differently still switches screens the same way.
    CNavigatorWidgetBase::ConnectNavigationSignals(pWidget);
    connect(pWidget, &CWidgetBase::signalGotoSettingsNavigator, this,
            &CNavigatorWidgetBase::slotGotoSettingsNavigator);
    connect(pWidget, &CWidgetBase::signalGotoStandardNavigator, this,
            &CNavigatorWidgetBase::slotGotoStandardNavigator);
}

void CNavigatorWidgetBase::DisconnectCurrentWidget(CWidgetBase* pWidget)
{
    CNavigatorWidgetBase::DisconnectNavigationSignals(pWidget);
    disconnect(pWidget, &CWidgetBase::signalGotoSettingsNavigator, this,
               &CNavigatorWidgetBase::slotGotoSettingsNavigator);
    disconnect(pWidget, &CWidgetBase::signalGotoStandardNavigator, this,
               &CNavigatorWidgetBase::slotGotoStandardNavigator);
}

void CNavigatorWidgetBase::LeaveCurrentWidget()
{
    CWidgetBase* pWidget = m_pCurrentWidget;
    if (pWidget) {
        if (pWidget->IsScrollable() && m_pScrollArea->widget() == pWidget) {
            m_pScrollArea->takeWidget();
            // Taking it out leaves it without a parent; screens stay the
            // navigator's children.
            pWidget->setParent(this);
        }
        DisconnectCurrentWidget(pWidget);
        if (pWidget->KeepAlive()) {
            // Parked with a box or keyboard of its own still open, the screen
            // would hide it with its loop still running.
            CLocalLoops::CancelWithin(pWidget);
            if (QPointer<CWidgetBase>* pCached = FindCached(m_CurrentInfo)) {
                if (*pCached && *pCached != pWidget)
                    CLocalLoops::DeleteLater(pCached->data());
                *pCached = pWidget;
            } else {
                m_Cache.emplace_back(m_CurrentInfo, pWidget);
            }
            pWidget->hide();
            pWidget->Sleep();
        } else {
            // Not under a box or keyboard that the screen itself opened:
            // those end as a cancel, and the screen goes once they have
            // returned.
            CLocalLoops::DeleteLater(pWidget);
        }
    }
    m_pCurrentWidget = nullptr;
    m_CurrentInfo = CWidgetInfo();
}

void CNavigatorWidgetBase::SetTitleOfCurrent(CWidgetBase* pWidget)
{
    if (m_pStatusBar)
        m_pStatusBar->SetBarTitle(pWidget->HasBarTitle() ? m_CurrentInfo.m_qsName : QString());
}

void CNavigatorWidgetBase::SwitchTo(const CWidgetInfo& info)
{
    // The record may be one of ours (a reload passes a copy, but a caller may
    // pass the top of the back stack): keep it while the state changes.
    const CWidgetInfo target = info;
    LeaveCurrentWidget();
    m_NextWidgets.clear();

    const auto creator = m_Registry.constFind(target.m_qsClassName);
    if (creator == m_Registry.constEnd()) {
        TRACE(4, "Class %s is not registered\n", qPrintable(target.m_qsClassName));
        return;
    }
    if (m_pStatusBar)
        m_pStatusBar->setFocus(Qt::OtherFocusReason);

    CWidgetBase* pWidget = nullptr;
    if (QPointer<CWidgetBase>* pCached = FindCached(target)) {
        pWidget = *pCached;
        m_pCurrentWidget = pWidget;
        if (!pWidget) {
            TRACE(3, "Current widget is NULL ! \n");
            return;
        }
        ConnectCurrentWidget(pWidget);
        m_CurrentInfo = target;
        SetTitleOfCurrent(pWidget);
        if (!pWidget->WakeUp()) {
            TRACE(3, "Unable to wakeup widget\n");
            return;
        }
    } else {
        QWidget* pCreated = creator.value()(m_ptrQvenDeviceIPC, target.m_listArguments, this);
        pWidget = qobject_cast<CWidgetBase*>(pCreated);
        if (!pWidget) {
            delete pCreated;
            TRACE(3, "Current widget is NULL ! \n");
            return;
        }
        m_pCurrentWidget = pWidget;
        ConnectCurrentWidget(pWidget);
        m_CurrentInfo = target;
        SetTitleOfCurrent(pWidget);
        if (pWidget->IsScrollable()) {
            pWidget->setGeometry(0, 0, width(), height());
            m_pScrollArea->setWidget(pWidget);
        } else {
            m_pScrollArea->hide();
            pWidget->setGeometry(0, StatusBarHeight(), width(), height() - StatusBarHeight());
        }
        pWidget->SetLogger(m_ptrLogger);
        if (!pWidget->Init()) {
            TRACE(3, "Unable to init widget\n");
            return;
        }
    }

    pWidget->AddNextWidgets(&m_NextWidgets);
    if (m_pStatusBar) {
        if (m_BackStack.isEmpty())
            m_pStatusBar->SetBackButton(false, QString());
        else
            m_pStatusBar->SetBackButton(true, m_BackStack.last().m_qsName);
    }
    if (pWidget->IsScrollable()) {
        m_pScrollArea->verticalScrollBar()->setMaximum(pWidget->height());
        m_pScrollArea->verticalScrollBar()->setValue(m_CurrentInfo.m_nScrollPosition);
        m_pScrollArea->show();
    } else {
        pWidget->show();
    }
}

void CNavigatorWidgetBase::slotEngineStateReplaced()
{
    // Heard inside the engine's call: the screens go once it has returned,
    // and a run of new states rebuilds them once.
    if (m_bRebuildDue)
        return;
    m_bRebuildDue = true;
    QMetaObject::invokeMethod(this, &CNavigatorWidgetBase::slotRebuildScreens, Qt::QueuedConnection);
}

void CNavigatorWidgetBase::slotRebuildScreens()
{
    m_bRebuildDue = false;
    if (m_CurrentInfo.m_qsClassName.isEmpty()) {
        DropParkedScreens();
        return;
    }
    SaveScrollPosition();
    const CWidgetInfo current = m_CurrentInfo;
    LeaveCurrentWidget();
    DropParkedScreens();
    SwitchTo(current);
}

void CNavigatorWidgetBase::DropParkedScreens()
{
    for (auto& parked : m_Cache)
        CLocalLoops::DeleteLater(parked.second.data());
    m_Cache.clear();
}

void CNavigatorWidgetBase::SaveScrollPosition()
{
    if (m_pCurrentWidget && m_pCurrentWidget->IsScrollable() && m_pScrollArea)
        m_CurrentInfo.m_nScrollPosition = m_pScrollArea->verticalScrollBar()->value();
}

void CNavigatorWidgetBase::Goto(const CWidgetInfo& info, bool bNoHistory)
{
    if (info == m_CurrentInfo)
        return;
    if (IsHistoryEnabled() && !bNoHistory) {
        SaveScrollPosition();
        m_BackStack.push_back(m_CurrentInfo);
    }
    SwitchTo(info);
}

void CNavigatorWidgetBase::GoBack()
{
    if (m_BackStack.isEmpty())
        return;
    const CWidgetInfo info = m_BackStack.takeLast();
    SwitchTo(info);
}

void CNavigatorWidgetBase::slotBack()
{
    GoBack();
}

void CNavigatorWidgetBase::slotGoto(CWidgetInfo NavigationInfo)
{
    Goto(NavigationInfo, false);
}

void CNavigatorWidgetBase::slotJump(CWidgetInfo NavigationInfo)
{
    m_BackStack.clear();
    if (NavigationInfo == m_CurrentInfo)
        return;
    SwitchTo(NavigationInfo);
}

void CNavigatorWidgetBase::slotJumpToHome()
{
    slotJump(GetHomeWidgetInfo());
}

void CNavigatorWidgetBase::slotGotoNext()
{
    if (m_pCurrentWidget && m_pCurrentWidget->HasOpenedPopUp()) {
        m_pCurrentWidget->ClosePopUps();
        return;
    }
    if (!m_NextWidgets.isEmpty())
        Goto(m_NextWidgets.first(), false);
}

void CNavigatorWidgetBase::slotReload()
{
    if (m_CurrentInfo.m_qsClassName.isEmpty())
        return;
    SaveScrollPosition();
    SwitchTo(m_CurrentInfo);
}

void CNavigatorWidgetBase::slotMakeRegionVisible(QRect rcRegion)
{
    if (!m_pCurrentWidget || !m_pCurrentWidget->IsScrollable() || !m_pScrollArea)
        return;
    const int nVisible = m_pScrollArea->height();
    if (rcRegion.height() > nVisible)
        rcRegion.moveTop(rcRegion.bottom() + 1 - nVisible);
    QScrollBar* pBar = m_pScrollArea->verticalScrollBar();
    pBar->setMaximum(m_pCurrentWidget->height());
    pBar->setValue(rcRegion.top());
    m_CurrentInfo.m_nScrollPosition = pBar->value();
}

void CNavigatorWidgetBase::slotSetBarTitle(QString qsTitle)
{
    if (m_pStatusBar)
        m_pStatusBar->SetBarTitle(qsTitle);
}

void CNavigatorWidgetBase::slotSetBarTitleWithColor(QString qsTitle, QColor qcColor)
{
    if (m_pStatusBar)
        m_pStatusBar->SetBarTitleWithColor(qsTitle, qcColor);
}

void CNavigatorWidgetBase::slotGotoSettingsNavigator(CWidgetInfo NavigationInfo)
{
    emit signalGotoSettingsNavigator(NavigationInfo);
}

void CNavigatorWidgetBase::slotGotoStandardNavigator(CWidgetInfo NavigationInfo)
{
    emit signalGotoStandardNavigator(NavigationInfo);
}

void CNavigatorWidgetBase::slotStatusBarResized()
{
    m_pScrollArea->setGeometry(0, StatusBarHeight(), width(), height() - StatusBarHeight());
}

bool CNavigatorWidgetBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Backspace:
            GoBack();
            return true;
        case Qt::Key_Left:
        case Qt::Key_Up:
            TRACE(6, "Rotary Down\n");
            return true;
        case Qt::Key_Right:
        case Qt::Key_Down:
            TRACE(6, "Rotary Up\n");
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Navigator
