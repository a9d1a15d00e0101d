#pragma once

// The two style answers that a front-panel trigger needs. The style
// definitions that give them belong to the application shell, which this
// library may not link; the shell's implementation reads its current
// definitions object on every call, so a replaced object is seen at once.

#include <QString>

class ITriggerStyle {
public:
    // The start of every trigger face's style sheet: bare declarations, no
    // selector.
    virtual QString GetTriggerButtonStyleSheet() const = 0;
    // Milliseconds from a key going down to its long press.
    virtual int GetLongPressDelay() const = 0;

protected:
    ~ITriggerStyle() = default;
};

// The process-wide style source of the triggers; null until installed.
// Whoever creates the style definitions and the triggers (the main window, a
// test) installs it at start-up, before the first trigger is created, and
// keeps it until exit; the triggers do not test it for null.
void SetTriggerStyle(ITriggerStyle* pStyle);
ITriggerStyle* GetTriggerStyle();
