#include "stripsetup/CIO_InputsWidget.h"

#include "stripsetup/CIO_MasterVolumeWidget.h"

#include <utility>

namespace Navigator {

using Monitoring_Helpers::CIO_MasterVolumeWidget;

CIO_InputsWidget::CIO_InputsWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent)
    : CQuarna_InputsWidget(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
{
}

CIO_InputsWidget::~CIO_InputsWidget() = default;

void CIO_InputsWidget::AddNextWidgets(QVector<CWidgetInfo>* pNext)
{
    if (pNext)
        pNext->append(CWidgetInfo(QStringLiteral("CMusic_MonitorWidget"), QStringLiteral("Monitor")));
}

QObject* CIO_InputsWidget::CreateSideWidget(const DeviceIPC& ptrQvenDeviceIPC)
{
    auto* pStrip = new CIO_MasterVolumeWidget(ptrQvenDeviceIPC, nullptr);
    using Strip = CIO_MasterVolumeWidget;
    connect(pStrip, qOverload<std::string, std::string, bool>(&Strip::signalSetValue_AbsolutePath), this,
            qOverload<std::string, std::string, bool>(&CIO_InputsWidget::slotSetValue_AbsolutePath));
    connect(pStrip, qOverload<std::string, std::string, int>(&Strip::signalSetValue_AbsolutePath), this,
            qOverload<std::string, std::string, int>(&CIO_InputsWidget::slotSetValue_AbsolutePath));
    connect(pStrip, qOverload<std::string, std::string, std::string>(&Strip::signalSetValue_AbsolutePath), this,
            qOverload<std::string, std::string, std::string>(&CIO_InputsWidget::slotSetValue_AbsolutePath));
    connect(pStrip, qOverload<std::string, SharedConstJsonDocument>(&Strip::signalSetValue_AbsolutePath), this,
            qOverload<std::string, SharedConstJsonDocument>(&CIO_InputsWidget::slotSetValue_AbsolutePath));
    connect(pStrip, &Strip::signalConfigure_RotaryButton, this, &CIO_InputsWidget::slotConfigure_RotaryButton);
    connect(pStrip, &Strip::signalJump, this, &CIO_InputsWidget::slotJump);
    connect(pStrip, &Strip::signalGotoSettingsNavigator, this, &CIO_InputsWidget::slotGotoSettingsNavigator);
    return pStrip;
}

void CIO_InputsWidget::slotSetValue_AbsolutePath(std::string strAbsolutePath, SharedConstJsonDocument ptrjsValue)
{
    if (ptrjsValue)
        SetValue_AbsolutePath(strAbsolutePath, *ptrjsValue, true);
}

void CIO_InputsWidget::slotSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, bool bValue)
{
    SetValue_AbsolutePath(strAbsolutePath, strName, bValue, true);
}

void CIO_InputsWidget::slotSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, int iValue)
{
    SetValue_AbsolutePath(strAbsolutePath, strName, iValue, true);
}

void CIO_InputsWidget::slotSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName,
                                                 std::string strText)
{
    SetValue_AbsolutePath(strAbsolutePath, strName, strText, true);
}

void CIO_InputsWidget::slotConfigure_RotaryButton(SharedConstJsonDocument ptrjsConfig)
{
    Configure_RotaryButton(ptrjsConfig);
}

void CIO_InputsWidget::slotJump(CWidgetInfo NavigationInfo)
{
    emit signalJump(NavigationInfo);
}

void CIO_InputsWidget::slotGotoSettingsNavigator(CWidgetInfo NavigationInfo)
{
    emit signalGotoSettingsNavigator(NavigationInfo);
}

} // namespace Navigator
