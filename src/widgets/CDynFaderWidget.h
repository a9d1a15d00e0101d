#pragma once

// The vertical slider of the dynamics screen (threshold, gain): the value is
// written inside a rounded cap; a drag changes it and reports at most every
// 50 ms and once more on release; fine mode moves half as far; a long press
// without movement resets the value to 0, or to the nearer end of the range
// when 0 lies outside it. Values are int tenths of a dB.
//
// While the finger is down nothing the owner does moves the cap; on release
// the cap rests at the value written, until the owner's echo through
// slotSetGain says otherwise.

#include "widgets/CCheckedFineWidget.h"
#include "widgets/GainDrag.h"

#include <QPointer>
#include <QTimer>

namespace UI_Components {

class CDynFaderWidget : public CCheckedFineWidget {
    Q_OBJECT

public:
    // bLinear: a linear law over [minimum, maximum]; otherwise the meters'
    // 16-segment law (0, -18, -36 and -72 dB at d, 10d, 13d and 16d). The
    // int after the range is not used.
    CDynFaderWidget(int iUserId, int width, int height, int iMinGain, int iMaxGain, int iUnused, bool bLinear,
                    QWidget* parent, QWidget* popUpParent);

    // New ends of the range; the shown gain is taken into it and the cap
    // moves to its row on the new range. During a drag the dragged gain is
    // taken into it and the cap stays under the finger.
    void SetRange(int iMinGain, int iMaxGain);
    int GetMinGain() const { return m_iMinGain; }
    int GetMaxGain() const { return m_iMaxGain; }

    int GainToPosition(int iGain) const;
    int PositionToGain(int iRow) const;

    // The dragged gain while dragging, else the gain.
    int Gain() const { return m_Drag.Shown(m_iGain); }

    // Drags move half as far.
    void SetFine(bool bFine) { m_bFine = bFine; }
    // The cap and text colour; empty takes the style's.
    void SetColorName(const QString& qsColorName) { m_qsColorName = qsColorName; }

    int GetCapRow() const { return m_nCapRow; }
    int GetTopRow() const { return m_nTopRow; }
    int GetBottomRow() const { return m_nBottomRow; }
    QWidget* GetPopUpParent() const { return m_pPopUpParent; }

    // How a value reads in the cap: whole dB below -100.0 dB, else one
    // decimal with "+" for positive values, and "0".
    static QString ValueText(int iGain);

signals:
    void signalGainChanged(int iUserId, int iGain);
    void signalGainPopUpOpened(int iUserId, bool bOpened, bool bFine);

public slots:
    // Owners' values outside [minimum, maximum] show at the nearer end.
    void slotSetGain(int iGain);

protected slots:
    void slotFaderTimeout();
    void slotLongClickTimeout();
    void slotGainChanged(int iUserId, int iGain);
    void slotGainPopUpOpened(int iUserId, bool bOpened, bool bFine);

protected:
    bool event(QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    int ClampGain(int iGain) const;
    int ClampRow(int iRow) const;
    // Back to 0 (within the range) for a long press that has not moved;
    // sent on release.
    void ResetToZero();

    int m_iUserId;
    bool m_bLinear;
    int m_iMinGain;
    int m_iMaxGain;
    int m_iGain;
    int m_nSegment;
    int m_nTopRow;
    int m_nBottomRow;
    int m_nCapRow;
    bool m_bPressed = false;
    bool m_bMoved = false;
    int m_nPressY = 0;
    int m_nPressRow = 0;
    GainDrag m_Drag;
    bool m_bFine = false;
    QString m_qsColorName;
    QPointer<QWidget> m_pPopUpParent;
    QTimer m_FaderTimer;
};

} // namespace UI_Components
