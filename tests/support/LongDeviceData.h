#pragma once

// Names and lists as a misbehaving device may send them. The names: a
// megabyte of letters, and a megabyte of right-to-left marks (U+200F), which
// cost the text layout far more per character; each comes with what a widget
// shows of it, and needs no escaping inside a JSON string.

#include "shell/ScreenBounds.h"

#include <QString>

#include <cstddef>
#include <string>
#include <vector>

namespace quarna_test {

struct LongDeviceName {
    const char* pszWhat;
    std::string text; // UTF-8
    QString qsShown;
};

inline std::vector<LongDeviceName> LongDeviceNames(int nShownLength = ScreenBounds::kMaxNameLength)
{
    constexpr std::size_t kMegabyte = 1024 * 1024;
    const std::string mark = "\xE2\x80\x8F";
    std::string marks;
    marks.reserve(kMegabyte);
    while (marks.size() + mark.size() <= kMegabyte)
        marks += mark;
    return {
        {"a megabyte of letters", std::string(kMegabyte, 'a'), QString(nShownLength, QLatin1Char('a'))},
        {"a megabyte of right-to-left marks", marks, QString(nShownLength, QChar(0x200F))},
    };
}

// A JSON array of n elements, element(i) giving the text of element i.
template <typename Element>
std::string JsonList(int n, Element element)
{
    std::string text = "[";
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            text += ',';
        text += element(i);
    }
    return text + "]";
}

} // namespace quarna_test
