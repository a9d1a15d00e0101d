#pragma once

// The vertical gain fader of a mixer strip: the gain on a piecewise row law
// (12 px/dB above -6 dB, coarser below), a drag with an optional fine mode
// (a quarter as far) that reports at most every 50 ms and once more on
// release, and a tap (released within 150 ms without moving) that opens the
// gain pop-up. Gains are int tenths of a dB.
//
// The value shown after a drag is the owner's echo through slotSetGain,
// which the fader ignores while the finger is down.

#include "shell/COpenedPopUps.h"
#include "widgets/CCheckedFineWidget.h"
#include "widgets/CGainPopUpWidget.h"
#include "widgets/GainDrag.h"

#include <QPointer>
#include <QTimer>

namespace UI_Components {

class CFaderWidget : public CCheckedFineWidget {
    Q_OBJECT

public:
    // The format is not used. A null popUpParent makes parent the pop-up's
    // parent.
    CFaderWidget(int iUserId, int iMinGain, int iMaxGain, int iStep, const char* pszFormat, QWidget* parent,
                 QWidget* popUpParent);

    static int GainToPosition(int iGain);
    static int PositionToGain(int iRow);
    // The fader's dB scale, from the target's paint event.
    static void PaintScale(const QRect& rect, QWidget* target);

    // Set by the owner.
    void SetFine(bool bFine) { m_bFine = bFine; }
    void SetMuted(bool bMuted) { m_bMuted = bMuted; }
    void SetInactive(bool bInactive) { m_bInactive = bInactive; }
    void SetColorName(const QString& qsName) { m_qsColorName = qsName; }
    void SetOverrideColorName(const QString& qsName) { m_qsOverrideColorName = qsName; }
    const QString& GetOverrideColorName() const { return m_qsOverrideColorName; }
    void SetTitle(const QString& qsTitle) { m_qsTitle = qsTitle; }
    void SetClipLedShown(bool bShown) { m_bClipLedShown = bShown; }
    void SetClip(bool bClip) { m_bClip = bClip; }
    void SetClipHoldEnabled(bool bEnabled) { m_bClipHoldEnabled = bEnabled; }
    void SetClipHeld(bool bHeld) { m_bClipHeld = bHeld; }

    int GetGain() const { return m_iGain; }
    bool IsMuted() const { return m_bMuted; }
    bool IsInactive() const { return m_bInactive; }
    const QString& GetColorName() const { return m_qsColorName; }
    const QString& GetTitle() const { return m_qsTitle; }
    bool IsClipLedShown() const { return m_bClipLedShown; }
    bool IsClip() const { return m_bClip; }
    bool IsClipHeld() const { return m_bClipHeld; }
    // The dragged gain while dragging, else the gain.
    int ShownGain() const { return m_Drag.Shown(m_iGain); }
    int GetCapRow() const { return m_nCapRow; }
    bool IsPressed() const { return m_bPressed; }
    bool IsDragging() const { return m_Drag.IsDragging(); }
    CGainPopUpWidget* GetPopUp() const { return m_pPopUp; }

signals:
    void signalGainChanged(int iUserId, int iGain);
    void signalMute(int iUserId, bool bMute);
    void signalGainPopUpOpened(int iUserId, bool bOpened, bool bFine);
    void signalResetPeak();

public slots:
    // Owners' gains outside [minimum, maximum] show at the nearer end.
    void slotSetGain(int iGain);

protected slots:
    void slotFaderTimeout();
    void slotClickTimeout();
    void slotGainChanged(int iUserId, int iGain);
    void slotMute(int iUserId, bool bMute);
    void slotGainPopUpOpened(int iUserId, bool bOpened, bool bFine);
    void slotResetPeak();

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    int ClampGain(int iGain) const;
    void OpenPopUp();

    int m_iUserId;
    int m_iMinGain;
    int m_iMaxGain;
    int m_iStep;
    int m_iGain = 0;
    GainDrag m_Drag;
    int m_nCapRow = 109;
    bool m_bPressed = false;
    bool m_bMoved = false;
    bool m_bClickArmed = true;
    int m_nPressY = 0;
    int m_nPressRow = 0;
    bool m_bFine = false;
    bool m_bMuted = false;
    bool m_bInactive = false;
    QString m_qsColorName;
    QString m_qsOverrideColorName;
    bool m_bClipLedShown = false;
    bool m_bClip = false;
    bool m_bClipHoldEnabled = true;
    bool m_bClipHeld = false;
    QString m_qsTitle;
    QPointer<CGainPopUpWidget> m_pPopUp;
    // The pop-ups it opened; they go with it and count on its screen.
    COpenedPopUps m_OpenedPopUps{this};
    QPointer<QWidget> m_pPopUpParent;
    QTimer m_FaderTimer;
    QTimer m_ClickTimer;
};

} // namespace UI_Components
