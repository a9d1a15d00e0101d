// The triggers list (an input, an output and a trigger of no known type,
// the connector serving GPIO) above the page of the input trigger: its
// signal type and three actions placed in the shipped action catalogue's
// menu, the last a new one that took the menu's first function.

#include "../CGalleryDeviceLink.h"
#include "../CGalleryRegistry.h"

#include "settings/CClassParam_properties.h"
#include "settings/CClassRow_Properties.h"
#include "settings/CQuarna_TriggerWidget.h"
#include "settings/CQuarna_TriggersWidget.h"

#include "shell/CQuarna_Defs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QVBoxLayout>

#include <memory>

namespace {

using Navigator::SettingsRows::CQuarna_TriggerWidget;
using Navigator::SettingsRows::CQuarna_TriggersWidget;

const char* const kTriggerTree =
    R"({"path":"$","value":{"_modules":[{"id":201,"enabled":false}],"_oem_ui_process_engine":{)"
    R"("music":{"mixer":{"busses":[{"id":0,"name":"MIXER"},{"id":2,"name":"CUE1"},{"id":3,"name":"CUE2"}],)"
    R"("settings":{"mix_alt_mode":0}}},)"
    R"("actuatoring":{"triggers":[{"id":0,"name":"Foot switch","type":1,"actuator_id":0,"gpi":{"switch":1}},)"
    R"({"id":1,"name":"Red light","type":2,"actuator_id":1,"gpo":{"gate":1}},)"
    R"({"id":2,"name":"Unassigned","type":0,"actuator_id":2}],)"
    R"("actuators":[{"id":0,"enabled":true,"name":"","actions_list":[)"
    R"({"enabled":true,"path_name":"$._oem_ui_process_engine.music.mixer.busses[?(@.id==0)][0]",)"
    R"("value_name":"dim","switch":3,"options":{}},)"
    R"({"enabled":false,"path_name":"$._oem_ui_process_engine.music.mixer.settings","value_name":"mix_alt_mode",)"
    R"("switch":4,"options":{"assigned_value":2}},)"
    R"({"enabled":true,"path_name":"","value_name":"","switch":0,"options":{}}]}]}}}})";

QWidget* MakeTriggerPages()
{
    // The holders take the settings values when they are made, and keep
    // them once the standard sheet is back.
    const QString qsStandard = qApp->styleSheet();
    qApp->setStyleSheet(g_pDefs->GetSettingsApplicationStyleSheet());
    for (const char* pszClass : {"CRow_Title", "CRow_Params", "CRow_Goto"})
        Navigator::SettingsRows::CClassRow_Properties::Instance(QString::fromLatin1(pszClass));
    for (const char* pszClass : {"CParamOnOff", "CParamMultiChoice", "CParamAction"})
        Navigator::SettingsRows::CClassParam_properties::Instance(QString::fromLatin1(pszClass));
    qApp->setStyleSheet(qsStandard);

    auto* pFrame = new QWidget();
    pFrame->setStyleSheet(g_pDefs->GetSettingsApplicationStyleSheet());
    pFrame->setFixedWidth(800);
    auto* pLayout = new QVBoxLayout(pFrame);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(8);
    const auto ptrLink = std::make_shared<CGalleryDeviceLink>(kTriggerTree);

    auto* pList = new CQuarna_TriggersWidget(ptrLink, {QStringLiteral("gallery")}, pFrame);
    pList->resize(800, 480);
    pList->Init();
    pList->setFixedHeight(pList->height());
    pLayout->addWidget(pList);

    // The build puts the catalogue beside the programs.
    const QString qsCatalogueFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/music");
    auto* pTrigger = new CQuarna_TriggerWidget(ptrLink, {qsCatalogueFolder, 0}, pFrame);
    pTrigger->resize(800, 480);
    pTrigger->Init();
    pTrigger->setFixedHeight(pTrigger->height());
    pLayout->addWidget(pTrigger);

    pFrame->setFixedHeight(pList->height() + pTrigger->height() + pLayout->spacing());
    return pFrame;
}

const bool s_triggerPagesPageRegistered =
    CGalleryRegistry::Add(QStringLiteral("trigger_pages"), QStringLiteral("Trigger pages"), &MakeTriggerPages);

} // namespace
