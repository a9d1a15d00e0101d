#pragma once

// The right side panel of the FX screens: the block's switches, snapshots
// and the main monitor bus. Made through its creator, which the FX jump
// lists carry.

#include "screens/CCustomWidgetCreator.h"
#include "screens/CFxSidePanel.h"

namespace Navigator {

class CRightMusicWidget : public CFxSidePanel {
    Q_OBJECT

public:
    class CRightMusicWidgetCreator : public CCustomWidgetCreator {
    public:
        CFxSidePanel* create(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC, const QList<QVariant>& listArguments,
                             const QString& qsStyleSheet, QWidget* pParent) const override;
    };

    static constexpr int kMinimumHeight = 448;

    // Tells the hosting FX screen at once that it shows neither its trim
    // nor the volume overlay, then reads the whole configuration.
    CRightMusicWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CRightMusicWidget() override;
};

} // namespace Navigator
