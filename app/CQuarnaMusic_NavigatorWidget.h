#pragma once

// The standard navigator of the music mission: its registry of the mixing
// screens, the monitor screen as home, the device's status bar and no back
// history. Screens that need the trigger map ask for it through
// signalGetQuarnaTriggers, which slotlGetQuarnaTriggers answers.

#include "shell/CNavigatorWidgetBase.h"
#include "shell/CStatusBarWidget.h"

#include <QMap>

class CQuarna_Trigger;

namespace Navigator {

class CQuarnaMusic_NavigatorWidget : public CNavigatorWidgetBase {
    Q_OBJECT

public:
    // pTriggers is the main window's map and is not owned.
    CQuarnaMusic_NavigatorWidget(CWidgetBase::DeviceIPC ptrQvenDeviceIPC, CWidgetBase::Logger ptrLogger,
                                 const QMap<int, CQuarna_Trigger*>* pTriggers, QWidget* parent);
    ~CQuarnaMusic_NavigatorWidget() override;

    // The creators that the settings navigator registers too.
    static QWidget* CreateInputsWidget(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                       const QList<QVariant>& listArguments, QWidget* parent);
    static QWidget* CreatePeeringWidget(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                        const QList<QVariant>& listArguments, QWidget* parent);

public slots:
    // Writes the trigger map's address to *ppTriggers; nothing when it is null.
    void slotlGetQuarnaTriggers(const QMap<int, CQuarna_Trigger*>** ppTriggers);

protected:
    QWidget* CreateStatusBar(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC, const QList<QVariant>& listArguments,
                             QWidget* parent) override;
    void RegisterWidgets() override;
    CWidgetInfo GetHomeWidgetInfo() override;
    bool IsHistoryEnabled() override;

private:
    const QMap<int, CQuarna_Trigger*>* m_pTriggers;
};

} // namespace Navigator
