#include "settings/DeviceSettingsPages.h"

#include "settings/CParamMultiChoice_ADAudioDataFormat.h"
#include "settings/CParamMultiChoice_SampleRate.h"
#include "settings/CParamQuarnaCaseTemperature.h"
#include "settings/CParam_BoardRevisions.h"
#include "settings/CParam_PTPMaster.h"
#include "settings/CParam_ST2022Mode.h"
#include "settings/CRow.h"
#include "settings/CRow_Mixer.h"
#include "settings/CSettingsRowsWidget_Impl.h"

#include "json/Json.h"
#include "shell/CQuarna_Defs.h"

#include <initializer_list>
#include <utility>

namespace Navigator::SettingsRows {

namespace {

using Items = CRow::MultiChoiceItems;

// Entries whose label and short label are the same text.
Items MakeItems(std::initializer_list<std::pair<const char*, int>> entries)
{
    Items items;
    for (const auto& entry : entries) {
        const QString qsLabel = QString::fromUtf8(entry.first);
        items.append(UI_Components::CMultiChoiceWidget_Item(qsLabel, qsLabel, entry.second));
    }
    return items;
}

QImage Icon(const char* pszResource)
{
    return pszResource ? QImage(QString::fromLatin1(pszResource)) : QImage();
}

// A path of a module's subtree, e.g. ModulePath("$._modules[?(@.id==%1)][0].vumeter", 3).
QString ModulePath(const char* pszFormat, int iModule)
{
    return QString::fromLatin1(pszFormat).arg(iModule);
}

const char* const kModule = "$._modules[?(@.id==%1)][0]";
const char* const kModuleState = "$._modules[?(@.id==%1)][0].state";

CRow* AddParamsRow(CSettingsRowsWidget_Impl* pPage, const char* pszTitle, const char* pszIcon)
{
    return static_cast<CRow*>(pPage->addRowParams(QString::fromUtf8(pszTitle), Icon(pszIcon), false, QImage()));
}

// A ready-made parameter goes to its row, or with nowhere to go is dropped.
void Adopt(CRow* pRow, CParamBase* pParam)
{
    if (!pRow || !pRow->addParam(pParam))
        delete pParam->GetOwner();
}

const CConfirmInfo kNoConfirmation{};

const QString& UserInterfacePath()
{
    static const QString s_qsPath = QStringLiteral("$._oem_ui_process_engine.quarna_settings.user_interface");
    return s_qsPath;
}

const QString& FanPath()
{
    static const QString s_qsPath = QStringLiteral("$._oem_ui_process_engine.quarna_settings.fan");
    return s_qsPath;
}

bool HasObjectMember(const JsonValue& object, const char* pszName)
{
    return object.IsObject() && object.FindMember(pszName) != object.MemberEnd();
}

// Whether the device offers the ST2022-7 mode: its tree has the member
// "ST2022_7_mode" under "network", whatever its value. A device that cannot
// be read offers none.
bool HasST2022Mode(CSettingsRowsWidget_Impl* pPage)
{
    const SharedJsonDocument ptrjsConfig = NewJsonDocument();
    if (!ptrjsConfig || !pPage->GetConfig(ptrjsConfig, false) || !HasObjectMember(*ptrjsConfig, "value"))
        return false;
    const JsonValue& jsTree = (*ptrjsConfig)["value"];
    return HasObjectMember(jsTree, "network") && HasObjectMember(jsTree["network"], "ST2022_7_mode");
}

} // namespace

QWidget* CreateSettingsExitPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC, const QList<QVariant>& listArguments,
                                QWidget* parent)
{
    CSettingsRowsWidget_Impl* pPage = CreateSettingsRowsPage(ptrQvenDeviceIPC, listArguments, parent);
    pPage->addTitle(QStringLiteral("Exits"), true, false);
    pPage->addRowCommand(QStringLiteral("Reboot"), QStringLiteral("reboot"), Icon(":/Reboot"),
                         CConfirmInfo{true, QStringLiteral("Are you sure you want to reboot?"), QString()});
    pPage->addRowCommand(QStringLiteral("Save"), QStringLiteral("save"), Icon(":/Store"), kNoConfirmation);
    pPage->addRowCommand(QStringLiteral("Reboot to Factory"), QStringLiteral("reset_to_factory"), Icon(":/Factory"),
                         CConfirmInfo{true, QStringLiteral("Are you sure you want to reboot to factory?"), QString()});
    return pPage;
}

QWidget* CreateSettingsGeneralPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                   const QList<QVariant>& listArguments, QWidget* parent)
{
    CSettingsRowsWidget_Impl* pPage = CreateSettingsRowsPage(ptrQvenDeviceIPC, listArguments, parent);
    const QString qsToggle = g_pDefs->GetToggleButtonStyleSheet(true);
    const QString qsOnOff = g_pDefs->GetOnOffButtonStyleSheet();
    const QString qsCentered = g_pDefs->GetCenteredButtonStyleSheet();

    pPage->addTitle(QStringLiteral("Sample Rate"), true, false);
    Adopt(AddParamsRow(pPage, "Sampling Rate", ":/Samplerate"),
          new CParamMultiChoice_SampleRate(QStringLiteral("$.ios[0].configuration"), QStringLiteral("sampleRate"),
                                           QString(), qsToggle));
    if (CRow* pRow = AddParamsRow(pPage, "Auto", ":/Auto"))
        pRow->addParamOnOff(QStringLiteral("$"), QStringLiteral("_auto_sample_rate"), QString(), qsOnOff,
                            kNoConfirmation, false, false);
    Adopt(AddParamsRow(pPage, "A/D Mode in DXD/DSD", ":/Channel"),
          new CParamMultiChoice_ADAudioDataFormat(ModulePath(kModule, 154),
                                                  QStringLiteral("inputs_audio_data_format_at_352k8"), QString(),
                                                  qsToggle));

    pPage->addTitle(QStringLiteral("Frame Mode"), true, false);
    if (CRow* pRow = AddParamsRow(pPage, "Latency", ":/Latency"))
        pRow->addParamMultiChoice(QStringLiteral("$"), QStringLiteral("_frame_size_at_1FS"), QString(),
                                  MakeItems({{"AES67(6)", 6},
                                             {"AES67(12)", 12},
                                             {"Ultra (16)", 16},
                                             {"Extra (32)", 32},
                                             {"AES67(48)", 48},
                                             {"Low (64)", 64}}),
                                  qsToggle, kNoConfirmation, false);

    pPage->addTitle(QStringLiteral("Clock"), true, false);
    Adopt(AddParamsRow(pPage, "PTP Master", ":/PTPMaster"), new CParam_PTPMaster(qsOnOff, nullptr));
    if (CRow* pRow = AddParamsRow(pPage, "PTP Status", ":/PTPStatus")) {
        pRow->addParamMultiChoice(QStringLiteral("$.network.PTP.Status.Interfaces[0]"), QStringLiteral("State"),
                                  QString(),
                                  MakeItems({{"Initializing", 0},
                                             {"Faulty", 1},
                                             {"Disabled", 2},
                                             {"Listening", 3},
                                             {"Pre Master", 4},
                                             {"Master", 5},
                                             {"Passive", 6},
                                             {"Uncalibrated", 7},
                                             {"Slave", 8}}),
                                  qsCentered, kNoConfirmation, true);
        pRow->addParamMultiChoice(QStringLiteral("$.network.PTP.Status"), QStringLiteral("LockStatus"), QString(),
                                  MakeItems({{"Unknown", 0}, {"Unlocked", 1}, {"Locking", 2}, {"Locked", 3}}),
                                  qsCentered, kNoConfirmation, true);
    }
    if (CRow* pRow = AddParamsRow(pPage, "ASIO Clock", ":/PTPMaster"))
        pRow->addParamMultiChoice(QStringLiteral("$"), QStringLiteral("_ASIO_clock"), QString(),
                                  MakeItems({{"Auto", 2}, {"Off", 0}, {"On", 1}}), qsToggle, kNoConfirmation, false);

    pPage->addTitle(QStringLiteral("Interface Controls"), true, false);
    if (CRow* pRow = AddParamsRow(pPage, "Display brightness", ":/Brightness"))
        pRow->addParamValue(UserInterfacePath(), QStringLiteral("tft_dim"), QStringLiteral("Brightness"), 10, 255, 1,
                            255, 255, 1, QStringLiteral("%2.0f"), QString(), false, false);
    if (CRow* pRow = AddParamsRow(pPage, "Buttons intensity", ":/Brightness"))
        pRow->addParamValue(UserInterfacePath(), QStringLiteral("led_dim"), QStringLiteral("Intensity"), 0, 255, 1,
                            255, 255, 1, QStringLiteral("%2.0f"), QString(), false, false);

    pPage->addTitle(QStringLiteral("Fan"), true, false);
    if (CRow* pRow = AddParamsRow(pPage, "Cooling mode", ":/Fan"))
        pRow->addParamMultiChoice(FanPath(), QStringLiteral("cooling_mode"), QString(),
                                  MakeItems({{"Low", 0}, {"Mid", 1}, {"High", 2}}), qsToggle, kNoConfirmation, false);
    if (CRow* pRow = AddParamsRow(pPage, "Stop on Talk", ":/Talk"))
        pRow->addParamOnOff(FanPath(), QStringLiteral("stop_on_talk"), QString(), qsOnOff, kNoConfirmation, false,
                            false);

    pPage->addTitle(QStringLiteral("Network"), true, false);
    if (HasST2022Mode(pPage))
        Adopt(AddParamsRow(pPage, "ST2022-7 mode", ":/Network"), new CParam_ST2022Mode(qsOnOff));
    const QString qsGrey = g_pDefs->GetGreyButtonStyleSheet();
    const QString qsDark = g_pDefs->GetDarkButtonStyleSheet();
    pPage->addRowIPAddress(0, qsGrey, qsDark);
    pPage->addRowIPAddress(1, qsGrey, qsDark);

    pPage->addTitle(QStringLiteral("Date & Time"), true, false);
    pPage->addRowDateTime(g_pDefs->GetLargeGreyButtonStyleSheet());
    return pPage;
}

QWidget* CreateSettingsInfoPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC, const QList<QVariant>& listArguments,
                                QWidget* parent)
{
    CSettingsRowsWidget_Impl* pPage = CreateSettingsRowsPage(ptrQvenDeviceIPC, listArguments, parent);
    const QString qsValue = g_pDefs->GetValueButtonStyleSheet(0);
    const QString qsBoards = ModulePath(kModuleState, 0) + QStringLiteral(".quarna");
    const QString qsState0 = ModulePath(kModuleState, 0);
    const QString qsState1 = ModulePath(kModuleState, 1);

    if (CRow* pRow = AddParamsRow(pPage, "Device's name", nullptr))
        pRow->addParamString(QStringLiteral("$.identity"), QStringLiteral("name"), QString(), qsValue, true);
    if (CRow* pRow = AddParamsRow(pPage, "Type", nullptr)) {
        pRow->addParamOnOff(qsBoards, QStringLiteral("switch_present"), QStringLiteral("SPS"),
                            g_pDefs->GetWhiteButtonStyleSheet(), kNoConfirmation, true, false);
        pRow->addParamMultiChoice(qsBoards, QStringLiteral("analog_type"), QString(),
                                  MakeItems({{"Vesk", 0}, {"Marlo", 1}}), qsValue, kNoConfirmation, true);
    }
    if (CRow* pRow = AddParamsRow(pPage, "Firmware version", nullptr))
        pRow->addParamString(QStringLiteral("$"), QStringLiteral("_firmware_version"), QString(), qsValue, true);
    if (CRow* pRow = AddParamsRow(pPage, "Maintenance Mode version", nullptr))
        pRow->addParamString(QStringLiteral("$"), QStringLiteral("_maintenance_mode_version"), QString(), qsValue,
                             true);
    if (CRow* pRow = AddParamsRow(pPage, "Serial Number", nullptr))
        pRow->addParamString(QStringLiteral("$.identity"), QStringLiteral("serial"), QString(), qsValue, true);
    Adopt(AddParamsRow(pPage, "Boards run", nullptr),
          new CParam_BoardRevisions(g_pDefs->GetValueButtonStyleSheet(1)));

    pPage->addTitle(QStringLiteral("Status"), true, false);
    Adopt(AddParamsRow(pPage, "Temperature", nullptr),
          new CParamQuarnaCaseTemperature(qsState0, QStringLiteral("temperature"), QString(), 0, 200, 1, 0, 0, 1,
                                          QStringLiteral("%.0f \u00B0C"), QString(), true));
    const QString qsLoad = QStringLiteral("%.0f %");
    if (CRow* pRow = AddParamsRow(pPage, "Cores", nullptr)) {
        for (const char* pszName : {"cpu0_load", "cpu1_load"})
            pRow->addParamValue(qsState0, QString::fromLatin1(pszName), QString(), 0, 200, 1, 0, 0, 1, qsLoad,
                                QString(), true, false);
    }
    if (CRow* pRow = AddParamsRow(pPage, "Memory", nullptr))
        pRow->addParamValue(qsState0, QStringLiteral("memory_load"), QString(), 0, 200, 1, 0, 0, 1, qsLoad, QString(),
                            true, false);
    const struct {
        const char* pszTitle;
        const char* pszNames[2];
    } s_bandwidths[] = {
        {"Ethernet Input (total/audio)", {"ethernet_input_total_bandwidth", "ethernet_input_audio_bandwidth"}},
        {"Ethernet Output (GP/audio)", {"ethernet_output_gp_bandwidth", "ethernet_output_audio_bandwidth"}},
    };
    for (const auto& bandwidth : s_bandwidths) {
        CRow* pRow = AddParamsRow(pPage, bandwidth.pszTitle, nullptr);
        for (const char* pszName : bandwidth.pszNames) {
            if (pRow)
                pRow->addParamValue(qsState1, QString::fromLatin1(pszName), QString(), 0, 100, 1, 0, 0, 1,
                                    QStringLiteral("%.0f"), QString(), true, false);
        }
    }
    return pPage;
}

QWidget* CreateSettingsMetersPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                  const QList<QVariant>& listArguments, QWidget* parent)
{
    CSettingsRowsWidget_Impl* pPage = CreateSettingsRowsPage(ptrQvenDeviceIPC, listArguments, parent);
    const QString qsMeters = ModulePath("$._modules[?(@.id==%1)][0].vumeter", 3);
    const struct {
        const char* pszTitle;
        const char* pszName;
        double min, max, step, defaultValue;
        const char* pszFormat;
    } s_levels[] = {
        {"Hot (PCM)", "level_hot", -2.0, 0.0, 0.1, -0.2, "%-2.1f dB"},
        {"Hot (DXD/DSD)", "level_dxddsd_hot", -2.0, 6.0, 0.1, 2.8, "%-2.1f dB"},
        {"Alignment", "level_alignment", -24.0, 0.0, 1.0, -12.0, "%-2.0f dB"},
    };
    for (const auto& level : s_levels) {
        if (CRow* pRow = AddParamsRow(pPage, level.pszTitle, ":/Meters"))
            pRow->addParamValue(qsMeters, QString::fromLatin1(level.pszName), QString::fromLatin1(level.pszTitle),
                                level.min, level.max, level.step, level.defaultValue, level.defaultValue,
                                QString::fromLatin1(level.pszFormat), QString(), false, false);
    }
    if (CRow* pRow = AddParamsRow(pPage, "Decay Integration Time", ":/Meters")) {
        Items decay = MakeItems({{"Off", 0}});
        for (int t = 25; t <= 100; t += 25) {
            const QString qsLabel = QString::number(t) + QStringLiteral(" ms/dB");
            decay.append(UI_Components::CMultiChoiceWidget_Item(qsLabel, qsLabel, t));
        }
        pRow->addParamMultiChoice(qsMeters, QStringLiteral("decay_integration_time"), QStringLiteral("Decay"), decay,
                                  g_pDefs->GetToggleButtonStyleSheet(true), kNoConfirmation, false);
    }
    if (CRow* pRow = AddParamsRow(pPage, "Peak Hold", ":/Meters"))
        pRow->addParamOnOff(qsMeters, QStringLiteral("peak_hold"), QString(), g_pDefs->GetOnOffButtonStyleSheet(),
                            kNoConfirmation, false, false);
    return pPage;
}

QWidget* CreateSettingsMixerPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC, const QList<QVariant>& listArguments,
                                 QWidget* parent)
{
    constexpr int kMatrixModule = 50;
    CSettingsRowsWidget_Impl* pPage = CreateSettingsRowsPage(ptrQvenDeviceIPC, listArguments, parent);
    const QString qsActions = ModulePath("$._modules[?(@.id==%1)][0].actions", kMatrixModule);

    pPage->addTitle(QStringLiteral("Mixer_0"), true, false);
    pPage->addRow(new CRow_Mixer(g_pDefs->GetGreyButtonStyleSheet(), kMatrixModule, pPage));
    pPage->addNote(QStringLiteral("Note: Gains are in 0.1 dB"));
    pPage->addTitle(QStringLiteral("Actions"), true, false);
    const struct {
        const char* pszTitle;
        const char* pszName;
        const char* pszValue;
    } s_actions[] = {
        {"Reset to 0dB", "reset_gains", "0"},
        {"Reset to -144.5dB", "reset_gains", "-1445"},
        {"Make Diagonal", "debug_diagonal_gains", "0"},
    };
    for (const auto& action : s_actions)
        pPage->addRowAction(qsActions, QString::fromLatin1(action.pszName), QString::fromLatin1(action.pszValue),
                            QString::fromLatin1(action.pszTitle), Icon(":/Undefined"), 0, kNoConfirmation);
    return pPage;
}

QWidget* CreateSettingsOutputsPage(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                   const QList<QVariant>& listArguments, QWidget* parent)
{
    CSettingsRowsWidget_Impl* pPage = CreateSettingsRowsPage(ptrQvenDeviceIPC, listArguments, parent);
    const QString qsToggle = g_pDefs->GetToggleButtonStyleSheet(true);
    const char* const kOuts = "$._modules[?(@.id==%1)][0].custom.outs";

    pPage->addTitle(QStringLiteral("Global"), true, false);
    if (CRow* pRow = AddParamsRow(pPage, "Roll Off Filter", ":/Slope"))
        pRow->addParamMultiChoice(ModulePath(kOuts, 150), QStringLiteral("roll_off_filter"), QStringLiteral("Roll"),
                                  MakeItems({{"Sharp", 1}, {"Slow", 0}, {"Apodizing", 2}, {"Brickwall", 3}}), qsToggle,
                                  kNoConfirmation, false);

    const Items lineLevels = MakeItems({{"+18dBu", 0}, {"+24dBu", 1}});
    const Items headphoneLevels = MakeItems({{"+9dBu", 0}, {"+18dBu", 1}});
    const struct {
        const char* pszName;
        int iFirstChannel;
        const Items& levels;
        CConfirmInfo confirmation;
    } s_groups[] = {
        {"XLR 1/2", 1, lineLevels, kNoConfirmation},
        {"Jack 3/4", 3, lineLevels, kNoConfirmation},
        {"Headphone 1", 1, headphoneLevels,
         CConfirmInfo{true, QString(),
                      QStringLiteral("Do NOT select +18dBu for Headphones with impedance < 200 Ohms.")}},
        {"Headphone 2", 1, headphoneLevels,
         CConfirmInfo{true, QString(),
                      QStringLiteral("Do not select +18dBu for Headphones with impedance < 200 Ohms.")}},
    };
    int iModule = 150;
    for (const auto& group : s_groups) {
        const QString qsOuts = ModulePath(kOuts, iModule);
        pPage->addTitle(QString::fromLatin1(group.pszName), true, false);
        if (CRow* pRow = AddParamsRow(pPage, "Output max level", ":/Levels"))
            pRow->addParamMultiChoice(qsOuts, QStringLiteral("out_max_level"), QStringLiteral("out_max_level"),
                                      group.levels, qsToggle, group.confirmation, false);
        if (CRow* pRow = AddParamsRow(pPage, "Attenuation", ":/Levels"))
            pRow->addParamValue(qsOuts, QStringLiteral("attenuation"), QStringLiteral("Attenuation"), -360, 0, 5, 0, 0,
                                10, QStringLiteral("%-2.1f dB"), QString(), false, false);
        for (int k = 0; k < 2; ++k) {
            const QString qsTitle = QStringLiteral("Channel %1").arg(group.iFirstChannel + k);
            CRow* pRow = static_cast<CRow*>(pPage->addRowParams(qsTitle, Icon(":/Channel"), false, QImage()));
            if (pRow)
                pRow->addParamOnOff(qsOuts + QStringLiteral(".channels[%1]").arg(k), QStringLiteral("phase"),
                                    QStringLiteral("\u00D8"), g_pDefs->GetBlueToggleStyleSheet(true), kNoConfirmation,
                                    false, false);
        }
        ++iModule;
    }
    pPage->addNote(QStringLiteral("Set individual trim and phase settings"));
    return pPage;
}

} // namespace Navigator::SettingsRows
