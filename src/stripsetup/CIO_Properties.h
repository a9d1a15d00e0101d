#pragma once

// The look of the I/O meters screen and its pages: background, text colour,
// text font and the colour of the dotted scale lines, from the application
// sheet's "Navigator--CIO_Properties" block.

#include <QColor>
#include <QFont>
#include <QWidget>

namespace Navigator {

class CIO_Properties : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_PROPERTY(QColor TextColor READ TextColor WRITE SetTextColor)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(QColor ScaleColor READ ScaleColor WRITE SetScaleColor)

public:
    // Created without parent and polished on first use; never deleted, as
    // paint code may read it until the process ends.
    static CIO_Properties* Instance();

    QColor BackgroundColor() const { return m_backgroundColor; }
    QColor TextColor() const { return m_textColor; }
    QFont Font() const { return m_font; }
    QColor ScaleColor() const { return m_scaleColor; }
    void SetBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    void SetTextColor(const QColor& color) { m_textColor = color; }
    void SetFont(const QFont& font) { m_font = font; }
    void SetScaleColor(const QColor& color) { m_scaleColor = color; }

private:
    QColor m_backgroundColor;
    QColor m_textColor;
    QFont m_font;
    QColor m_scaleColor;
};

} // namespace Navigator
