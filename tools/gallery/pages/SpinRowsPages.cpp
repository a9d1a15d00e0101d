// The settings rows edited with spin buttons, each on a settings page under
// the settings look: the channel delays of a module (one spin checked for
// the encoder), the date and time at a fixed moment in a chosen zone, and
// the LED and screen colour service row with a colour pair previewed.

#include "../CGalleryRegistry.h"
#include "../CGallerySettingsPage.h"

#include "settings/CQuarna_Row_DebugColor.h"
#include "settings/CRow_DateTime.h"
#include "settings/CRow_Delay.h"
#include "settings/CSettingsRowsWidget_Impl.h"

#include "shell/CQuarna_Defs.h"
#include "shell/CQuarna_hardware.h"
#include "widgets/CSpinPushButton.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace {

using Navigator::SettingsRows::CSettingsRowsWidget_Impl;

// The row classes whose holders take the settings look.
const std::initializer_list<const char*> s_rowClasses = {"CRow_Title", "CRow_Delay", "CRow_DateTime",
                                                         "CQuarna_Row_DebugColor"};

// The configuration document over the device tree.
std::string Config(const std::string& strTree)
{
    return R"({"path":"$","value":)" + strTree + "}";
}

QWidget* MakeDelayRowPage()
{
    return MakeGallerySettingsPage(
        s_rowClasses,
        Config(R"({"ios":[{"configuration":{"sampleRate":48000}}],"_modules":[{"id":11,)"
               R"("capabilities":{"delay_min":0,"delay_max":10000},)"
               R"("channels":[{"delay":0},{"delay":100},{"delay":1000},{"delay":10000},{"delay":2500}]}]})")
            .c_str(),
        [](CSettingsRowsWidget_Impl* pPage) {
            pPage->addTitle(QStringLiteral("Delays [samples]"), true, false);
            auto* pRow = new Navigator::SettingsRows::CRow_Delay(g_pDefs->GetGreyButtonStyleSheet(), 11, pPage);
            pPage->addRow(pRow);
            pRow->GetSpins()[2]->setChecked(true);
        });
}

QWidget* MakeDateTimeRowPage()
{
    using Navigator::SettingsRows::CRow_DateTime;
    const int iZone = CRow_DateTime::ZoneIds().indexOf("Europe/Berlin");
    CRow_DateTime* pRow = nullptr;
    QWidget* pFrame = MakeGallerySettingsPage(
        s_rowClasses,
        Config(R"({"_oem_ui_process_engine":{"quarna_settings":{"user_interface":{"timezone":)" +
               std::to_string(iZone) + "}}}}")
            .c_str(),
        [&pRow](CSettingsRowsWidget_Impl* pPage) {
            pPage->addTitle(QStringLiteral("Date & Time"), true, false);
            pRow = static_cast<CRow_DateTime*>(pPage->addRowDateTime(g_pDefs->GetGreyButtonStyleSheet()));
            pRow->GetTimeSpins()[1]->setChecked(true);
        });
    // A fixed moment keeps the picture the same from run to run, shown in
    // the zone that the wake-up brought.
    pRow->SetClock([] { return QDateTime(QDate(2026, 7, 14), QTime(16, 5, 30), Qt::UTC); });
    pRow->slotTimeout();
    return pFrame;
}

QWidget* MakeDebugColorRowPage()
{
    return MakeGallerySettingsPage(s_rowClasses, Config("{}").c_str(), [](CSettingsRowsWidget_Impl* pPage) {
        pPage->addTitle(QStringLiteral("Colors"), true, false);
        auto* pRow = new Navigator::SettingsRows::CQuarna_Row_DebugColor(g_pDefs->GetGreyButtonStyleSheet(),
                                                                          std::make_shared<CQuarna_hardware>(), pPage);
        pPage->addRow(pRow);
        const int background[] = {20, 40, 110};
        const int text[] = {255, 200, 0};
        for (int i = 0; i < 3; ++i) {
            pRow->GetBackgroundSpins()[i]->SetValue(background[i], true);
            pRow->GetTextSpins()[i]->SetValue(text[i], true);
        }
        pRow->GetLedSpins()[0]->SetValue(255, true);
        pRow->GetLedSpins()[1]->SetValue(128, true);
        pRow->GetLedSpins()[1]->setChecked(true);
    });
}

const bool s_delay = CGalleryRegistry::Add(QStringLiteral("settings_row_delay"), QStringLiteral("Delay row"),
                                           &MakeDelayRowPage);
const bool s_dateTime = CGalleryRegistry::Add(QStringLiteral("settings_row_datetime"),
                                              QStringLiteral("Date and time row"), &MakeDateTimeRowPage);
const bool s_debugColor = CGalleryRegistry::Add(QStringLiteral("settings_row_debugcolor"),
                                                QStringLiteral("LED and screen colour row"), &MakeDebugColorRowPage);

} // namespace
