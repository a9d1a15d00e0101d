#pragma once

// The MIX button: the shown bus's name on the bus colour with EQ and
// dynamics marks. A tap checks the click target and the owner opens the
// bus menu; a disabled target gives the greyed, inert copy.

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

class QPushButton;

namespace UI_Components {

class CMixButtonWidget : public QWidget {
    Q_OBJECT

public:
    CMixButtonWidget(const QRect& geometry, int iFontSize, QWidget* parent = nullptr);
    ~CMixButtonWidget() override;

    QPushButton* GetClickTarget() const { return m_pClickTarget; }

    // Fits the text into the label area: the base size, less one pixel at a
    // time while it is wider than 53 px, never below 12.
    void SetText(const QString& qsText);
    QString GetText() const { return m_qsText; }
    int TextPixelSize() const { return m_Font.pixelSize(); }

    // These store only; the owner repaints once it has set them all.
    void SetColor(const QString& qsColor) { m_qsColor = qsColor; }
    void SetEqOn(bool bOn) { m_bEqOn = bOn; }
    void SetDynamicsOn(bool bOn) { m_bDynamicsOn = bOn; }
    QString GetColor() const { return m_qsColor; }
    bool IsEqOn() const { return m_bEqOn; }
    bool IsDynamicsOn() const { return m_bDynamicsOn; }

signals:
    void signalMixButtonChecked(bool bChecked);

public slots:
    void slotChecked(bool bChecked);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int m_iFontSize;
    QFont m_Font;
    QPushButton* m_pClickTarget = nullptr;
    QString m_qsColor;
    QString m_qsText = QStringLiteral("Unknown");
    bool m_bEqOn = false;
    bool m_bDynamicsOn = false;
};

} // namespace UI_Components
