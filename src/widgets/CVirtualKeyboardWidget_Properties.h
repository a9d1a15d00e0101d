#pragma once

// The on-screen keyboard's style holder. The keyboard takes its look from
// the application sheet's rules on its keys and never reads these values.

#include <QColor>
#include <QFont>
#include <QWidget>

namespace UI_Components {

class CVirtualKeyboardWidget_Properties : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QFont FineGainFont MEMBER m_fineGainFont)
    Q_PROPERTY(QColor BackgroundColor MEMBER m_backgroundColor)

public:
    // Created, named "VirtualKeyboard" and polished on first use; kept for
    // the rest of the run.
    static CVirtualKeyboardWidget_Properties* Instance();

private:
    QFont m_fineGainFont;
    QColor m_backgroundColor;
};

} // namespace UI_Components
