#pragma once

// The overlay shown while the device updates its firmware: the progress, a
// warning not to switch the device off, and a Reboot button at the end.
// While it is up, presses anywhere else on the screen are swallowed.
//
// Update states as the device reports them: 0 none, 1 running, 2 running
// and not to be interrupted, 3 failed, 4 succeeded, 5 and above failed.

#include "shell/CWidgetBase.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QTimer>

#include <cstdint>

class QProgressBar;
class QPushButton;

namespace Navigator {

class CFirmwareUpdateWidget : public CWidgetBase {
    Q_OBJECT
    Q_PROPERTY(QFont TitleFont MEMBER m_TitleFont)
    Q_PROPERTY(QColor TitleColor MEMBER m_TitleColor)
    Q_PROPERTY(int TitleTop MEMBER m_nTitleTop)
    Q_PROPERTY(int TitleHeight MEMBER m_nTitleHeight)
    Q_PROPERTY(QFont TextFont MEMBER m_TextFont)
    Q_PROPERTY(QColor TextColor MEMBER m_TextColor)
    Q_PROPERTY(int TextTop MEMBER m_nTextTop)
    Q_PROPERTY(int TextHeight MEMBER m_nTextHeight)
    Q_PROPERTY(int ProgressBarTop MEMBER m_nProgressBarTop)
    Q_PROPERTY(int ProgressBarXGap MEMBER m_nProgressBarXGap)
    Q_PROPERTY(int ProgressBarHeight MEMBER m_nProgressBarHeight)
    Q_PROPERTY(QColor BackgroundColor MEMBER m_BackgroundColor)

public:
    CFirmwareUpdateWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CFirmwareUpdateWidget() override;

    std::string GetRootPath() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // What the overlay shows now.
    int State() const { return m_State; }
    QString TitleText() const;
    QColor CurrentTitleColor() const;
    QColor CurrentTextColor() const;
    QString StatusText() const { return m_qsText; }
    // The warning of state 2: shown, and its colour in the current phase.
    bool IsWarningShown() const { return m_State == 2; }
    QColor WarningColor() const;
    QProgressBar* GetProgressBar() const { return m_pProgressBar; }
    QPushButton* GetRebootButton() const { return m_pRebootButton; }
    bool IsBlinkTimerActive() const { return m_Timer.isActive(); }

public slots:
    void slotTimeout();
    void slotReboot();

protected:
    void onSet(const JsonDocument& document) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool IsOutside(const QPoint& globalPosition) const;

    QFont m_TitleFont;
    QColor m_TitleColor;
    int m_nTitleTop = 0;
    int m_nTitleHeight = 0;
    QFont m_TextFont;
    QColor m_TextColor;
    int m_nTextTop = 0;
    int m_nTextHeight = 0;
    int m_nProgressBarTop = 0;
    int m_nProgressBarXGap = 0;
    int m_nProgressBarHeight = 0;
    QColor m_BackgroundColor;

    QProgressBar* m_pProgressBar = nullptr;
    QPushButton* m_pRebootButton = nullptr;
    QRect m_rcTitle;
    QRect m_rcText;
    QRect m_rcWarning;
    bool m_bRebooting = false;
    std::uint8_t m_State = 0;
    QString m_qsText;
    int m_nPercent = 0;
    QTimer m_Timer;
    bool m_bBlinkOn = false;
};

} // namespace Navigator
