#pragma once

// What a settings row or parameter asks before it acts. Copied by value; no
// confirmation is {false, "", ""}. Owners test bAsk before calling Ask.

#include <QString>

class QWidget;

class CConfirmInfo {
public:
    bool bAsk = false;
    QString text;
    QString informativeText;

    // Shows the Yes/No box with the two texts; QMessageBox::Yes or
    // QMessageBox::No.
    int Ask(QWidget* pParent) const;
};
