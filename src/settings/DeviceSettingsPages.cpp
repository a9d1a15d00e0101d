#include "settings/DeviceSettingsPages.h"

#include "settings/CParamQuarnaCaseTemperature.h"
#include "settings/CParam_BoardRevisions.h"
#include "settings/CRow.h"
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
