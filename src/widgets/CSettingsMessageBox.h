#pragma once

// The modal Yes/No box with which settings rows and other screens confirm
// something grave (reboot, factory reset, removing bands). It runs its own
// event loop; notifications and timers keep reaching every screen
// meanwhile, so a caller must check that it still exists before it acts on
// the answer.

#include <QString>

class QWidget;

namespace UI_Components {

class CSettingsMessageBox {
public:
    // The object name the shell looks for to know that a modal box is open.
    static const char* const kObjectName;

    // QMessageBox::Yes or QMessageBox::No (also for Escape or a close from
    // outside). Empty texts are left out. The box is a window of its own;
    // with a parent it is centred over the parent's window. The parent is
    // the widget whose tap asked: its screen counts the box as an open
    // pop-up, and the box ends as No when that widget goes while it is up.
    static int MessageBox(const QString& qsText, const QString& qsInformativeText, QWidget* pParent);
    // The same box with the one button OK, for a notice or an error.
    static void Notice(const QString& qsText, const QString& qsInformativeText, QWidget* pParent);

private:
    // The box with these buttons; the button pressed, or the escape button.
    static int Run(const QString& qsText, const QString& qsInformativeText, QWidget* pParent, int iButtons,
                   int iDefaultButton);
};

} // namespace UI_Components
