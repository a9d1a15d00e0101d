#pragma once

// The music mission's inputs screen: the inputs pager with the master volume
// strip beside every analog-input page. The strip's writes and navigation
// requests come through this screen, which owns the device link and the
// navigator's connections. The home key leads from here to the monitor.

#include "screens/CQuarna_InputsWidget.h"

#include <string>

namespace Navigator {

class CIO_InputsWidget : public CQuarna_InputsWidget {
    Q_OBJECT

public:
    CIO_InputsWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CIO_InputsWidget() override;

    void AddNextWidgets(QVector<CWidgetInfo>* pNext) override;

public slots:
    void slotSetValue_AbsolutePath(std::string strAbsolutePath, SharedConstJsonDocument ptrjsValue);
    void slotSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, bool bValue);
    void slotSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, int iValue);
    void slotSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, std::string strText);
    void slotConfigure_RotaryButton(SharedConstJsonDocument ptrjsConfig);
    void slotJump(CWidgetInfo NavigationInfo);
    void slotGotoSettingsNavigator(CWidgetInfo NavigationInfo);

protected:
    QObject* CreateSideWidget(const DeviceIPC& ptrQvenDeviceIPC) override;
};

} // namespace Navigator
