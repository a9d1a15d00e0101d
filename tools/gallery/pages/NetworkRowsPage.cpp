// The network address row (a manual interface with an edit waiting for
// Apply, an automatic one) and the mixer gain row with a few gains,
// one spin checked, each on a settings page under the settings look.

#include "../CGalleryRegistry.h"
#include "../CGallerySettingsPage.h"

#include "settings/CRow_IPAddress.h"
#include "settings/CRow_Mixer.h"
#include "settings/CSettingsRowsWidget_Impl.h"

#include "json/JsonMembers.h"
#include "json/JsonParse.h"
#include "shell/CQuarna_Defs.h"
#include "widgets/CSpinPushButton.h"

namespace {

using Navigator::SettingsRows::CSettingsRowsWidget_Impl;

QWidget* MakeNetworkAddressRowPage()
{
    return MakeGallerySettingsPage(
        {"CRow_Title", "CRow_IPAddress"},
        R"({"path":"$","value":{"network":{"interfaces":[)"
        R"({"config":0,"address":"192.168.1.20","netmask":"255.255.255.0","gateway":"192.168.1.1"},)"
        R"({"config":2,"address":"169.254.12.7","netmask":"255.255.0.0","gateway":"0.0.0.0"}]}}})",
        [](CSettingsRowsWidget_Impl* pPage) {
            pPage->addTitle(QStringLiteral("Network"), true, false);
            // Interface 3 does not exist: its row stays empty.
            for (int iInterface = 0; iInterface < 3; ++iInterface)
                pPage->addRowIPAddress(iInterface, g_pDefs->GetGreyButtonStyleSheet(),
                                       g_pDefs->GetDarkButtonStyleSheet());
        },
        [](CSettingsRowsWidget_Impl* pPage) {
            // The user changed the first interface's gateway.
            auto* pFirst = static_cast<Navigator::SettingsRows::CRow_IPAddress*>(pPage->GetRows()[1]);
            const auto& gateway = pFirst->GetByteButtons(Navigator::SettingsRows::CRow_IPAddress::kGateway);
            if (gateway.size() == 4)
                gateway[3]->SetValue(254, true);
        });
}

QWidget* MakeMixerGainRowPage()
{
    return MakeGallerySettingsPage({"CRow_Title", "CRow_Mixer"}, R"({"path":"$","value":{}})", [](CSettingsRowsWidget_Impl* pPage) {
        pPage->addTitle(QStringLiteral("Mixer_0"), false, false);
        auto* pRow = new Navigator::SettingsRows::CRow_Mixer(g_pDefs->GetGreyButtonStyleSheet(), 50, pPage);
        pPage->addRow(pRow);
        const SharedJsonDocument ptrjsNodes = NewJsonDocument();
        JsonParse(*ptrjsNodes, R"({"path":"$._modules[?(@.id==50)][0].nodes!","value":{"!others":"-1445","N0_0":"0",)"
                    R"("N1_1":"0","N2_2":"-60","N3_3":"-60","N4_0":"i-120","N5_1":"-120","N6_6":"240","N7_7":"-35"}})");
        pRow->onSet(*ptrjsNodes);
        pRow->GetSpin(2, 2)->setChecked(true);
    });
}

const bool s_registeredNetwork = CGalleryRegistry::Add(QStringLiteral("settings_network_address_row"),
                                                       QStringLiteral("Network address row"),
                                                       &MakeNetworkAddressRowPage);
const bool s_registeredMixer = CGalleryRegistry::Add(QStringLiteral("settings_mixer_gain_row"),
                                                     QStringLiteral("Mixer gain row"), &MakeMixerGainRowPage);

} // namespace
