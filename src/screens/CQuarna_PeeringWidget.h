#pragma once

// The peering screen: ties channels of other networked converters of the
// same maker to the device's peer modules. It asks the device once which
// converters it has discovered, shows a tile per usable converter (and an
// offline tile per converter that a peer module still points at) in the
// left column, and the chosen converter's modules table beside it. Built
// anew on every visit; the first whole configuration builds it.

#include "shell/CWidgetBase.h"

#include <string>

namespace Navigator {

namespace Quarna_PeeringWidget_private {
class CDevicesWidget;
}

class CQuarna_PeeringWidget : public CWidgetBase {
    Q_OBJECT

public:
    static constexpr const char* kPagePath = "$._oem_ui_process_engine.onboard_pages.Quarna_PeeringWidget";

    CQuarna_PeeringWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    // Saves the tile column's scroll position.
    ~CQuarna_PeeringWidget() override;

    void AddNextWidgets(QVector<CWidgetInfo>* pNext) override;
    bool IsScrollable() override;
    bool HasBarTitle() override;
    bool KeepAlive() override;
    std::string GetRootPath() override;

    // The four column titles along the top of the screen.
    static void AddHeaderLabels(QWidget* pScreen);

    bool IsBuilt() const { return m_bBuilt; }
    Quarna_PeeringWidget_private::CDevicesWidget* GetDevices() const { return m_pDevices; }

signals:
    void signalSetScrollPosition(int iPos);

public slots:
    void slotSaveScrollPos(int iPos);
    void slotGetConfig(const SharedJsonDocument& ptrConfig, bool bAddEngineConfig);
    void slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const JsonValue& jsValue);

protected:
    void onSet(const JsonDocument& document) override;
    void onStatus(const JsonDocument& document) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // From the first document: the device's "$._modules" in it, when it
    // holds them, spares reading the whole configuration again.
    void Build(const std::string& strPath, const JsonValue& jsValue);

    bool m_bBuilt = false;
    Quarna_PeeringWidget_private::CDevicesWidget* m_pDevices = nullptr;
};

} // namespace Navigator
