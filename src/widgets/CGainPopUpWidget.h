#pragma once

// The wide horizontal gain pop-up at the bottom of the screen, opened by a
// tap on a fader or by a master-gain read-out: a track to drag the gain
// along (reports at most every 50 ms and once more on release), a MUTE
// button, a minus-infinity button and a preset (mode 0) or REF (mode 1)
// button. It closes itself 5 s after the last gain it was given, on any of
// its buttons, and on a press outside it or on its opener, which it takes;
// its opener's close() ends it as such a press does.

#include "widgets/GainDrag.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace UI_Components {

class CGainPopUpWidget : public QWidget {
    Q_OBJECT

public:
    // openerRect: the opener's rectangle in the coordinates of parent.
    CGainPopUpWidget(int iUserId, int iMinGain, int iMaxGain, int iStep, int iPresetGain, bool bMute, QString title,
                     int iButton2Mode, const QRect& openerRect, QWidget* parent);

    static int GainToPosition(int iGain);
    static int PositionToGain(int iX);

    // Drags move a quarter as far; set by the opener.
    void SetFine(bool bFine) { m_bFine = bFine; }
    bool IsFine() const { return m_bFine; }
    int GetGain() const { return m_iGain; }
    int GetCursorX() const { return m_nCursorX; }
    const QString& GetTitle() const { return m_qsTitle; }
    QPushButton* GetMuteButton() const { return m_pMute; }
    QPushButton* GetMinusInfinityButton() const { return m_pMinusInfinity; }
    QPushButton* GetSecondButton() const { return m_pButton2; }
    // Runs from the last gain given; its timeout closes the pop-up.
    QTimer& AutoCloseTimer() { return m_AutoCloseTimer; }
    // What the read-out shows: the title part and the value part.
    QString TitleText() const;
    QString ValueText() const;

signals:
    void signalMute(int iUserId, bool bMute);
    void signalGainChanged(int iUserId, int iGain);
    void signalSetRef(bool bRef);
    void signalGainPopUpOpened(int iUserId, bool bOpened, bool bFine);
    void signalResetPeak();

public slots:
    // Restarts the auto-close time; the gain is taken unless dragging.
    void slotSetGain(int iGain);

protected slots:
    void slotCursorTimeout();
    void slotAutoCloseTimeout();
    void slotMute(bool bChecked);
    void slotUpdateButton1();
    void slotButton1();
    void slotButton2();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    int ClampGain(int iGain) const;
    int ShownGain() const { return m_Drag.Shown(m_iGain); }
    void CloseWith(bool bReport);
    // Once: the filter and the timers off, and the opener told.
    void End(bool bReport);

    int m_iUserId;
    int m_iMinGain;
    int m_iMaxGain;
    int m_iStep;
    int m_iPresetGain;
    int m_iButton2Mode;
    QString m_qsTitle;
    QRect m_openerRect;
    int m_iGain = 0;
    GainDrag m_Drag;
    int m_nCursorX = 563;
    bool m_bPressed = false;
    int m_nPressX = 0;
    int m_nPressCursorX = 0;
    bool m_bFine = false;
    bool m_bClosing = false;
    QPushButton* m_pMute;
    QPushButton* m_pMinusInfinity;
    QPushButton* m_pButton2;
    QTimer m_CursorTimer;
    QTimer m_AutoCloseTimer;
};

} // namespace UI_Components
