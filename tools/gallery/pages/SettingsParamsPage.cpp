// Every kind of settings parameter in its rows under the settings look:
// on/off switches (on, off, inverted, read-only), names (one with non-ASCII
// text, one read-only), value read-outs (integer and real, one driven by
// the encoder and framed, one read-only), multi-choice buttons (integer,
// boolean, disabled), and the action, command and navigation buttons,
// enabled and disabled.

#include "../CGalleryRegistry.h"
#include "../SettingsGalleryFrame.h"

#include "settings/CRow.h"

namespace {

using Navigator::SettingsRows::CRow;
using UI_Components::CMultiChoiceWidget_Item;

const char* const kSettingsTree =
    R"({"path":"$","value":{)"
    R"("net":{"dhcp":true,"mdns":false,"name":"Bühne ＆ Sänger","serial":"QX-0042"},)"
    R"("out":{"gain":-60,"delay":1.25,"temp":412},)"
    R"("fan":{"mode":2,"auto":true},)"
    R"("_oem_ui_process_engine":{"rotary_button":{"mode":2,"control":{"alternate":)"
    R"({"values":[{"path":"$.out","name":"gain"},{"path":""}]}}}}}})";

QWidget* MakeSettingsParamsPage()
{
    CSettingsGalleryFrame frame(kSettingsTree, {"CRow_Params", "CRow_Title"},
                                {"CParamOnOff", "CParamString", "CParamValue", "CParamMultiChoice", "CParamAction",
                                 "CParamCommand", "CParamGoto"});
    auto* pPage = frame.Page();
    const auto row = [pPage](const char* pszTitle, bool bLegend) {
        return static_cast<CRow*>(pPage->addRowParams(QString::fromUtf8(pszTitle), QImage(), bLegend, QImage()));
    };
    const CConfirmInfo none;
    const CConfirmInfo ask{true, QStringLiteral("Are you sure ?"), QString()};

    pPage->addTitle(QStringLiteral("Switches"), false, false);
    CRow* pSwitches = row("On, off (asks), inverted", false);
    pSwitches->addParamOnOff(QStringLiteral("$.net"), QStringLiteral("dhcp"), QString(),
                             g_pDefs->GetOnOffButtonStyleSheet(), none, false, false);
    pSwitches->addParamOnOff(QStringLiteral("$.net"), QStringLiteral("mdns"), QString(),
                             g_pDefs->GetOnOffButtonStyleSheet(), ask, false, false);
    pSwitches->addParamOnOff(QStringLiteral("$.net"), QStringLiteral("mdns"), QString(),
                             g_pDefs->GetOnOffButtonStyleSheet(), none, false, true);
    // The caption is the button's text, and the label in the legend band.
    row("Captioned", true)
        ->addParamOnOff(QStringLiteral("$.net"), QStringLiteral("dhcp"), QStringLiteral("On"), QString(), none, false,
                        false);
    CRow* pLocked = row("Read-only on and off", false);
    pLocked->addParamOnOff(QStringLiteral("$.net"), QStringLiteral("dhcp"), QString(),
                           g_pDefs->GetOnOffButtonStyleSheet(), none, true, false);
    pLocked->addParamOnOff(QStringLiteral("$.net"), QStringLiteral("mdns"), QString(),
                           g_pDefs->GetOnOffButtonStyleSheet(), none, true, false);

    pPage->addTitle(QStringLiteral("Names"), false, false);
    row("Device name", false)
        ->addParamString(QStringLiteral("$.net"), QStringLiteral("name"), QStringLiteral("Name"),
                         g_pDefs->GetValueButtonStyleSheet(1), false);
    row("Serial number (read-only)", false)
        ->addParamString(QStringLiteral("$.net"), QStringLiteral("serial"), QString(),
                         g_pDefs->GetValueButtonStyleSheet(0), true);

    pPage->addTitle(QStringLiteral("Values"), false, false);
    CRow* pValues = row("Gain (encoder), delay", true);
    pValues->addParamValue(QStringLiteral("$.out"), QStringLiteral("gain"), QStringLiteral("Gain"), -960, 120, 5, 0,
                           -960, 10, QStringLiteral("%-2.1f dB"), QString(), false, false);
    pValues->addParamValue(QStringLiteral("$.out"), QStringLiteral("delay"), QStringLiteral("Delay"), 0.0, 2.5, 0.01,
                           0.0, 0.0, QStringLiteral("%.2f ms"), QString(), false, false);
    row("Temperature (read-only)", false)
        ->addParamValue(QStringLiteral("$.out"), QStringLiteral("temp"), QString(), 0, 1000, 1, 0, 0, 10,
                        QStringLiteral("%.1f °C"), QString(), true, false);

    pPage->addTitle(QStringLiteral("Choices"), false, false);
    const QVector<CMultiChoiceWidget_Item> speeds{CMultiChoiceWidget_Item(QStringLiteral("Off"), QStringLiteral("0"), 0),
                                                  CMultiChoiceWidget_Item(QStringLiteral("Slow"), QStringLiteral("S"), 1),
                                                  CMultiChoiceWidget_Item(QStringLiteral("Fast"), QStringLiteral("F"), 2)};
    const QVector<CMultiChoiceWidget_Item> onOff{CMultiChoiceWidget_Item(QStringLiteral("Manual"), QStringLiteral("M"), 0),
                                                 CMultiChoiceWidget_Item(QStringLiteral("Auto"), QStringLiteral("A"), 1)};
    row("Fan speed", false)
        ->addParamMultiChoice(QStringLiteral("$.fan"), QStringLiteral("mode"), QString(), speeds,
                              g_pDefs->GetMultiChoiceStyleSheet(180), none, false);
    CRow* pChoices = row("Boolean, disabled", false);
    pChoices->addParamMultiChoiceBool(QStringLiteral("$.fan"), QStringLiteral("auto"), QString(), onOff,
                                      g_pDefs->GetMultiChoiceStyleSheet(180), none, false);
    pChoices->addParamMultiChoice(QStringLiteral("$.fan"), QStringLiteral("mode"), QString(), speeds,
                                  g_pDefs->GetMultiChoiceStyleSheet(180), none, true);

    pPage->addTitle(QStringLiteral("Buttons"), false, false);
    CRow* pButtons = row("Action, command, navigation", false);
    pButtons->addParamAction(QStringLiteral("$.actions"), QStringLiteral("add"), QStringLiteral("true"),
                             g_pDefs->GetPlusMinusButtonStyleSheet(1), 0, none, false);
    pButtons->addParamCommand(QStringLiteral("reset"), g_pDefs->GetDeleteButtonStyleSheet(), ask, false);
    pButtons->addParamGoto(CWidgetInfo(QStringLiteral("_SettingsOutputs"), QStringLiteral("Outputs")),
                           g_pDefs->GetCreateActionButtonStyleSheet());
    CRow* pDisabled = row("Disabled action and command", false);
    pDisabled->addParamAction(QStringLiteral("$.actions"), QStringLiteral("remove"), QStringLiteral("true"),
                              g_pDefs->GetPlusMinusButtonStyleSheet(0), 0, none, true);
    pDisabled->addParamCommand(QStringLiteral("reset"), g_pDefs->GetDeleteButtonStyleSheet(), none, true);

    return frame.Finish();
}

const bool s_settingsParamsPageRegistered = CGalleryRegistry::Add(QStringLiteral("settings_params"), QStringLiteral("Settings parameters"),
                                                &MakeSettingsParamsPage);

} // namespace
