#pragma once

// The round gauge of every rotary-style value: a 300-degree ring arc, a
// disc with a short text, a position dot and an optional channel number.
// It is not dragged: a tap toggles Checked (the owner then hands the value
// to the rotary encoder) and a long press selects the fine mode. The owner
// sets the value as a normalised position.

#include "widgets/CCheckedFineWidget.h"

#include <QColor>
#include <QTimer>
#include <QVector>

namespace UI_Components {

class CGainWidget : public CCheckedFineWidget {
    Q_OBJECT

public:
    // bNormalColours false draws the style's colours inverted;
    // bFocusOnClick takes the focus on a tap and unchecks on losing it.
    CGainWidget(int iUserId, int iChannelNb, int iMin, int iMax, int iStep, QString format, QWidget* parent,
                bool bNormalColours, bool bFocusOnClick);

    // One arc of the ring, in sixteenths of a degree (Qt's angles,
    // counter-clockwise from 3 o'clock; negative spans run clockwise).
    struct Arc {
        int nStart;
        int nSpan;
        bool bValue; // in the arc colour; otherwise the ring's background
        bool operator==(const Arc& other) const
        {
            return nStart == other.nStart && nSpan == other.nSpan && bValue == other.bValue;
        }
    };
    // The arcs that show a position in an arc mode: 0 from the start, 1 a
    // marker (dMarkerRoom: the ring's width left beside the disc, which sets
    // the marker's length), 2 from the top both ways, 3 spread from the top.
    // Arcs of no length are left out.
    static QVector<Arc> Arcs(int iArcMode, float fPosition, double dMarkerRoom);

    // "TB" for channel 9, nothing for -1, else the number.
    static QString ChannelNumberText(int iChannelNb);

    void SetPosition(float fPosition);
    // Ring thickness control, limited to 10..90.
    void SetRingSize(int nSize);
    void SetText(const QString& qsText, float fScale);
    void SetArcMode(int iArcMode) { m_iArcMode = iArcMode; }
    void SetRingBackgroundShown(bool bShown) { m_bRingBackgroundShown = bShown; }
    void SetRingColor(const QColor& color) { m_ringColor = color; }
    void SetBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    void SetDotColor(const QColor& color) { m_dotColor = color; }
    void SetValue(int iValue) { m_iValue = iValue; }

    float GetPosition() const { return m_fPosition; }
    const QString& GetText() const { return m_qsText; }
    float GetRingSize() const { return m_fRingSize; }
    float GetTextScale() const { return m_fTextScale; }
    const QColor& GetRingColor() const { return m_ringColor; }
    const QColor& GetDotColor() const { return m_dotColor; }
    int GetValue() const { return m_iValue; }
    int GetMinimum() const { return m_iMin; }
    int GetMaximum() const { return m_iMax; }
    int GetStep() const { return m_iStep; }
    const QString& GetFormat() const { return m_qsFormat; }

signals:
    void signalClicked(int iUserId, bool bChecked, bool bFine);

public slots:
    void slotLongClickTimeout();

protected:
    bool event(QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    // Checked and fine, reported once per press: the toolkit's tap-and-hold
    // gesture and the long-click timer both end a long press, and the second
    // finds fine mode already on.
    void LongPress();

    int m_iUserId;
    int m_iChannelNb;
    int m_iMin;
    int m_iMax;
    int m_iStep;
    QString m_qsFormat;
    bool m_bFocusOnClick;
    int m_iValue = 0;
    float m_fPosition = 0.0f;
    float m_fRingSize = 50.0f;
    int m_iArcMode = 0;
    QString m_qsText;
    float m_fTextScale = 1.0f;
    bool m_bPressed = false;
    QTimer m_LongClickTimer;
    bool m_bRingBackgroundShown = false;
    QColor m_ringColor;
    QColor m_backgroundColor;
    QColor m_dotColor;
    QColor m_circleColorFine;
    QColor m_circleColorDisabled;
    QColor m_circleBackgroundColor;
    QColor m_circleBackgroundColorFine;
    QColor m_discBackgroundColor;
    QColor m_discBackgroundColorActive;
    QColor m_discTextColor;
    QColor m_discTextColorDisabled;
    QColor m_discTextColorActive;
};

} // namespace UI_Components
