#pragma once

// A one-line label that shows its text aligned when it fits and otherwise
// scrolls it sideways in a seamless loop, text and separator repeating
// without a gap. A new text stands still for 1.6 s before it moves, then
// moves left at 40 px/s.

#include <QColor>
#include <QFont>
#include <QSize>
#include <QStaticText>
#include <QTimer>
#include <QWidget>

namespace UI_Components {

class QScrollText : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QString separator READ separator WRITE setSeparator)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QFont font READ font WRITE setFont)
    Q_PROPERTY(int alignment READ alignment WRITE setAlignment)

public:
    explicit QScrollText(QWidget* parent = nullptr);
    ~QScrollText() override;

    bool IsScrolling() const { return m_bScrolling; }
    int GetOffset() const { return m_iOffset; }
    int GetMargin() const { return m_iMargin; }
    const QTimer& GetStepTimer() const { return m_StepTimer; }

public slots:
    QString text() const { return m_qsText; }
    QString separator() const { return m_qsSeparator; }
    QColor color() const { return m_Color; }
    QFont font() const { return m_Font; }
    int alignment() const { return m_iAlignment; }
    // Each setter but the separator's does nothing for the value it holds.
    void setText(const QString& qsText);
    // Always lays the text out again, which restarts the pause.
    void setSeparator(const QString& qsSeparator);
    void setColor(const QColor& color);
    void setFont(const QFont& font);
    void setAlignment(int iAlignment);

    void timer_timeout();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void UpdateText();
    bool NeedsScrolling() const;

    QString m_qsText;
    QString m_qsSeparator = QStringLiteral("   ---   ");
    QColor m_Color;
    QFont m_Font;
    int m_iAlignment = Qt::AlignHCenter;
    QStaticText m_ShownText;
    int m_iTextWidth = 0;
    QSize m_ShownSize;
    int m_iMargin;
    bool m_bScrolling = false;
    int m_iOffset = 0;
    QTimer m_StepTimer;
};

} // namespace UI_Components
