#include "QuarnaProxyStyle.h"

QuarnaProxyStyle::QuarnaProxyStyle() = default;

QuarnaProxyStyle::~QuarnaProxyStyle() = default;

int QuarnaProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_TextCursorWidth)
        return 2;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int QuarnaProxyStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                QStyleHintReturn* returnData) const
{
    if (hint == SH_UnderlineShortcut)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
