#pragma once

// The modules table of a discovered converter of the device's own family:
// read once from the converter when the tile is chosen. Such a converter
// reports only channel counts per module, so the table cuts each module
// into rows of eight channels.

#include "screens/CDeviceModulesWidget_RemoteBase.h"

namespace Navigator::Quarna_PeeringWidget_private {

class CDeviceModulesWidget_QVENFamily : public CDeviceModulesWidget_RemoteBase {
    Q_OBJECT

public:
    CDeviceModulesWidget_QVENFamily(std::string strHostName, std::string strName, std::string strAddress,
                                    std::string strPort, QWidget* parent = nullptr);
    ~CDeviceModulesWidget_QVENFamily() override;

    // From the converter's tree; the device's modules are not used.
    void BuildModules(const JsonValue& jsModules) override;
    void UpdatePeering(const JsonValue& jsModules) override;
};

} // namespace Navigator::Quarna_PeeringWidget_private
