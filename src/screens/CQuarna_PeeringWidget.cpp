#include "screens/CQuarna_PeeringWidget.h"

#include "screens/CDevicesWidget.h"
#include "screens/PeeringJson.h"

#include "shell/CQuarna_Defs.h"
#include "shell/CQuarna_Properties.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <utility>

namespace Navigator {

using Quarna_PeeringWidget_private::CDevicesWidget;
using Quarna_PeeringWidget_private::kPeeringTraceFile;
using Quarna_PeeringWidget_private::PeeringMember;
using Quarna_PeeringWidget_private::PeeringText;

namespace {

const QRect kTileColumn(0, 40, 150, 408);

} // namespace

CQuarna_PeeringWidget::CQuarna_PeeringWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments,
                                             QWidget* parent)
    : CWidgetBase(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
{
    SetupForm("Monitoring_Sources", QSize(400, 300));
    setWindowTitle(QCoreApplication::translate("Quarna_Peering", "Form"));
}

CQuarna_PeeringWidget::~CQuarna_PeeringWidget()
{
    if (m_pDevices)
        emit m_pDevices->signalSaveScrollPos(m_pDevices->GetScrollArea()->verticalScrollBar()->value());
}

void CQuarna_PeeringWidget::AddNextWidgets(QVector<CWidgetInfo>* pNext)
{
    if (pNext)
        pNext->append(CWidgetInfo(QStringLiteral("CMusic_MonitorWidget"), QStringLiteral("Monitor")));
}

bool CQuarna_PeeringWidget::IsScrollable()
{
    return false;
}

bool CQuarna_PeeringWidget::HasBarTitle()
{
    return true;
}

bool CQuarna_PeeringWidget::KeepAlive()
{
    return false;
}

std::string CQuarna_PeeringWidget::GetRootPath()
{
    return "$._oem_ui_process_engine.monitoring";
}

void CQuarna_PeeringWidget::AddHeaderLabels(QWidget* pScreen)
{
    const struct {
        QRect rc;
        const char* pszText;
    } headers[] = {{QRect(0, 0, 150, 40), "Devices"},
                   {QRect(150, 0, 450, 40), "Modules"},
                   {QRect(600, 0, 100, 40), "Inputs"},
                   {QRect(700, 0, 100, 40), "Outputs"}};
    for (const auto& header : headers) {
        auto* pLabel = new QLabel(QString::fromLatin1(header.pszText), pScreen);
        pLabel->setGeometry(header.rc);
        pLabel->setStyleSheet(g_pDefs->GetPeeringTabLabelStyleSheet());
        pLabel->show();
    }
}

void CQuarna_PeeringWidget::Build(const std::string& strPath, const JsonValue& jsValue)
{
    AddHeaderLabels(this);

    m_pDevices = new CDevicesWidget(this);
    m_pDevices->setGeometry(kTileColumn);
    m_pDevices->show();
    connect(this, &CQuarna_PeeringWidget::signalSetScrollPosition, m_pDevices, &CDevicesWidget::slotSetScrollPosition);
    connect(m_pDevices, &CDevicesWidget::signalSaveScrollPos, this, &CQuarna_PeeringWidget::slotSaveScrollPos);
    connect(m_pDevices, &CDevicesWidget::signalGetConfig, this, &CQuarna_PeeringWidget::slotGetConfig);
    connect(m_pDevices, &CDevicesWidget::signalSetValue_AbsolutePath, this,
            &CQuarna_PeeringWidget::slotSetValue_AbsolutePath);

    const SharedJsonDocument ptrjsAnswer = NewJsonDocument();
    const JsonValue* pResult = nullptr;
    if (ptrjsAnswer && Query("devices", ptrjsAnswer))
        pResult = PeeringMember(ptrjsAnswer.get(), "result");
    if (!pResult || !pResult->IsArray()) {
        TraceLog(3, kPeeringTraceFile, __LINE__,
                 "Query failed or entry \"result\" not present or not an array\n");
        return;
    }
    if (const JsonValue* pModules = JsonPathFind(strPath, &jsValue, "$._modules"))
        m_pDevices->SetDevices(*pResult, *pModules);
    else
        m_pDevices->SetDevices(*pResult);
}

void CQuarna_PeeringWidget::onSet(const JsonDocument& document)
{
    const std::string path = PeeringText(PeeringMember(&document, "path"));
    const JsonValue* pValue = PeeringMember(&document, "value");
    const JsonValue& value = pValue ? *pValue : JsonSharedNull();
    if (!m_bBuilt) {
        Build(path, value);
        m_bBuilt = true;
        update();
        return;
    }
    m_pDevices->OnSet(path, value);
    if (JsonPathFind(path, &value, "$._modules"))
        m_pDevices->UpdatePeerStates(value);
}

void CQuarna_PeeringWidget::onStatus(const JsonDocument& document)
{
    if (!m_pDevices)
        return;
    if (const JsonValue* pValue = PeeringMember(&document, "value"))
        m_pDevices->UpdatePeerStates(*pValue);
}

void CQuarna_PeeringWidget::slotSaveScrollPos(int iPos)
{
    SetValue_AbsolutePath(kPagePath, "devices_scroll_pos", iPos, true);
}

void CQuarna_PeeringWidget::slotGetConfig(const SharedJsonDocument& ptrConfig, bool bAddEngineConfig)
{
    GetConfig(ptrConfig, bAddEngineConfig);
}

void CQuarna_PeeringWidget::slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const JsonValue& jsValue)
{
    SetValue_AbsolutePath(strAbsolutePath, jsValue, true);
}

void CQuarna_PeeringWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(10, 10, 10));
    if (m_bBuilt) {
        painter.fillRect(kTileColumn, QColor(38, 38, 38));
        return;
    }
    CQuarna_Properties* pProperties = CQuarna_Properties::Instance();
    painter.setPen(pProperties->TextColor());
    painter.setFont(pProperties->Font());
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No device discovered"));
}

} // namespace Navigator
