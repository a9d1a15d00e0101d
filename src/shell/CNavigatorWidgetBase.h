#pragma once

// A navigator fills the 800 x 480 touch screen: a status bar across the top
// and, below it, exactly one current screen. It creates screens by class
// name from its registry, switches between the screens that navigation
// records name, keeps a back stack and the home key's "next" targets, parks
// the screens that ask to stay alive, and puts scrollable screens into a
// touch-scrolled area. Screens ask for navigation only through their
// signals, which are connected exactly while a screen is current.

#include "shell/CWidgetBase.h"
#include "shell/CWidgetInfo.h"

#include <QColor>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

class QScrollArea;

namespace Navigator {

class CStatusBarWidget;

// Creates one screen class; the parent is the navigator.
using WidgetCreator = QWidget* (*)(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                   const QList<QVariant>& listArguments, QWidget* parent);

// The creator of a screen class with the usual constructor.
template <class TWidget>
QWidget* CreateWidget(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC, const QList<QVariant>& listArguments,
                      QWidget* parent)
{
    return new TWidget(ptrQvenDeviceIPC, listArguments, parent);
}

class CNavigatorWidgetBase : public QWidget {
    Q_OBJECT

public:
    // Connects the navigator-switch signals to the parent's slots of the same
    // name when it has them.
    CNavigatorWidgetBase(CWidgetBase::DeviceIPC ptrQvenDeviceIPC, CWidgetBase::Logger ptrLogger, QWidget* parent);
    ~CNavigatorWidgetBase() override;

    // Creates the status bar and shows the home screen; false without a link
    // or when the status bar cannot be made or initialised.
    bool Init();
    // The one operation that changes the current screen.
    void SwitchTo(const CWidgetInfo& info);
    void Goto(const CWidgetInfo& info, bool bNoHistory);
    void GoBack();

    CStatusBarWidget* GetStatusBar() const { return m_pStatusBar; }
    CWidgetBase* GetCurrentWidget() const { return m_pCurrentWidget; }
    const CWidgetInfo& GetCurrentInfo() const { return m_CurrentInfo; }
    const QVector<CWidgetInfo>& GetBackStack() const { return m_BackStack; }
    const QVector<CWidgetInfo>& GetNextWidgets() const { return m_NextWidgets; }
    QScrollArea* GetScrollArea() const { return m_pScrollArea; }
    // A load of the engine's state has ended and the screens built before
    // it are still to be built again (queued).
    bool IsRebuildDue() const { return m_bRebuildDue; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signalOnErrorUpdate(bool bErrorOrWarningPresent, bool bReportingRestarted,
                             std::vector<std::string>& strVecErrors, std::vector<std::string>& strVecWarnings);
    void signalGotoSettingsNavigator(CWidgetInfo NavigationInfo);
    void signalGotoStandardNavigator(CWidgetInfo NavigationInfo);

public slots:
    void slotBack();
    void slotGoto(CWidgetInfo NavigationInfo);
    void slotJump(CWidgetInfo NavigationInfo);
    void slotJumpToHome();
    void slotGotoNext();
    void slotReload();
    void slotMakeRegionVisible(QRect rcRegion);
    void slotSetBarTitle(QString qsTitle);
    void slotSetBarTitleWithColor(QString qsTitle, QColor qcColor);
    void slotGotoSettingsNavigator(CWidgetInfo NavigationInfo);
    void slotGotoStandardNavigator(CWidgetInfo NavigationInfo);

protected slots:
    void slotStatusBarResized();

private slots:
    void slotEngineStateReplaced();
    void slotRebuildScreens();

protected:
    virtual QWidget* CreateStatusBar(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                     const QList<QVariant>& listArguments, QWidget* parent);
    virtual void RegisterWidgets() = 0;
    virtual CWidgetInfo GetHomeWidgetInfo() = 0;
    virtual bool IsHistoryEnabled() = 0;
    // The six navigation signals of a screen or panel: back, goto, jump,
    // reload and title queued, the coloured title direct.
    virtual void ConnectNavigationSignals(QObject* pWidget);
    virtual void DisconnectNavigationSignals(QObject* pWidget);

    // Adds a screen class to the registry; RegisterWidgets calls it.
    void RegisterWidget(const QString& qsClassName, WidgetCreator creator);

private:
    void ConnectCurrentWidget(CWidgetBase* pWidget);
    void DisconnectCurrentWidget(CWidgetBase* pWidget);
    void LeaveCurrentWidget();
    // The status-bar title and, with bShowTitle false, an empty one.
    void SetTitleOfCurrent(CWidgetBase* pWidget);
    void SaveScrollPosition();
    int StatusBarHeight() const;
    QPointer<CWidgetBase>* FindCached(const CWidgetInfo& info);
    void DropParkedScreens();

    QScrollArea* m_pScrollArea = nullptr;
    CWidgetBase::DeviceIPC m_ptrQvenDeviceIPC;
    CWidgetBase::Logger m_ptrLogger;
    QPointer<CStatusBarWidget> m_pStatusBar;
    QMap<QString, WidgetCreator> m_Registry;
    QVector<CWidgetInfo> m_BackStack;
    QPointer<CWidgetBase> m_pCurrentWidget;
    CWidgetInfo m_CurrentInfo;
    // Parked screens by their records; a screen is found again by an equal
    // record, which is why a list searched by equality serves.
    std::vector<std::pair<CWidgetInfo, QPointer<CWidgetBase>>> m_Cache;
    QVector<CWidgetInfo> m_NextWidgets;
    bool m_bRebuildDue = false;
};

} // namespace Navigator
