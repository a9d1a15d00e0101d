#pragma once

// The peering screen's left column: one tile per converter that the device
// discovered (and one offline tile per converter that a peer module still
// points at), flicked a tile at a time, with its own bar. Choosing a tile
// opens the modules panel with that converter's table beside the column;
// the column hands the device's changes and states to the table shown.

#include "json/Json.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <string>

class QScrollArea;

namespace Navigator::Quarna_PeeringWidget_private {

class CDeviceModulesWidgetBase;
class CDeviceWidget;
class CMyScrollArea;

class CDevicesWidget : public QWidget {
    Q_OBJECT

public:
    explicit CDevicesWidget(QWidget* parent);
    ~CDevicesWidget() override;

    // Replaces every tile by those of the discovery answer's "result"
    // array, then the offline tiles from the device's peer modules (its
    // "$._modules"; read from the device when not given).
    void SetDevices(const JsonValue& jsDevices);
    void SetDevices(const JsonValue& jsDevices, const JsonValue& jsModules);
    void LayoutTiles();
    void OnSet(const std::string& strPath, const JsonValue& jsValue);
    void UpdatePeerStates(const JsonValue& jsValue);

    const std::map<int, CDeviceWidget*>& GetTiles() const { return m_Tiles; }
    CMyScrollArea* GetPanel() const;
    CDeviceModulesWidgetBase* GetTable() const;
    QScrollArea* GetScrollArea() const { return m_pScrollArea; }
    bool IsScrollNeeded() const { return m_bScrollNeeded; }

signals:
    void signalSetScrollPosition(int iPos);
    void signalSaveScrollPos(int iPos);
    void signalGetConfig(const SharedJsonDocument& ptrConfig, bool bAddEngineConfig);
    void signalSetValue_AbsolutePath(const std::string& strAbsolutePath, const JsonValue& jsValue);

public slots:
    void slotSetScrollPosition(int iPos);
    void slotDeviceSelected(int iDeviceIdx, bool bChecked);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CDeviceWidget* AddTile(std::map<int, CDeviceWidget*>& tiles, const JsonValue& entry);
    void AddGhostTiles(std::map<int, CDeviceWidget*>& tiles, const JsonValue& jsModules);
    static void ReleaseTiles(std::map<int, CDeviceWidget*>& tiles);
    void ReleasePanel();

    std::map<int, CDeviceWidget*> m_Tiles;
    QPointer<CMyScrollArea> m_pPanel;
    QPointer<CDeviceModulesWidgetBase> m_pTable;
    QScrollArea* m_pScrollArea;
    QWidget* m_pContainer = nullptr;
    bool m_bScrollNeeded = false;
};

} // namespace Navigator::Quarna_PeeringWidget_private
