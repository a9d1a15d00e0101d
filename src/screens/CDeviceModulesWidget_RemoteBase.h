#pragma once

// What the two tables of discovered converters share: they read the
// converter's whole tree once, when the tile is chosen, take its sample
// rate as the tile's caption and show the device's stream states on their
// peered buttons. They differ in how a module lists its I/O groups.

#include "screens/CDeviceModulesWidgetBase.h"

namespace Navigator::Quarna_PeeringWidget_private {

class CDeviceModulesWidget_RemoteBase : public CDeviceModulesWidgetBase {
    Q_OBJECT

public:
    CDeviceModulesWidget_RemoteBase(std::string strHostName, std::string strName, std::string strAddress,
                                    std::string strPort, QWidget* parent);
    ~CDeviceModulesWidget_RemoteBase() override;

    // Reads the converter's tree; false when it cannot be reached.
    bool Load() override;
    QString GetCaption() override;
    void UpdatePeerStates(const JsonValue& jsValue) override;

protected:
    // The converter's "_modules" array, or null.
    const JsonValue* RemoteModules() const;
    // How many of its modules the table takes, from the first.
    rapidjson::SizeType RemoteModuleCount() const { return m_nRemoteModules; }
    // "host_module": what a peering names the converter's group by, with
    // the module's name as shown.
    QString IoName(const JsonValue& module) const;

private:
    SharedJsonDocument m_ptrRemoteConfig;
    rapidjson::SizeType m_nRemoteModules = 0;
};

} // namespace Navigator::Quarna_PeeringWidget_private
