#pragma once

// The output volume of the I/O meters screen: the attenuation and mute of
// the output that the front panel's output button has selected, in that
// output's palette colour. Buttons that select no output module (the
// monitor and the extra buttons) keep the last values and only change the
// colour.

#include "devicelink/qt_oem_qven_device_ipc_interface.h"
#include "json/RapidJson.h"

#include <QWidget>

#include <memory>

namespace UI_Components {
class CVolumeWidget;
}

namespace Navigator {

class CIO_VolumeWidget : public QWidget {
    Q_OBJECT

public:
    using DeviceIPC = std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc_interface>;

    CIO_VolumeWidget(DeviceIPC ptrQvenDeviceIPC, QWidget* parent);
    ~CIO_VolumeWidget() override;

    // Every change document that the screen receives.
    void Update(const JsonDocument& document);

    bool IsBuilt() const { return m_bBuilt; }
    UI_Components::CVolumeWidget* ReadOut() const { return m_pReadOut; }
    int GetPaletteIndex() const { return m_iPaletteIndex; }
    int GetOutputModule() const { return m_iOutputModule; }
    int GetButtonId() const { return m_iButtonId; }
    int GetAttenuation() const { return m_iAttenuation; }
    bool IsMuted() const { return m_bMute; }

private:
    void Update(const JsonDocument& document, bool bChanged);

    bool m_bBuilt = false;
    UI_Components::CVolumeWidget* m_pReadOut = nullptr;
    DeviceIPC m_ptrQvenDeviceIPC;
    int m_iPaletteIndex = -1;
    int m_iOutputModule = -1;
    int m_iButtonId = -1;
    int m_iAttenuation = 0;
    bool m_bMute = false;
};

} // namespace Navigator
