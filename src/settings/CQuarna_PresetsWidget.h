#pragma once

// The page that names the current configuration and loads, stores and
// erases the engine's presets. Its rows follow the engine's presets array:
// they are built from the first notification that carries the array, and
// when the engine republishes the whole array the page asks to be rebuilt.

#include "settings/CSettingsRowsWidget_Impl.h"

namespace Navigator::SettingsRows {

class CQuarna_PresetsWidget : public CSettingsRowsWidget_Impl {
    Q_OBJECT

public:
    static constexpr const char* kPresetsPath = "$._oem_ui_process_engine.presets";

    CQuarna_PresetsWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CQuarna_PresetsWidget() override;

    bool AreRowsBuilt() const { return m_bRowsBuilt; }

protected:
    void onSet(const JsonDocument& document) override;

private:
    void BuildRows(const JsonValue& jsPresets);
    void AddPresetRow(const JsonValue& jsPreset);

    bool m_bRowsBuilt = false;
};

} // namespace Navigator::SettingsRows
