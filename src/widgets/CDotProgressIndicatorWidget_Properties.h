#pragma once

// The page dots' colours, shared by every page-dot widget and filled by the
// application sheet. They start invalid: before a sheet is installed the
// dots paint in whatever an invalid colour paints as.

#include <QColor>
#include <QWidget>

namespace UI_Components {

class CDotProgressIndicatorWidget_Properties : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor BackgroundColor MEMBER m_backgroundColor)
    Q_PROPERTY(QColor DotColor_On MEMBER m_dotColorOn)
    Q_PROPERTY(QColor DotColor_Off MEMBER m_dotColorOff)

public:
    // Created and polished on first use; kept for the rest of the run.
    static CDotProgressIndicatorWidget_Properties* Instance();

    QColor BackgroundColor() const { return m_backgroundColor; }
    QColor DotColorOn() const { return m_dotColorOn; }
    QColor DotColorOff() const { return m_dotColorOff; }

private:
    QColor m_backgroundColor;
    QColor m_dotColorOn;
    QColor m_dotColorOff;
};

} // namespace UI_Components
