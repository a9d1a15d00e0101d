#pragma once

// The application's style: the platform's default with a two-pixel text
// cursor and no underlined shortcuts.

#include <QProxyStyle>

class QuarnaProxyStyle : public QProxyStyle {
    Q_OBJECT

public:
    QuarnaProxyStyle();
    ~QuarnaProxyStyle() override;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
