#pragma once

// A checkable button that shows an integer. While it is checked, the up and
// down arrow keys step the value within its limits; this is how the rotary
// encoder's key-navigation mode edits it (each encoder step arrives as an
// arrow key at the focused button). Losing the focus unchecks it, so the
// owner can hand the encoder back.

#include <QPushButton>

namespace UI_Components {

class CSpinPushButton : public QPushButton {
    Q_OBJECT

public:
    CSpinPushButton(int iUserParam, int iValue, int iMin, int iMax, int iStep, QWidget* parent = nullptr);
    ~CSpinPushButton() override;

    // Bounded to [min, max]; text and notification follow only a change.
    void SetValue(int iValue, bool bNotify);
    // New limits; the value is not re-bounded until the next SetValue.
    void SetLimits(int iMin, int iMax);

    int GetValue() const { return m_iValue; }
    int GetUserParam() const { return m_iUserParam; }
    int GetMin() const { return m_iMin; }
    int GetMax() const { return m_iMax; }
    int GetStep() const { return m_iStep; }

signals:
    void signalClicked(int iUserParam);
    void signalClicked(int iUserParam, bool bChecked);
    void signalValueChanged(int iUserParam, int iValue);

public slots:
    void slotClicked();
    void slotClicked(bool bChecked);
    // Takes the value whatever the sender's user param is.
    void slotSpinValueChanged(int iUserParam, int iValue);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    int m_iUserParam;
    int m_iValue;
    int m_iMin;
    int m_iMax;
    int m_iStep;
};

} // namespace UI_Components
