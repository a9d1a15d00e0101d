#pragma once

// The page that lists the triggers of the engine's actuator tree and leads
// to each trigger's page. It also shows what the GPIO/MIDI connector is used
// for: with the connector in MIDI use there are no GPIO triggers to list.
// Its first argument is the context word ("music" hides the output
// triggers, "monitoring" adds the talkback button rows).
//
// The rows are built from the first change that holds the whole triggers
// array. A later such change, or a flip of the connector's use, asks the
// navigator to build the page anew, so that the rows always match the tree.

#include "settings/CSettingsRowsWidget_Impl.h"

namespace Navigator::SettingsRows {

class CQuarna_TriggersWidget : public CSettingsRowsWidget_Impl {
    Q_OBJECT

public:
    static constexpr const char* kTriggersPath = "$._oem_ui_process_engine.actuatoring.triggers";
    static constexpr int kConnectorModuleId = 201;

    CQuarna_TriggersWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);

    // The connector use the rows were built for: true for GPIO.
    bool IsGpioMode() const { return m_bGpioMode; }
    bool AreRowsBuilt() const { return m_bBuilt; }

    // The path of the connector module's "enabled" flag.
    static std::string ConnectorFlagPath();

protected:
    void onSet(const JsonDocument& document) override;

private:
    void BuildRows(const JsonValue& jsTriggers, bool bGpio);
    void AddTalkbackRows();
    void AddTriggerRow(const JsonValue& jsTrigger);
    QString ContextWord() const;

    bool m_bGpioMode = false;
    bool m_bBuilt = false;
};

} // namespace Navigator::SettingsRows
