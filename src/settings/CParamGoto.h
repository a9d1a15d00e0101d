#pragma once

// A button that moves the navigator to another screen; its label, shown in
// the row's legend band, is the target's name. It shows no value.

#include "settings/CParamBase.h"

#include "shell/CWidgetInfo.h"

#include <QPushButton>

namespace Navigator::SettingsRows {

class CParamGoto : public QPushButton, public CParamBase {
    Q_OBJECT
    Q_PROPERTY(QString row_param_width READ GetSheetRowParamWidth WRITE SetSheetRowParamWidth)

public:
    CParamGoto(const CWidgetInfo& target, const QString& qsStyleSheet, QWidget* parent);

    void setValue(const JsonValue& jsValue) override;

    const CWidgetInfo& GetTarget() const { return m_Target; }

signals:
    void signalGoto(CWidgetInfo);

public slots:
    void slotClicked(bool bChecked);

private:
    CWidgetInfo m_Target;
};

} // namespace Navigator::SettingsRows
