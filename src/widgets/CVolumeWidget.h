#pragma once

// The large volume read-out in dB (132 x 50): sign, tens, units and tenths
// in labels of their own, "dB" above the tenths and a small mute mark.
// Values are tenths of a dB; at or below the minimum it reads minus
// infinity.

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace UI_Components {

class CVolumeWidget : public QWidget {
    Q_OBJECT

public:
    CVolumeWidget(int iMinDb, QWidget* parent = nullptr);
    ~CVolumeWidget() override;

    void SetValue(int iTenths);
    void SetButtonVisible(int iVisible);
    // The colour of the digits follows the palette entry; -1 is the
    // default colour.
    void SetColorStyle(int iColorIndex);

signals:
    void signalSetBarTitle(QString qsTitle);
    void signalSetBarTitleWithColor(QString qsTitle, QColor qcColor);

private:
    void Layout();

    int m_iMinDb;
    int m_iValue = 0;
    bool m_bButtonVisible = false;
    QLabel* m_pSign = nullptr;
    QLabel* m_pDecade = nullptr;
    QLabel* m_pUnit = nullptr;
    QLabel* m_pDecimal = nullptr;
    QLabel* m_pDb = nullptr;
    QPushButton* m_pMute = nullptr;
};

} // namespace UI_Components
