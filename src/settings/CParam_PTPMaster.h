#pragma once

// Whether the device is the PTP clock master: the switch is on while the
// sync source of module 2 is its input 0. Switching writes the sync source
// as a whole: {"module_id": 2, "input_id": 0} to become master, input 1 to
// follow the network.

#include "settings/CParamBase.h"

#include "devicelink/JsonDocumentMetaTypes.h"

#include <QPushButton>

namespace Navigator::SettingsRows {

class CParam_PTPMaster : public QPushButton, public CParamBase {
    Q_OBJECT
    Q_PROPERTY(QString row_param_width READ GetSheetRowParamWidth WRITE SetSheetRowParamWidth)

public:
    static constexpr const char* kPath = "$._modules[?(@.id==2)][0].sync_source";
    static constexpr int kModuleId = 2;
    static constexpr int kMasterInput = 0;
    static constexpr int kSlaveInput = 1;

    CParam_PTPMaster(const QString& qsStyleSheet, QWidget* parent);

    void onSet(const JsonDocument& document) override;
    void setValue(const JsonValue& jsValue) override;

    int GetModuleId() const { return m_iModuleId; }
    int GetInputId() const { return m_iInputId; }

signals:
    void signalSetParam(QString Path, SharedJsonDocument ptrjsDocument);

public slots:
    void slotClicked(bool bChecked);

private:
    int m_iModuleId = 0;
    int m_iInputId = 0;
};

} // namespace Navigator::SettingsRows
