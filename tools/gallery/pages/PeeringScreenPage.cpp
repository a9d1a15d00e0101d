// The peering screen's widgets: the device tiles (two converters found on
// the network and an offline one), and the offline converter's table with
// an input and an output peering, as the screen shows them when the
// offline tile is chosen.

#include "../CGalleryDeviceLink.h"
#include "../CGalleryRegistry.h"

#include "screens/CDevicesWidget.h"
#include "screens/CQuarna_PeeringWidget.h"
#include "shell/CQuarna_Defs.h"

#include "json/Json.h"

#include <QWidget>

#include <memory>
#include <string>

namespace {

using Navigator::Quarna_PeeringWidget_private::CDevicesWidget;

const char* const kDevice = R"({"path":"$","value":{"_modules":[
  {"id":2000,"type":252,"peering":{"peer_input":true,"io_name":"studio-b_LINE IN","io_nb_channels":8,
   "remote":{"device_bonjour_name":"Tiro-B","device_hostname":"studio-b","device_io_group":"150",
             "device_io_group_channel_offset":0}}},
  {"id":2001,"type":252,"peering":{"peer_input":false,"io_name":"studio-b_MAIN","io_nb_channels":2,
   "remote":{"device_bonjour_name":"Tiro-B","device_hostname":"studio-b","device_io_group":"151",
             "device_io_group_channel_offset":2}}}]}})";

const char* const kDevices = R"([
  {"name":"Pellan-A","hostname":"pellan-a.local","address":"127.0.0.1","port":80,"txt_records":[]},
  {"name":"Tiro_Neo-C","hostname":"tiro-c.local","address":"127.0.0.1","port":80,
   "txt_records":["QVEN_family:true"]}])";

QWidget* MakePeeringScreenPage()
{
    auto* pPage = new QWidget();
    pPage->setFixedSize(800, 448);
    pPage->setObjectName(QStringLiteral("screen"));
    pPage->setAttribute(Qt::WA_StyledBackground);
    pPage->setStyleSheet(QStringLiteral("QWidget#screen { background-color: #0A0A0A; }"));
    Navigator::CQuarna_PeeringWidget::AddHeaderLabels(pPage);

    const auto link = std::make_shared<CGalleryDeviceLink>(kDevice);
    auto* pDevices = new CDevicesWidget(pPage);
    pDevices->setGeometry(0, 40, 150, 408);
    QObject::connect(pDevices, &CDevicesWidget::signalGetConfig,
                     [link](const SharedJsonDocument& ptrConfig, bool bWithEngine) {
                         link->GetConfig(ptrConfig, bWithEngine);
                     });
    JsonDocument devices;
    JsonParse(devices, kDevices);
    pDevices->SetDevices(devices);
    // The offline tile follows the two converters.
    pDevices->slotDeviceSelected(2, true);
    return pPage;
}

const bool s_peeringScreenPageRegistered = CGalleryRegistry::Add(QStringLiteral("peering-screen"), QStringLiteral("Peering screen"),
                                                &MakePeeringScreenPage);

} // namespace
