// A settings page of rows under the settings look: open and collapsed
// section titles, a note, navigation, command and action rows, and
// parameter rows with and without a legend band.

#include "../CGalleryRegistry.h"
#include "../CGallerySettingsPage.h"

#include "settings/CParamBase.h"
#include "settings/CRow.h"
#include "settings/CSettingsRowsWidget_Impl.h"

#include "json/Json.h"

#include <QPushButton>

namespace {

using Navigator::SettingsRows::CParamBase;

// Shows the text it is given; the real parameter kinds take its place.
class CTextParam : public QPushButton, public CParamBase {
public:
    CTextParam(const char* pszPath, const char* pszName, const char* pszLabel, int iWidth)
        : QPushButton(nullptr),
          CParamBase(this, QString::fromLatin1(pszPath), QString::fromLatin1(pszName), QString::fromLatin1(pszLabel),
                     QString(), false)
    {
        setStyleSheet(QStringLiteral("background-color: #c0c0c0; color: #333333; font: 24px \"Arial\";"
                                     " border-radius: 6px;"));
        resize(iWidth, 48);
    }

    void setValue(const JsonValue& jsValue) override
    {
        setText(jsValue.IsString() ? QString::fromUtf8(jsValue.GetString()) : QString());
    }
};

QWidget* MakeSettingsRowsPage()
{
    return MakeGallerySettingsPage(
        {"CRow_Title", "CRow_Note", "CRow_Params", "CRow_Goto", "CRow_Command", "CRow_Action"},
        R"({"path":"$","value":{"net":{"name":"Stage box","mode":"DHCP"},)"
        R"("clock":{"rate":"48 kHz","source":"PTP"}}})",
        [](Navigator::SettingsRows::CSettingsRowsWidget_Impl* pPage) {
            pPage->addTitle(QStringLiteral("Network"), true, false);
            auto* pName = static_cast<Navigator::SettingsRows::CRow*>(pPage->addRowParams(
                QStringLiteral("Device name"), QImage(QStringLiteral(":/Network")), false, QImage()));
            pName->addParam(new CTextParam("$.net", "name", "Name", 200));
            auto* pClock = static_cast<Navigator::SettingsRows::CRow*>(
                pPage->addRowParams(QStringLiteral("Clock"), QImage(), true, QImage(QStringLiteral(":/Actions"))));
            pClock->addParam(new CTextParam("$.clock", "rate", "Rate", 120));
            pClock->addParam(new CTextParam("$.clock", "source", "Source", 96));
            pPage->addNote(QStringLiteral("Changes take effect at once."));
            pPage->addRowGoto(QStringLiteral("Outputs"),
                              CWidgetInfo(QStringLiteral("_SettingsOutputs"), QStringLiteral("Outputs")),
                              QImage(QStringLiteral(":/InOut")));
            pPage->addTitle(QStringLiteral("Maintenance"), true, false);
            pPage->addRowCommand(QStringLiteral("Reboot"), QStringLiteral("reboot"),
                                 QImage(QStringLiteral(":/Reboot")),
                                 CConfirmInfo{true, QStringLiteral("Reboot the device ?"), QString()});
            pPage->addRowAction(QStringLiteral("$.actions"), QStringLiteral("identify"), QStringLiteral("true"),
                                QStringLiteral("Identify"), QImage(QStringLiteral(":/Info")), 0, CConfirmInfo{});
            pPage->addTitle(QStringLiteral("Debug (collapsed)"), true, true);
            pPage->addNote(QStringLiteral("Hidden below its collapsed title."));
        });
}

const bool s_settingsRowsPageRegistered = CGalleryRegistry::Add(QStringLiteral("settings_rows"), QStringLiteral("Settings rows"),
                                                &MakeSettingsRowsPage);

} // namespace
