#pragma once

// What the meter tests share: the standard application sheet installed
// before the first meter exists (the meters' style holders take their
// colours from it), a shown window to put meters in, and pictures of a
// meter read back as runs of colour down one column.

#include "shell/CQuarnaMusic_Defs.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace meter_test {

// What a meter leaves unpainted keeps this colour.
const QColor kUnpainted(0xFF, 0x00, 0xFF);

// One repaint of the widget (and so one decay step of a meter) into a
// picture that starts out unpainted, or on top of an earlier picture.
inline QImage Paint(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(kUnpainted);
    widget.render(&image);
    return image;
}

inline void PaintOver(QWidget& widget, QImage& image)
{
    widget.render(&image);
}

inline std::string ColorAt(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y)).name().toStdString();
}

// The colours down column x from the top, as (first row, colour) runs.
using Runs = std::vector<std::pair<int, std::string>>;

inline Runs ColumnRuns(const QImage& image, int x, int nFromRow = 0)
{
    Runs runs;
    for (int y = nFromRow; y < image.height(); ++y) {
        std::string color = ColorAt(image, x, y);
        if (runs.empty() || runs.back().second != color)
            runs.emplace_back(y, std::move(color));
    }
    return runs;
}

class MeterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qApp->setStyleSheet(m_defs.GetStandardApplicationStyleSheet());
        m_window.setAttribute(Qt::WA_DontShowOnScreen);
        m_window.resize(300, 500);
        m_window.show();
    }

    Quarna_Defs::CQuarnaMusic_Defs m_defs;
    QWidget m_window;
};

} // namespace meter_test
