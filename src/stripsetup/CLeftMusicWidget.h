#pragma once

// The left side panel of the FX screens: the mixer strip whose block the
// screen edits. Made through its creator, which the FX jump lists carry.

#include "screens/CCustomWidgetCreator.h"
#include "screens/CFxSidePanel.h"

namespace Navigator {

class CLeftMusicWidget : public CFxSidePanel {
    Q_OBJECT

public:
    class CLeftMusicWidgetCreator : public CCustomWidgetCreator {
    public:
        CFxSidePanel* create(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC, const QList<QVariant>& listArguments,
                             const QString& qsStyleSheet, QWidget* pParent) const override;
    };

    // Reads the whole configuration at once (an unconnected link leaves the
    // panel empty until notifications come).
    CLeftMusicWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CLeftMusicWidget() override;
};

} // namespace Navigator
