#include "CQuarnaMusic_NavigatorWidget.h"

#include "monitor/CMusic_MockupWidget.h"
#include "stripsetup/CIO_InputsWidget.h"

#include "screens/CQuarna_DynWidget.h"
#include "screens/CQuarna_EQWidget.h"
#include "screens/CQuarna_RevWidget.h"
#include "screens/FxScreenJumpArgs.h"

#include "stripsetup/CLeftMusicWidget.h"
#include "stripsetup/CRightMusicWidget.h"
#include "stripsetup/CIO_MetersWidget.h"

#include "stripsetup/CMusic_MoveStripsWidget.h"
#include "monitor/CMusic_MonitorWidget.h"
#include "screens/CQuarna_PeeringWidget.h"

#include "shell/CQuarna_StatusBarWidget.h"
#include "shell/CTemplateWidget.h"

#include <memory>
#include <utility>

namespace Navigator {

CQuarnaMusic_NavigatorWidget::CQuarnaMusic_NavigatorWidget(CWidgetBase::DeviceIPC ptrQvenDeviceIPC,
                                                           CWidgetBase::Logger ptrLogger,
                                                           const QMap<int, CQuarna_Trigger*>* pTriggers,
                                                           QWidget* parent)
    : CNavigatorWidgetBase(std::move(ptrQvenDeviceIPC), std::move(ptrLogger), parent), m_pTriggers(pTriggers)
{
}

CQuarnaMusic_NavigatorWidget::~CQuarnaMusic_NavigatorWidget() = default;

QWidget* CQuarnaMusic_NavigatorWidget::CreateInputsWidget(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                                          const QList<QVariant>& listArguments, QWidget* parent)
{
    // The music mission's own inputs screen, under the common inputs screen's
    // key: the pager with the master volume strip beside each page.
    return new CIO_InputsWidget(ptrQvenDeviceIPC, listArguments, parent);
}

QWidget* CQuarnaMusic_NavigatorWidget::CreatePeeringWidget(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                                           const QList<QVariant>& listArguments, QWidget* parent)
{
    return new CQuarna_PeeringWidget(ptrQvenDeviceIPC, listArguments, parent);
}

void CQuarnaMusic_NavigatorWidget::slotlGetQuarnaTriggers(const QMap<int, CQuarna_Trigger*>** ppTriggers)
{
    if (ppTriggers)
        *ppTriggers = m_pTriggers;
}

QWidget* CQuarnaMusic_NavigatorWidget::CreateStatusBar(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                                       const QList<QVariant>&, QWidget* parent)
{
    // The base hands over the navigator's own link; the bar takes no
    // arguments.
    return new CQuarna_StatusBarWidget(0, 0, QString(), ptrQvenDeviceIPC, {}, parent);
}

void CQuarnaMusic_NavigatorWidget::RegisterWidgets()
{
    // The FX jump lists carry new side-panel creators; the panels' layer
    // lies above the screens that build the lists.
    FxScreenJumpArgs::InstallCreatorFactories(
        [] { return std::make_shared<const CLeftMusicWidget::CLeftMusicWidgetCreator>(); },
        [] { return std::make_shared<const CRightMusicWidget::CRightMusicWidgetCreator>(); });
    RegisterWidget(QStringLiteral("CTemplateWidget"), &CreateWidget<CTemplateWidget>);
    RegisterWidget(QStringLiteral("CQuarna_PeeringWidget"), &CreatePeeringWidget);
    RegisterWidget(QStringLiteral("CQuarna_EQWidget"), &CreateWidget<CQuarna_EQWidget>);
    RegisterWidget(QStringLiteral("CQuarna_DynWidget"), &CreateWidget<CQuarna_DynWidget>);
    RegisterWidget(QStringLiteral("CQuarna_RevWidget"), &CreateWidget<CQuarna_RevWidget>);
    RegisterWidget(QStringLiteral("CMusic_MonitorWidget"), &CreateWidget<CMusic_MonitorWidget>);
    RegisterWidget(QStringLiteral("CMusic_MoveStripsWidget"), &CreateWidget<CMusic_MoveStripsWidget>);
    RegisterWidget(QStringLiteral("CMusic_MockupWidget"), &CreateWidget<CMusic_MockupWidget>);
    RegisterWidget(QStringLiteral("CIO_MetersWidget"), &CreateWidget<CIO_MetersWidget>);
    RegisterWidget(QStringLiteral("CQuarna_InputsWidget"), &CreateInputsWidget);
}

CWidgetInfo CQuarnaMusic_NavigatorWidget::GetHomeWidgetInfo()
{
    return CWidgetInfo(QStringLiteral("CMusic_MonitorWidget"), QStringLiteral("Monitor"));
}

bool CQuarnaMusic_NavigatorWidget::IsHistoryEnabled()
{
    return false;
}

} // namespace Navigator
