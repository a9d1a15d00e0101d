#pragma once

// A numeric read-out of the tree. Touching it hands the value to the rotary
// encoder (alternate set, overlay shown); the encoder writes the steps and
// the echoes update the read-out. A frame shows while the encoder drives
// this value. A read-only read-out is drawn in its own colour and opens
// nothing.

#include "settings/CParamBase.h"

#include "devicelink/JsonDocumentMetaTypes.h"

#include <QString>
#include <QWidget>

namespace Navigator::SettingsRows {

class CParamValue : public QWidget, public CParamBase {
    Q_OBJECT

public:
    // The value shown is current / divisor through the printf-like format;
    // integer values are written as integers, others as doubles. The style
    // sheet only gives the width ("qproperty-row_param_width").
    CParamValue(bool bInteger, const QString& qsPath, const QString& qsValueName, const QString& qsLabel, double min,
                double max, double step, double defaultValue, double off, int iDivisor, const QString& qsFormat,
                const QString& qsStyleSheet, bool bReadOnly, bool bDefaultDeadZone, QWidget* parent);

    // Any number, or 0 for null; other values leave the read-out as it was.
    void setValue(const JsonValue& jsValue) override;
    void click() override;
    // Follows whether the encoder's configuration in the change names this
    // value.
    void onSet(const JsonDocument& document) override;

    double GetCurrent() const { return m_current; }
    bool IsControlled() const { return m_bControlled; }
    bool IsReadOnly() const { return m_bReadOnly; }
    bool IsInteger() const { return m_bInteger; }
    // What the read-out shows.
    QString Text() const;

signals:
    void signalSetParam(QString, SharedJsonDocument);
    void signalConfigure_RotaryButton(SharedJsonDocument);

public slots:
    void slotClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double m_min;
    double m_max;
    double m_step;
    double m_default;
    double m_off;
    int m_iDivisor;
    QString m_qsFormat;
    bool m_bInteger;
    double m_current = 0;
    bool m_bControlled = false;
    bool m_bReadOnly;
    bool m_bDefaultDeadZone;
    bool m_bPressed = false;
};

} // namespace Navigator::SettingsRows
