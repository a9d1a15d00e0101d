#include "settings/MusicSettingsPages.h"

#include "settings/CQuarna_Row_DebugColor.h"
#include "settings/CRow.h"
#include "settings/CRow_Delay.h"
#include "settings/CSettingsRowsWidget_Impl.h"
#include "settings/SettingsHardware.h"

#include "shell/CQuarna_Defs.h"
#include "widgets/CConfirmInfo.h"
#include "widgets/CMultiChoiceWidget_Item.h"

#include <QImage>

#include <array>

namespace Navigator::SettingsRows {

namespace {

// Pictures that the program does not embed load as empty images, and their
// rows draw no icon.
QImage MusicIcon(const char* pszName)
{
    return QImage(QString::fromLatin1(pszName));
}

CRow* AddParams(CSettingsRowsWidget_Impl* pPage, const QString& qsLabel, const char* pszIcon)
{
    return qobject_cast<CRow*>(pPage->addRowParams(qsLabel, pszIcon ? MusicIcon(pszIcon) : QImage(), false, QImage()));
}

void AddGoto(CSettingsRowsWidget_Impl* pPage, const QString& qsLabel, const char* pszTarget, const char* pszIcon,
             QList<QVariant> listArguments = {})
{
    pPage->addRowGoto(qsLabel, CWidgetInfo(QString::fromLatin1(pszTarget), qsLabel, std::move(listArguments)),
                      MusicIcon(pszIcon));
}

void AddTitle(CSettingsRowsWidget_Impl* pPage, const QString& qsText)
{
    pPage->addTitle(qsText, true, false);
}

void AddOnOff(CRow* pRow, const QString& qsPath, const QString& qsValueName, bool bInverted = false)
{
    pRow->addParamOnOff(qsPath, qsValueName, QString(), g_pDefs->GetOnOffButtonStyleSheet(), CConfirmInfo(), false,
                        bInverted);
}

struct ValueSpec {
    const char* pszValueName;
    const char* pszLabel;
    int iMin;
    int iMax;
    int iStep;
    int iDefault;
    int iOff;
    int iDivisor;
    const char* pszFormat;
};

void AddValue(CRow* pRow, const QString& qsPath, const ValueSpec& spec)
{
    pRow->addParamValue(qsPath, QString::fromLatin1(spec.pszValueName), QString::fromLatin1(spec.pszLabel),
                        spec.iMin, spec.iMax, spec.iStep, spec.iDefault, spec.iOff, spec.iDivisor,
                        QString::fromLatin1(spec.pszFormat), QString(), false, false);
}

void AddString(CRow* pRow, const QString& qsPath, const char* pszValueName, const char* pszLabel,
               const QString& qsStyleSheet)
{
    pRow->addParamString(qsPath, QString::fromLatin1(pszValueName), QString::fromLatin1(pszLabel), qsStyleSheet,
                         false);
}

CSettingsRowsWidget_Impl* NewPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                  const QList<QVariant>& listArguments, QWidget* parent)
{
    return CreateSettingsRowsPage(ptrQvenDeviceIPC, listArguments, parent);
}

} // namespace

QWidget* CreateSettingsRootPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC, const QList<QVariant>& listArguments,
                                QWidget* parent)
{
    CSettingsRowsWidget_Impl* pPage = NewPage(ptrQvenDeviceIPC, listArguments, parent);
    AddGoto(pPage, QObject::tr("General"), "_SettingsGeneral", ":/Settings");
    AddGoto(pPage, QObject::tr("Meters"), "_SettingsMeters", ":/Meters");
    AddTitle(pPage, QObject::tr("I/O"));
    AddGoto(pPage, QObject::tr("Audio Inputs"), "_SettingsInputs", ":/InOut");
    AddGoto(pPage, QObject::tr("Audio Outputs"), "_SettingsOutputs", ":/InOut");
    AddGoto(pPage, QObject::tr("Triggers"), "_SettingsTriggers", ":/Trigger", {QVariant(QStringLiteral("music"))});
    AddTitle(pPage, QObject::tr("Music"));
    AddGoto(pPage, QObject::tr("Mixing"), "_SettingsMixing", ":/Samplerate");
    AddGoto(pPage, QObject::tr("Monitoring"), "_SettingsMonitoring", ":/Monitoring");
    AddTitle(pPage, QObject::tr("Remote Control"));
    AddGoto(pPage, QObject::tr("OSC"), "_SettingsRemoteControl", ":/OSC");
    pPage->addNote(QString());
    AddGoto(pPage, QObject::tr("Info"), "_SettingsInfo", ":/Info");
    AddGoto(pPage, QObject::tr("Debug"), "_SettingsDebug", ":/Debug");
    AddGoto(pPage, QObject::tr("Exit"), "_SettingsExit", ":/Exit");
    return pPage;
}

QWidget* CreateSettingsDebugPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                 const QList<QVariant>& listArguments, QWidget* parent)
{
    CSettingsRowsWidget_Impl* pPage = NewPage(ptrQvenDeviceIPC, listArguments, parent);

    // Switching the loopback on un-hides the loopback module's I/O.
    if (CRow* pRow = AddParams(pPage, QObject::tr("Loopback"), ":/Loopback"))
        AddOnOff(pRow, QStringLiteral("$._modules[?(@.id==%1)][0].io_hidden").arg(10), QString(), true);

    if (CRow* pRow = AddParams(pPage, QObject::tr("Global mute"), ":/Undefined")) {
        const QString qsActions = QStringLiteral("$.actions");
        const QString qsMute = QStringLiteral("mute");
        pRow->addParamAction(qsActions, qsMute, QStringLiteral("true"), g_pDefs->GetPlusMinusButtonStyleSheet(1),
                             0, CConfirmInfo(), false);
        pRow->addParamAction(qsActions, qsMute, QStringLiteral("false"),
                             g_pDefs->GetPlusMinusButtonStyleSheet(0), 0, CConfirmInfo(), false);
    }

    AddTitle(pPage, QObject::tr("Mixer"));
    AddGoto(pPage, QObject::tr("Mixer"), "_SettingsMixer", ":/Settings");
    AddTitle(pPage, QObject::tr("Delays [samples]"));
    pPage->addRow(new CRow_Delay(g_pDefs->GetGreyButtonStyleSheet(), 11, pPage));
    AddTitle(pPage, QObject::tr("Colors"));
    pPage->addRow(new CQuarna_Row_DebugColor(g_pDefs->GetGreyButtonStyleSheet(), GetSettingsHardware(), pPage));
    return pPage;
}

QWidget* CreateSettingsInputsPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                  const QList<QVariant>& listArguments, QWidget* parent)
{
    CSettingsRowsWidget_Impl* pPage = NewPage(ptrQvenDeviceIPC, listArguments, parent);
    AddTitle(pPage, QObject::tr("Audio Inputs"));
    if (CRow* pRow = AddParams(pPage, QObject::tr("Generic AES67 Streams"), ":/InOut"))
        AddValue(pRow, QStringLiteral("$._oem_ui_process_engine.music.inputs_settings"),
                 {"ravenna_inputs", "Generic AES67 Streams", 0, 48, 2, 0, 0, 1, "%.0f"});
    // A note under the stream count, built as a row without parameters.
    AddParams(pPage, QObject::tr("(Changes will apply at next Quarna reboot)"), nullptr);
    return pPage;
}

QWidget* CreateSettingsMixingPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                  const QList<QVariant>& listArguments, QWidget* parent)
{
    struct Bus {
        const char* pszLabel;
        int iId;
    };
    // The two monitor busses (0 and 1) have no pan linking.
    static constexpr std::array<Bus, 10> kBusses{{{"CUE 1", 2},
                                                  {"CUE 2", 3},
                                                  {"CUE 3", 4},
                                                  {"CUE 4", 5},
                                                  {"CUE 5", 6},
                                                  {"REVERB", 7},
                                                  {"DYNAMICS", 8},
                                                  {"SEND 1", 9},
                                                  {"SEND 2", 10},
                                                  {"SEND 3", 11}}};

    CSettingsRowsWidget_Impl* pPage = NewPage(ptrQvenDeviceIPC, listArguments, parent);
    AddTitle(pPage, QObject::tr("MIXER Pans linking"));
    for (const Bus& bus : kBusses) {
        if (CRow* pRow = AddParams(pPage, QString::fromLatin1(bus.pszLabel), ":/Meters"))
            AddOnOff(pRow,
                     QStringLiteral("$._oem_ui_process_engine.music.mixer.busses[?(@.id==%1)][0]").arg(bus.iId),
                     QStringLiteral("pan_linked"));
    }
    return pPage;
}

QWidget* CreateSettingsMonitoringPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                      const QList<QVariant>& listArguments, QWidget* parent)
{
    const QString qsPath = QStringLiteral("$._oem_ui_process_engine.music.mixer.settings");
    CSettingsRowsWidget_Impl* pPage = NewPage(ptrQvenDeviceIPC, listArguments, parent);

    // Levels are in tenths of a dB.
    AddTitle(pPage, QObject::tr("Monitoring"));
    if (CRow* pRow = AddParams(pPage, QObject::tr("REF Level"), ":/Monitoring"))
        AddValue(pRow, qsPath, {"ref_level", "REF Level", -600, 0, 5, -200, 0, 10, "%-2.1f dB"});
    if (CRow* pRow = AddParams(pPage, QObject::tr("DIM Level"), ":/Dim"))
        AddValue(pRow, qsPath, {"dim_level", "DIM Level", -600, -60, 5, -200, 0, 10, "%-2.1f dB"});
    if (CRow* pRow = AddParams(pPage, QObject::tr("SOLO Exclusive"), ":/Monitoring"))
        AddOnOff(pRow, qsPath, QStringLiteral("solo_exclusive"));
    if (CRow* pRow = AddParams(pPage, QObject::tr("SOLO PFL"), ":/Monitoring"))
        AddOnOff(pRow, qsPath, QStringLiteral("solo_pfl"));
    if (CRow* pRow = AddParams(pPage, QObject::tr("TALK Latch"), ":/Talk"))
        AddOnOff(pRow, qsPath, QStringLiteral("talk_latch"));

    AddTitle(pPage, QObject::tr("MIX-ALT"));
    if (CRow* pRow = AddParams(pPage, QObject::tr("MIX-ALT Mode"), ":/Monitoring")) {
        CRow::MultiChoiceItems items;
        int iValue = 0;
        for (const char* pszChoice : {"MIX ALT", "MIX A/B", "SUB.1", "SUB.2"}) {
            const QString qsChoice = QString::fromLatin1(pszChoice);
            items.append(UI_Components::CMultiChoiceWidget_Item(qsChoice, qsChoice, iValue++));
        }
        pRow->addParamMultiChoice(qsPath, QStringLiteral("mix_alt_mode"), QObject::tr("MIX-ALT Mode"), items,
                                  g_pDefs->GetToggleButtonStyleSheet(true), CConfirmInfo(), false);
    }
    if (CRow* pRow = AddParams(pPage, QObject::tr("MIX ALT Crossfeed"), ":/Crossfeed"))
        AddValue(pRow, qsPath, {"mix_alt_crossfeed", "Crossfeed Level", 0, 100, 1, 0, 0, 1, "%.0f %%"});
    if (CRow* pRow = AddParams(pPage, QObject::tr("A/B or SUB Trim"), ":/Boost"))
        AddValue(pRow, qsPath, {"mix_alt_trim", "A/B or SUB Trim", -12, 12, 1, 0, 0, 1, "%.0f dB"});
    if (CRow* pRow = AddParams(pPage, QObject::tr("SUB Crossover"), ":/Crossover")) {
        AddOnOff(pRow, qsPath, QStringLiteral("mix_alt_crossover"));
        // The default 0 lies below the minimum: a reset gives 0, which the
        // engine reads as no crossover frequency set.
        AddValue(pRow, qsPath, {"mix_alt_crossover_freq", "Crossover Frequency", 20, 1000, 1, 0, 0, 1, "%.0f Hz"});
    }
    return pPage;
}

QWidget* CreateSettingsRemoteControlPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                         const QList<QVariant>& listArguments, QWidget* parent)
{
    const QString qsInput = QStringLiteral("$._oem_ui_process_engine.music.remote_control.osc.input1");
    const QString qsOutput = QStringLiteral("$._oem_ui_process_engine.music.remote_control.osc.output1");
    CSettingsRowsWidget_Impl* pPage = NewPage(ptrQvenDeviceIPC, listArguments, parent);

    // Ports and the address go out as the typed text; the engine converts
    // and checks them.
    AddTitle(pPage, QObject::tr("Input"));
    if (CRow* pRow = AddParams(pPage, QObject::tr("Enabled"), ":/OSC"))
        AddOnOff(pRow, qsInput, QStringLiteral("enabled"));
    if (CRow* pRow = AddParams(pPage, QObject::tr("Port"), ":/OSC"))
        AddString(pRow, qsInput, "port", "Port", QString());
    AddTitle(pPage, QObject::tr("Output"));
    if (CRow* pRow = AddParams(pPage, QObject::tr("Enabled"), ":/OSC"))
        AddOnOff(pRow, qsOutput, QStringLiteral("enabled"));
    if (CRow* pRow = AddParams(pPage, QObject::tr("IP Address"), ":/OSC"))
        AddString(pRow, qsOutput, "address", "Address", GetWideAddressStyleSheet());
    if (CRow* pRow = AddParams(pPage, QObject::tr("Port"), ":/OSC"))
        AddString(pRow, qsOutput, "port", "Port", QString());
    return pPage;
}

const QString& GetWideAddressStyleSheet()
{
    static const QString s_qsStyleSheet = QStringLiteral(
        "QPushButton {     background-color: white;     color: black;     font: 30px \"Arial\";"
        "     text-align: center;     qproperty-row_param_width:270px;}"
        "QPushButton:pressed {     background-color: #999999;}"
        "QPushButton:checked {     background-color: #AAAAAA;}"
        "QPushButton:disabled {     color: #AAAAAA;     background-color: #dddddd;}");
    return s_qsStyleSheet;
}

} // namespace Navigator::SettingsRows
