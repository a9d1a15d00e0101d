#pragma once

// The modules table of a converter that the device is still peered with but
// that was not discovered or cannot be reached. It never reads the
// converter: one row per peer module of the device that points at the
// converter's host, with a single button in the module's direction. A tap
// on the button removes that peering (the row stays); "CLEAR PEERING"
// removes them all and closes the table.

#include "screens/CDeviceModulesWidgetBase.h"

namespace Navigator::Quarna_PeeringWidget_private {

class CDeviceModulesWidget_Ghost : public CDeviceModulesWidgetBase {
    Q_OBJECT

public:
    CDeviceModulesWidget_Ghost(std::string strHostName, std::string strName, QWidget* parent = nullptr);
    ~CDeviceModulesWidget_Ghost() override;

    // Nothing of the converter is needed: true at once.
    bool Load() override;
    void BuildModules(const JsonValue& jsModules) override;
    void UpdatePeering(const JsonValue& jsModules) override;
    // Ghost buttons keep their first state icon.
    void UpdatePeerStates(const JsonValue& jsValue) override;

    // The module's "io_name" without the converter's host name and "_".
    QString DisplayName(const std::string& strIoName) const;

public slots:
    void slotInputRemoveClicked(int iButtonId, bool bChecked);
    void slotOutputRemoveClicked(int iButtonId, bool bChecked);
    void slotClearPeering() override;

private:
    void Remove(int iButtonId, bool bInput);
};

} // namespace Navigator::Quarna_PeeringWidget_private
