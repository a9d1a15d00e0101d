#pragma once

#include <QString>

class QWidget;

namespace quarna_test {

// The folder in the build tree where widget and screen tests leave their
// pictures for a person to look at (QUARNA_SHOTS_DIR, set by CTest; a
// "shots" folder beside the test binary otherwise). Created on first use.
QString ShotsDir();

// Grabs the widget as it is now and writes it as <ShotsDir>/<name>.png.
// Answers the path written, or an empty string (with the reason on standard
// error) when the picture could not be saved. Pictures are for review only:
// no test compares them pixel for pixel.
QString SaveShot(QWidget* pWidget, const QString& name);

} // namespace quarna_test
