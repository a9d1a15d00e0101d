#pragma once

// A button that writes a fixed JSON value at a path when touched (after a
// Yes when it asks), then reloads the page or goes back when told to. It
// shows no value; a disabled one sends nothing, even when its row is
// touched.

#include "settings/CParamBase.h"

#include "devicelink/JsonDocumentMetaTypes.h"
#include "widgets/CConfirmInfo.h"

#include <QPushButton>

namespace Navigator::SettingsRows {

class CParamAction : public QPushButton, public CParamBase {
    Q_OBJECT
    Q_PROPERTY(QString row_param_width READ GetSheetRowParamWidth WRITE SetSheetRowParamWidth)

public:
    // What happens after the value is sent.
    enum AfterAction { kNothing = 0, kReload = 1, kBack = 2 };

    // The value text is JSON; a text that does not parse sends null.
    CParamAction(const QString& qsPath, const QString& qsValueName, const QString& qsValueText,
                 const QString& qsStyleSheet, int iAfterAction, CConfirmInfo confirmation, bool bDisabled,
                 QWidget* parent);

    void setValue(const JsonValue& jsValue) override;
    void click() override;

signals:
    void signalNavigatorBack();
    void signalNavigatorReload();
    void signalSetParam(QString Path, SharedJsonDocument ptrjsDocument);

public slots:
    void slotClicked(bool bChecked);

private:
    QString m_qsPath;
    QString m_qsValueName;
    QString m_qsValueText;
    int m_iAfterAction;
    CConfirmInfo m_Confirmation;
    bool m_bDisabled;
};

} // namespace Navigator::SettingsRows
