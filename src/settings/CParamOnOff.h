#pragma once

// An on/off switch: a checkable button showing a boolean of the tree, and
// writing its opposite when touched (after a Yes when it asks). The shown
// state follows the value's echo; an inverted switch shows and writes the
// negation. A read-only switch is disabled and reacts to no touch.

#include "settings/CParamBase.h"

#include "widgets/CConfirmInfo.h"

#include <QPushButton>

namespace Navigator::SettingsRows {

class CParamOnOff : public QPushButton, public CParamBase {
    Q_OBJECT
    Q_PROPERTY(QString row_param_width READ GetSheetRowParamWidth WRITE SetSheetRowParamWidth)

public:
    CParamOnOff(const QString& qsPath, const QString& qsValueName, const QString& qsCaption,
                const QString& qsStyleSheet, CConfirmInfo confirmation, bool bReadOnly, bool bInverted,
                QWidget* parent);

    // Checked for a true value (a false one when inverted); never emits.
    void setValue(const JsonValue& jsValue) override;
    // The row around the switch was touched: as a touch on the switch.
    void click() override;

    bool IsReadOnly() const { return m_bReadOnly; }
    bool IsInverted() const { return m_bInverted; }

signals:
    void signalSetParam(QString, QString, bool);

public slots:
    // bChecked is the state the touch asks for: the button has toggled
    // already when it was touched itself, not when its row was.
    virtual void slotClicked(bool bChecked);

private:
    CConfirmInfo m_Confirmation;
    bool m_bInverted;
    bool m_bReadOnly;
};

} // namespace Navigator::SettingsRows
