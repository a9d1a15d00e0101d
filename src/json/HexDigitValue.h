#pragma once

// The value of one hexadecimal digit ('0'-'9', 'a'-'f', 'A'-'F'), or -1 for
// any other character. Paths (filter ids and indexes) and colour texts read
// their digits with it.
int HexDigitValue(char c);
