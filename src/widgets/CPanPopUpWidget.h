#pragma once

// The wide pan pop-up under a pan knob: a drag track with a cursor, the
// left/right share read-outs and the buttons LEFT, CENTER and RIGHT. It
// never shows a dragged pan of its own: the cursor follows SetPan, which
// the knob calls when the mixer echoes what the drag sent.

#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

class QPushButton;

namespace UI_Components {

class CPanPopUpWidget : public QWidget {
    Q_OBJECT

public:
    // The knob rectangle is in the parent's coordinates; a press on it
    // closes the pop-up without reopening it.
    CPanPopUpWidget(const QRect& knobRect, const QString& qsTitle, bool bFinePrecision, QWidget* parent);
    ~CPanPopUpWidget() override;

    // Moves the cursor and keeps the pop-up open another 5 s.
    void SetPan(int iPan);
    int Pan() const { return m_iPan; }
    int CursorX() const { return m_iCursorX; }

    // The track position of a pan and the pan under a track position.
    static int PanToCursorX(int iPan);
    static int CursorXToPan(int iX);
    // The shares of the two sides, adding up to 100: "62L" and "38R".
    static QString LeftReadOut(int iPan);
    static QString RightReadOut(int iPan);

    QPushButton* GetLeftButton() const { return m_pLeft; }
    QPushButton* GetCenterButton() const { return m_pCenter; }
    QPushButton* GetRightButton() const { return m_pRight; }
    const QTimer& AutoCloseTimer() const { return m_AutoCloseTimer; }
    const QTimer& CursorTimer() const { return m_CursorTimer; }

signals:
    void signalSetPan(int iPan);
    void signalPanRotaryStopControlled();
    void signalPanRotaryControlled();

public slots:
    void slotLeft();
    void slotCenter();
    void slotRight();
    void slotCursorTimeout();
    void slotAutoCloseTimeout();

protected:
    bool eventFilter(QObject* pWatched, QEvent* e) override;
    // The opener's close() ends it as a press beside it does.
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Choose(int iPan);
    // Ends the pop-up; every end but the auto-close hands the encoder back.
    void Dismiss(bool bStopControlled);
    void RepaintParent();
    // Once: the filter and the timers off, the encoder handed back if asked.
    void End(bool bStopControlled);

    int m_iCursorX = 308;
    int m_iPan = 0;
    bool m_bFinePrecision;
    bool m_bDragging = false;
    bool m_bEnded = false;
    QTimer m_CursorTimer;
    QTimer m_AutoCloseTimer;
    int m_iPressX = 0;
    int m_iCursorXAtPress = 0;
    int m_iDraggedPan = 0;
    int m_iLastSentPan = 0;
    QRect m_KnobRect;
    QString m_qsTitle;
    QPushButton* m_pLeft = nullptr;
    QPushButton* m_pCenter = nullptr;
    QPushButton* m_pRight = nullptr;
};

} // namespace UI_Components
