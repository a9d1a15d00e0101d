#pragma once

// The modules table of a discovered Pellan or Tiro converter: read once from
// the converter when the tile is chosen; one row per element of a module's
// "group_info", each with its own input and output range. An output group
// that the converter feeds from a module other than its main one cannot be
// peered and shows its range greyed.

#include "screens/CDeviceModulesWidget_RemoteBase.h"

namespace Navigator::Quarna_PeeringWidget_private {

class CDeviceModulesWidget_PellanFamilly : public CDeviceModulesWidget_RemoteBase {
    Q_OBJECT

public:
    CDeviceModulesWidget_PellanFamilly(std::string strHostName, std::string strName, std::string strAddress,
                                       std::string strPort, QWidget* parent = nullptr);
    ~CDeviceModulesWidget_PellanFamilly() override;

    // From the converter's tree; the device's modules are not used.
    void BuildModules(const JsonValue& jsModules) override;
    void UpdatePeering(const JsonValue& jsModules) override;
};

} // namespace Navigator::Quarna_PeeringWidget_private
