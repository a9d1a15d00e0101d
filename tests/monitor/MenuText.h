#pragma once

// The monitor menus' entries as text, for the menu tests' tables.

#include "widgets/MenuEntry.h"

#include <QVector>

#include <string>
#include <vector>

namespace quarna_test {

// "column,row TEXT id", with " checked" and " grey" where they apply.
inline std::vector<std::string> DescribeMenu(const QVector<UI_Components::MenuEntry>& entries)
{
    std::vector<std::string> lines;
    for (const UI_Components::MenuEntry& e : entries)
        lines.push_back(std::to_string(e.iColumn) + "," + std::to_string(e.iRow) + " " + e.qsText.toStdString() +
                        " " + std::to_string(e.iId) + (e.bChecked ? " checked" : "") + (e.bActive ? "" : " grey"));
    return lines;
}

} // namespace quarna_test
