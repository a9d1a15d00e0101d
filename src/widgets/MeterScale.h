#pragma once

// The dB scales painted beside the bar meters: labels centred below their
// row and 14-pixel ticks around the middle of the rectangle, in the music
// scale pen and font of a meter style holder.

#include <QString>

#include <initializer_list>

class QRect;
class QWidget;

namespace UI_Components {

class CMeterBarStyleHolder;

struct ScaleMark {
    int nStep;          // the row is the rectangle's top plus nStep steps
    const char* pszLabel; // centred in (left, row, width, 2 steps); none when null
    bool bTick;
};

// Paints the marks into the target, from the target's paint event. A null
// target is reported on the debug output ("pWidget is null") and nothing is
// drawn.
void PaintMusicScale(QWidget* target, const CMeterBarStyleHolder& style, const QRect& rect, int nStepHeight,
                     std::initializer_list<ScaleMark> marks);

// True for a target that can be painted; a null one is reported as above.
bool IsScaleTarget(const QWidget* target);

} // namespace UI_Components
