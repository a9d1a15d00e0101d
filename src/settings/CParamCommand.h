#pragma once

// A button that sends a device command when touched (unless the user
// answers No to its question). It shows no value; a disabled one sends
// nothing, even when its row is touched.

#include "settings/CParamBase.h"

#include "widgets/CConfirmInfo.h"

#include <QPushButton>

namespace Navigator::SettingsRows {

class CParamCommand : public QPushButton, public CParamBase {
    Q_OBJECT
    Q_PROPERTY(QString row_param_width READ GetSheetRowParamWidth WRITE SetSheetRowParamWidth)

public:
    CParamCommand(const QString& qsCommand, const QString& qsStyleSheet, CConfirmInfo confirmation, bool bDisabled,
                  QWidget* parent);

    void setValue(const JsonValue& jsValue) override;
    void click() override;

signals:
    void signalCommand(QString);

public slots:
    void slotClicked(bool bChecked);

private:
    QString m_qsCommand;
    CConfirmInfo m_Confirmation;
    bool m_bDisabled;
};

} // namespace Navigator::SettingsRows
