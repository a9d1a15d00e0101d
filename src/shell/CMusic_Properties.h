#pragma once

// The style values of the music mission's strip screens (the mixing screen
// and the strip setup screen): background, text and scale colours and the
// text font, from the standard application sheet.

#include <QColor>
#include <QFont>
#include <QWidget>

namespace Navigator {

class CMusic_Properties : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor BackgroundColor MEMBER m_backgroundColor)
    Q_PROPERTY(QColor TextColor MEMBER m_textColor)
    Q_PROPERTY(QColor ScaleColor MEMBER m_scaleColor)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)

public:
    // Created and polished on first use; never deleted, as paint code may
    // read it until the process ends.
    static CMusic_Properties* Instance();

    QColor BackgroundColor() const { return m_backgroundColor; }
    QColor TextColor() const { return m_textColor; }
    QColor ScaleColor() const { return m_scaleColor; }
    QFont Font() const { return m_font; }
    void SetFont(const QFont& font) { m_font = font; }

private:
    QColor m_backgroundColor;
    QColor m_textColor;
    QColor m_scaleColor;
    QFont m_font;
};

} // namespace Navigator
