// The device parameters under the settings look, each in a row of its own
// and filled from one device tree: the rate choosers (the A/D format open at
// the DXD/DSD rate), the PTP master and ST2022-7 switches, the boards' run
// numbers, the case temperature, the connector mode and the three levels of
// an action's menu.

#include "../CGalleryRegistry.h"
#include "../SettingsGalleryFrame.h"

#include "settings/CParamMultiChoice_ADAudioDataFormat.h"
#include "settings/CParamMultiChoice_Actions.h"
#include "settings/CParamMultiChoice_GPIO_MIDI_ConnectorMode.h"
#include "settings/CParamMultiChoice_SampleRate.h"
#include "settings/CParamQuarnaCaseTemperature.h"
#include "settings/CParam_BoardRevisions.h"
#include "settings/CParam_PTPMaster.h"
#include "settings/CParam_ST2022Mode.h"
#include "settings/CRow.h"

#include "json/Json.h"
#include "shell/CQuarna_Defs.h"

namespace {

using namespace Navigator::SettingsRows;

const char* const kTree =
    R"({"path":"$","value":{"ios":[{"configuration":{"sampleRate":352800},)"
    R"("capabilities":{"sampleRate":[44100,48000,88200,96000,176400,192000,352800]}}],)"
    R"("network":{"ST2022_7_mode":true},)"
    R"("_modules":[{"id":0,"state":{"temperature":41,"quarna":{"main_run":3,"front_run":1,"ui_run":7}}},)"
    R"({"id":2,"sync_source":{"module_id":2,"input_id":0}},)"
    R"({"id":154,"inputs_audio_data_format_at_352k8":2},{"id":201,"enabled":true}]}})";

QWidget* MakeDeviceParamsPage()
{
    CSettingsGalleryFrame frame(kTree, {"CRow_Title", "CRow_Params"},
                                {"CParamOnOff", "CParamString", "CParamValue", "CParamMultiChoice", "CParam_PTPMaster"});
    CSettingsRowsWidget_Impl* pPage = frame.Page();
    const QString qsToggle = g_pDefs->GetToggleButtonStyleSheet(true);
    const QString qsOnOff = g_pDefs->GetOnOffButtonStyleSheet();
    const auto row = [pPage](const char* pszTitle, const char* pszIcon, bool bLegend = false) {
        return static_cast<CRow*>(pPage->addRowParams(QString::fromUtf8(pszTitle),
                                                      pszIcon ? QImage(QString::fromLatin1(pszIcon)) : QImage(),
                                                      bLegend, QImage()));
    };
    pPage->addTitle(QStringLiteral("Device parameters"), true, false);
    row("Sampling Rate", ":/Samplerate")
        ->addParam(new CParamMultiChoice_SampleRate(QStringLiteral("$.ios[0].configuration"),
                                                    QStringLiteral("sampleRate"), QString(), qsToggle));
    row("A/D Mode in DXD/DSD", ":/Channel")
        ->addParam(new CParamMultiChoice_ADAudioDataFormat(QStringLiteral("$._modules[?(@.id==154)][0]"),
                                                           QStringLiteral("inputs_audio_data_format_at_352k8"),
                                                           QString(), qsToggle));
    row("PTP Master", ":/PTPMaster")->addParam(new CParam_PTPMaster(qsOnOff, nullptr));
    row("ST2022-7 mode", ":/Network")->addParam(new CParam_ST2022Mode(qsOnOff));
    row("Boards run", nullptr)->addParam(new CParam_BoardRevisions(g_pDefs->GetValueButtonStyleSheet(1)));
    row("Temperature", nullptr)
        ->addParam(new CParamQuarnaCaseTemperature(QStringLiteral("$._modules[?(@.id==0)][0].state"),
                                                   QStringLiteral("temperature"), QString(), 0, 200, 1, 0, 0, 1,
                                                   QStringLiteral("%.0f \u00B0C"), QString(), true));
    row("Connector", ":/GPI")
        ->addParam(new CParamMultiChoice_GPIO_MIDI_ConnectorMode(QStringLiteral("$._modules[?(@.id==201)][0]"),
                                                                 QStringLiteral("enabled"), QString(), qsToggle));

    // An action's menu: choosing a group rebuilds the component and the
    // function levels.
    SharedJsonDocument ptrMenu = NewJsonDocument();
    JsonParse(*ptrMenu, R"({"Monitor":{"Main":{"Mute":{},"Dim":{}}},"Talk":{"Talkback":{"Toggle":{}}}})");
    CParamMultiChoice_Actions* pLevels[3] = {};
    CRow* pActionRow = row("Action", ":/Actions", true);
    const char* const kLevelNames[] = {"Group", "Component", "Function"};
    for (int iLevel = 0; iLevel < 3; ++iLevel) {
        pLevels[iLevel] = new CParamMultiChoice_Actions(QString(), QString(), QString::fromLatin1(kLevelNames[iLevel]),
                                                        {}, g_pDefs->GetMultiChoiceStyleSheet(170), ptrMenu, iLevel,
                                                        0);
        pActionRow->addParam(pLevels[iLevel]);
    }
    for (int iLevel = 0; iLevel < 2; ++iLevel)
        QObject::connect(pLevels[iLevel], &CParamMultiChoice_Actions::signalParentItemChange, pLevels[iLevel + 1],
                         &CParamMultiChoice_Actions::slotParentItemChanged);
    pLevels[0]->SelectChoice(0);
    return frame.Finish();
}

const bool s_deviceParamsPageRegistered = CGalleryRegistry::Add(QStringLiteral("device_params"), QStringLiteral("Device parameters"),
                                                &MakeDeviceParamsPage);

} // namespace
