#pragma once

// A text of the tree (a name) on a button; touching it opens the on-screen
// keyboard over the page, and the confirmed text is written. Texts travel
// as UTF-8 both ways, so any name the device holds shows and round-trips
// intact. A read-only string reacts to no touch but is not greyed out.

#include "settings/CParamBase.h"

#include <QPushButton>

namespace Navigator::SettingsRows {

class CParamString : public QPushButton, public CParamBase {
    Q_OBJECT
    Q_PROPERTY(QString row_param_width READ GetSheetRowParamWidth WRITE SetSheetRowParamWidth)

public:
    // Where the keyboard lies over the widget three parents up.
    static const QRect kKeyboardRect;

    CParamString(const QString& qsPath, const QString& qsValueName, const QString& qsLabel,
                 const QString& qsStyleSheet, bool bReadOnly, QWidget* parent);

    // A string shows as it stands and null as an empty text; any other value
    // leaves the text as it was.
    void setValue(const JsonValue& jsValue) override;

    bool IsReadOnly() const { return m_bReadOnly; }
    // The text as the tree holds it (the button doubles each "&", which it
    // would otherwise take for a shortcut mark).
    const QString& GetValueText() const { return m_qsValue; }

signals:
    void signalSetParam(QString, QString, QString);

public slots:
    void slotClicked();

private:
    void ShowText(const QString& qsText);

    bool m_bReadOnly;
    QString m_qsValue;
};

} // namespace Navigator::SettingsRows
