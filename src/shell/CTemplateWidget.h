#pragma once

// The minimal screen: how a screen is built on the screen base. It paints
// its own class name on the common background.

#include "shell/CWidgetBase.h"

namespace Navigator {

class CTemplateWidget : public CWidgetBase {
    Q_OBJECT

public:
    CTemplateWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CTemplateWidget() override;

    bool Init() override;

protected:
    void onSet(const JsonDocument& document) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Navigator
