#pragma once

// The text style of an on-screen trigger face: a Qt style that draws the
// button's text moved by an offset. The face does not create it by name:
// whoever builds the faces hands in a factory (QtPushButtonStyleProxy
// provides one), so a face can also be built with the default style.

#include <QPoint>

#include <functional>
#include <memory>

class QStyle;

class ITriggerFaceStyle {
public:
    virtual ~ITriggerFaceStyle() = default;

    // The style to install on the face; owned by this object.
    virtual QStyle* GetStyle() = 0;
    virtual QPoint GetTextOffset() const = 0;
    virtual void SetTextOffset(const QPoint& qpOffset) = 0;
};

// Makes a text style holding the offset, the vertical flag and the Qt
// alignment flags with which the text is drawn.
using TriggerFaceStyleFactory =
    std::function<std::shared_ptr<ITriggerFaceStyle>(const QPoint& qpOffset, bool bVertical, int iAlignment)>;
