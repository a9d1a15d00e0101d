#pragma once

// A choice of a list, on a multi-choice button: the item whose value the
// tree holds is shown; picking another writes its value (after a Yes when
// it asks), and the button shows it once the echo arrives. In boolean mode
// the value written is true for the item of value 1 and false for any
// other, and a value read shows item 1 when true, item 0 when false.

#include "settings/CParamBase.h"

#include "widgets/CConfirmInfo.h"
#include "widgets/CMultiChoiceWidget.h"

namespace Navigator::SettingsRows {

class CParamMultiChoice : public UI_Components::CMultiChoiceWidget, public CParamBase {
    Q_OBJECT
    Q_PROPERTY(QString row_param_width READ GetSheetRowParamWidth WRITE SetSheetRowParamWidth)

public:
    CParamMultiChoice(const QString& qsPath, const QString& qsValueName, const QString& qsLabel, const Items& items,
                      const QString& qsStyleSheet, CConfirmInfo confirmation, bool bDisabled, QWidget* parent);
    CParamMultiChoice(bool bBoolean, const QString& qsPath, const QString& qsValueName, const QString& qsLabel,
                      const Items& items, const QString& qsStyleSheet, CConfirmInfo confirmation, bool bDisabled,
                      QWidget* parent);

    // A value no item has leaves the selection as it was, as does, in
    // integer mode, a value that is no integer; null selects 0.
    void setValue(const JsonValue& jsValue) override;

    bool IsBoolean() const { return m_bBoolean; }
    // The question asked before the item of that value is written.
    QString ConfirmText(int iChoice) const;

signals:
    void signalSetParam(QString, QString, int);
    void signalSetParam(QString, QString, bool);

public slots:
    virtual void slotChoiceChanged(int iUserId, int iChoice);

private:
    bool m_bBoolean;
    CConfirmInfo m_Confirmation;
};

} // namespace Navigator::SettingsRows
