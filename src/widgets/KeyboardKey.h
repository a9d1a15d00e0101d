#pragma once

// One key of the on-screen keyboard's layouts: what it does and where it
// sits on the key grid (row 0 is the text row).

#include <QChar>

namespace UI_Components {

enum KeyboardKeyType {
    KeyboardKey_Character = 0,
    KeyboardKey_Cancel = 1,
    KeyboardKey_TextField = 2,
    KeyboardKey_Confirm = 3,
    KeyboardKey_Shift = 4,
    KeyboardKey_Backspace = 5,
    KeyboardKey_Space = 6,
    KeyboardKey_CursorLeft = 7,
    KeyboardKey_CursorRight = 8,
    KeyboardKey_Clear = 9,
    KeyboardKey_DecimalPoint = 10,
};

struct KeyboardKey {
    int type;        // KeyboardKeyType
    QChar character; // the character of a character key, 0 for the others
    int column;      // left column, in key widths
    int row;
    int span;        // width in columns
};

} // namespace UI_Components
