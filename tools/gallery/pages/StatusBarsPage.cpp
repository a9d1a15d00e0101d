// The navigators' status bars: the generic bar with a back label, and the
// device bar idle and with every indicator lit.

#include "../CGalleryDeviceLink.h"
#include "../CGalleryRegistry.h"

#include "shell/CQuarna_StatusBarWidget.h"
#include "shell/CStatusBarWidget.h"
#include "shell/qt_qven_logger.h"

#include "json/JsonMembers.h"
#include "json/JsonParse.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>

namespace {

using oem_ui_process::qt_oem_qven_device_ipc_interface;

// A link with no device behind it: the page feeds the bars through its
// signals and drops whatever they write.
void AddRow(QVBoxLayout* pLayout, QWidget* pPage, const char* pszCaption, Navigator::CStatusBarWidget* pBar)
{
    pLayout->addWidget(new QLabel(QString::fromLatin1(pszCaption), pPage));
    pBar->setFixedWidth(800);
    pLayout->addWidget(pBar);
}

QWidget* MakeStatusBarsPage()
{
    auto* pPage = new QWidget();
    pPage->setStyleSheet(QStringLiteral("QLabel { color: white; } QWidget#StatusBarsPage { background: #202020; }"));
    pPage->setObjectName(QStringLiteral("StatusBarsPage"));
    auto* pLayout = new QVBoxLayout(pPage);
    const auto link = std::make_shared<CGalleryDeviceLink>(std::string());
    const auto logger = std::make_shared<oem_ui_process::qt_qven_logger>(link);
    logger->Init();

    auto* pGeneric = new Navigator::CStatusBarWidget(link, {}, pPage);
    pGeneric->SetBarTitle(QStringLiteral("Logs"));
    pGeneric->SetBackButton(true, QStringLiteral("Settings"));
    AddRow(pLayout, pPage, "generic bar, back label shown", pGeneric);

    auto* pIdle = new Navigator::CQuarna_StatusBarWidget(0, 0, QString(), link, {}, pPage);
    pIdle->SetBarTitle(QStringLiteral("Monitor"));
    AddRow(pLayout, pPage, "device bar, idle", pIdle);

    auto* pBusy = new Navigator::CQuarna_StatusBarWidget(
        1, 2, QStringLiteral("$.talk.t%1"), link, {}, pPage);
    pBusy->SetBarTitle(QStringLiteral("Inputs"));
    pBusy->SetLogger(logger);
    AddRow(pLayout, pPage, "device bar: phantom power, clip, cuts, talk, PoE, MIDI in, warning logged", pBusy);

    for (Navigator::CStatusBarWidget* pBar : {pGeneric, static_cast<Navigator::CStatusBarWidget*>(pIdle),
                                             static_cast<Navigator::CStatusBarWidget*>(pBusy)})
        pBar->Init();
    // The idle bar keeps its first look.
    pIdle->Sleep();

    using Link = qt_oem_qven_device_ipc_interface;
    link->Emit(&Link::signalSet,
               R"({"path":"$","value":{"ios":[{"configuration":{"sampleRate":44100}}],"_modules":[)"
               R"({"id":154,"custom":{"ins":{"channels":[{"cut":true,"m48V":true},{"cut":false,"m48V":false}]}}},)"
               R"({"id":155,"custom":{"ins":{"channels":[{"cut":false},{"cut":true}]}}},)"
               R"({"id":158,"custom":{"ins":{"channels":[{"cut":true}]}}},{"id":201,"enabled":true}],)"
               R"("talk":{"t1":true},"_oem_ui_process_engine":{"quarna_settings":{"psu":{"PoE":true}}}}})");
    link->Emit(&Link::signalStatus, R"({"path":"$","value":{"network":{"PTP":{"Status":)"
                                    R"({"Interfaces":[{"State":5}],"LockStatus":3}}},)"
                                    R"("_modules":[{"id":201,"state":{"receiving":true,"emitting":false}}]}})");
    link->Emit(&Link::signalMonitoringMeters,
               R"({"path":"$._oem_ui_process_engine.monitoring_meters","value":{"ov_clips":2}})");
    link->Emit(&Link::signalLogs,
               R"({"logs":[{"user":true,"category":"Engine","severity":3,"code":0,"message":"w"}]})");
    return pPage;
}

const bool s_statusBarsPageRegistered =
    CGalleryRegistry::Add(QStringLiteral("status-bars"), QStringLiteral("Status bars"), &MakeStatusBarsPage);

} // namespace
