#pragma once

// The style definitions: the one place that decides the look of the user
// interface. Every getter builds and returns a new value on each call;
// nothing is cached and the object holds no data. A mission application puts
// its own look in place by subclassing and overriding.
//
// The getters are declared in the order of the class's virtual table, which
// subclasses keep and append to. This seed holds the getters that the
// front-panel triggers read; the others take their places in that order.

#include <QString>

namespace Quarna_Defs {

class CQuarna_Defs {
public:
    CQuarna_Defs();
    virtual ~CQuarna_Defs();

    CQuarna_Defs(const CQuarna_Defs&) = delete;
    CQuarna_Defs& operator=(const CQuarna_Defs&) = delete;

    // Bare declarations for a widget's own style sheet, no selector.
    virtual QString GetTriggerButtonStyleSheet() const;

    // Milliseconds from a front-panel key going down to its long press; the
    // monitor's long-press buttons take the same delay.
    virtual int GetLongPressDelay() const;
};

} // namespace Quarna_Defs

// The one style-definitions object of the process. Null until the main
// window creates it as its first start-up step; users call through it
// without a null test, that order being the guard. Whatever it points to at
// program exit is deleted then.
extern Quarna_Defs::CQuarna_Defs* g_pDefs;
