#include "screens/CDevicesWidget.h"

#include "screens/CDeviceModulesWidgetBase.h"
#include "screens/CDeviceWidget.h"
#include "screens/CMyScrollArea.h"
#include "screens/PeerModule.h"
#include "screens/PeerModuleList.h"
#include "screens/PeeringJson.h"
#include "screens/PeeringScroll.h"

#include "shell/CWidgetBase.h"
#include "shell/ScreenBounds.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <exception>
#include <set>

namespace Navigator::Quarna_PeeringWidget_private {

CDevicesWidget::CDevicesWidget(QWidget* parent) : QWidget(parent), m_pScrollArea(new QScrollArea(this))
{
    SetUpPeeringScrollArea(m_pScrollArea, this, CDeviceWidget::kHeight, false);
}

CDevicesWidget::~CDevicesWidget()
{
    // The tiles go with the container, the panel with the screen.
    ReleasePanel();
}

CMyScrollArea* CDevicesWidget::GetPanel() const
{
    return m_pPanel;
}

CDeviceModulesWidgetBase* CDevicesWidget::GetTable() const
{
    return m_pTable;
}

void CDevicesWidget::ReleaseTiles(std::map<int, CDeviceWidget*>& tiles)
{
    // Never called from a tile's own signal, so they can go at once.
    for (const auto& entry : tiles)
        delete entry.second;
    tiles.clear();
}

void CDevicesWidget::ReleasePanel()
{
    if (m_pPanel) {
        m_pPanel->hide();
        m_pPanel->deleteLater();
    }
    m_pPanel = nullptr;
}

CDeviceWidget* CDevicesWidget::AddTile(std::map<int, CDeviceWidget*>& tiles, const JsonValue& entry)
{
    const int iIndex = static_cast<int>(tiles.size());
    auto* pTile = new CDeviceWidget(iIndex, entry, parentWidget(), m_pContainer);
    connect(pTile, &CDeviceWidget::signalDeviceSelected, this, &CDevicesWidget::slotDeviceSelected);
    tiles[iIndex] = pTile;
    return pTile;
}

void CDevicesWidget::SetDevices(const JsonValue& jsDevices)
{
    const SharedJsonDocument ptrjsConfig = NewJsonDocument();
    if (ptrjsConfig)
        emit signalGetConfig(ptrjsConfig, false);
    const JsonValue* pModules = ptrjsConfig ? CWidgetBase::FindInDocument(*ptrjsConfig, "$._modules") : nullptr;
    SetDevices(jsDevices, pModules ? *pModules : JsonSharedNull());
}

void CDevicesWidget::SetDevices(const JsonValue& jsDevices, const JsonValue& jsModules)
{
    m_pScrollArea->takeWidget();
    if (!m_pContainer)
        m_pContainer = new QWidget(this);

    std::map<int, CDeviceWidget*> tiles;
    const rapidjson::SizeType nListed =
        ScreenBounds::Taken(jsDevices, ScreenBounds::kMaxPeerDevices, "discovered devices");
    for (rapidjson::SizeType i = 0; i < nListed; ++i) {
        const JsonValue& entry = jsDevices[i];
        const JsonValue* pOurself = PeeringMember(&entry, "ourself");
        if (pOurself && JsonToBool(*pOurself))
            continue;
        const std::string name = PeeringText(PeeringMember(&entry, "name"));
        // Only these families can be peered; "Tiro" covers "Tiro_Neo".
        if (name.find("Pellan") != std::string::npos || name.find("Tiro") != std::string::npos)
            AddTile(tiles, entry);
    }
    AddGhostTiles(tiles, jsModules);

    std::swap(m_Tiles, tiles);
    ReleaseTiles(tiles);
    LayoutTiles();
    m_pScrollArea->setWidget(m_pContainer);
    update();
}

void CDevicesWidget::AddGhostTiles(std::map<int, CDeviceWidget*>& tiles, const JsonValue& jsModules)
{
    std::set<std::string> known;
    for (const auto& entry : tiles)
        known.insert(entry.second->GetHostName());
    const PeerModuleList peers(jsModules);
    for (const JsonValue* pModule : peers.Elements()) {
        PeerModule peer;
        if (!PeerModule::Read(*pModule, peer) || peer.hostName.empty() || !known.insert(peer.hostName).second)
            continue;
        JsonDocument ghost;
        MemoryPoolAllocator& allocator = ghost.GetAllocator();
        ghost.SetObject();
        JsonAddStringMember(ghost, "hostname", peer.hostName, allocator);
        JsonAddStringMember(ghost, "name", peer.bonjourName, allocator);
        JsonAddStringMember(ghost, "address", "0.0.0.0", allocator);
        JsonAddIntMember(ghost, "port", 0, allocator);
        JsonAddBoolMember(ghost, "ghost", true, allocator);
        AddTile(tiles, ghost);
    }
}

void CDevicesWidget::LayoutTiles()
{
    if (!m_pContainer)
        return;
    const int iBar = PeeringBarWidth();
    int y = 0;
    for (const auto& entry : m_Tiles) {
        CDeviceWidget* pTile = entry.second;
        pTile->show();
        pTile->setGeometry(0, y, width() - iBar, pTile->height());
        y += pTile->height();
    }
    m_bScrollNeeded = height() < y;
    const int iWidth = width() - (m_bScrollNeeded ? iBar : 0);
    m_pContainer->resize(iWidth, y);
    for (const auto& entry : m_Tiles)
        entry.second->resize(iWidth, entry.second->height());
    m_pScrollArea->resize(iWidth, height());
}

void CDevicesWidget::OnSet(const std::string& strPath, const JsonValue& jsValue)
{
    if (m_pTable)
        m_pTable->OnSet(strPath, jsValue);
}

void CDevicesWidget::UpdatePeerStates(const JsonValue& jsValue)
{
    if (m_pTable)
        m_pTable->UpdatePeerStates(jsValue);
}

void CDevicesWidget::slotSetScrollPosition(int iPos)
{
    m_pScrollArea->verticalScrollBar()->setValue(iPos);
}

void CDevicesWidget::slotDeviceSelected(int iDeviceIdx, bool bChecked)
{
    if (!bChecked) {
        ReleasePanel();
        return;
    }
    for (const auto& entry : m_Tiles) {
        if (entry.first != iDeviceIdx)
            entry.second->Uncheck();
    }
    ReleasePanel();
    m_pPanel = new CMyScrollArea(parentWidget());
    m_pPanel->setGeometry(150, 40, 650, 408);
    m_pPanel->show();

    const auto chosen = m_Tiles.find(iDeviceIdx);
    CDeviceModulesWidgetBase* pTable = chosen == m_Tiles.end() ? nullptr : chosen->second->CreateModulesWidget();
    m_pTable = pTable;
    if (!pTable)
        return;
    connect(pTable, &CDeviceModulesWidgetBase::signalGetConfig, this, &CDevicesWidget::signalGetConfig);
    connect(pTable, &CDeviceModulesWidgetBase::signalSetValue_AbsolutePath, this,
            &CDevicesWidget::signalSetValue_AbsolutePath);
    const SharedJsonDocument ptrjsConfig = NewJsonDocument();
    if (ptrjsConfig)
        emit signalGetConfig(ptrjsConfig, false);
    const JsonValue* pPath = ptrjsConfig ? PeeringMember(ptrjsConfig.get(), "path") : nullptr;
    const JsonValue* pValue = ptrjsConfig ? PeeringMember(ptrjsConfig.get(), "value") : nullptr;
    const JsonValue& value = pValue ? *pValue : JsonSharedNull();
    try {
        pTable->OnSet(PeeringText(pPath), value);
    } catch (const std::exception& error) {
        // A tap must not carry an exception into the event loop.
        TraceLog(3, kPeeringTraceFile, __LINE__, "%s\n", error.what());
        delete pTable;
        return;
    }
    m_pPanel->SetContent(pTable);
    pTable->show();
    pTable->UpdatePeerStates(value);
}

void CDevicesWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintPeeringScroll(painter, this, m_pScrollArea);
}

} // namespace Navigator::Quarna_PeeringWidget_private
