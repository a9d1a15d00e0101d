#pragma once

// The master gain of the shown bus as large digits in a 96 x 40 frame:
// grey normally, white while the screen's gain pop-up is open, white on red
// while the bus is muted. Values are tenths of a dB; at or below the floor
// it reads minus infinity.

#include <QWidget>

class QLabel;

namespace UI_Components {

class CMasterGainWidget : public QWidget {
    Q_OBJECT

public:
    CMasterGainWidget(int iFloorDb, QWidget* parent = nullptr);
    ~CMasterGainWidget() override;

    void SetValue(int iTenths);
    void SetHighlighted(bool bHighlighted);
    void SetPopUpOpened(bool bOpened);
    void UpdateLabels();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool Bright() const { return m_bHighlighted || m_bPopUpOpened; }

    int m_iFloorDb;
    int m_iValue = 0;
    bool m_bHighlighted = false;
    bool m_bPopUpOpened = false;
    QLabel* m_pSign = nullptr;
    QLabel* m_pDecade = nullptr;
    QLabel* m_pUnit = nullptr;
    QLabel* m_pDecimal = nullptr;
    QLabel* m_pDb = nullptr;
};

} // namespace UI_Components
