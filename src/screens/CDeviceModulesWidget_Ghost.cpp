#include "screens/CDeviceModulesWidget_Ghost.h"

#include "screens/PeerModuleList.h"
#include "screens/PeeringJson.h"

#include "shell/ScreenBounds.h"

#include "widgets/CPeeringIOButtonWidget.h"

#include <QVariant>

#include <algorithm>
#include <string_view>
#include <utility>

namespace Navigator::Quarna_PeeringWidget_private {

CDeviceModulesWidget_Ghost::CDeviceModulesWidget_Ghost(std::string strHostName, std::string strName,
                                                       QWidget* parent)
    : CDeviceModulesWidgetBase(std::move(strHostName), std::move(strName), std::string(), std::string(), parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

CDeviceModulesWidget_Ghost::~CDeviceModulesWidget_Ghost() = default;

bool CDeviceModulesWidget_Ghost::Load()
{
    // Nothing of the converter is shown, so nothing is read from it: a
    // connection attempt would only freeze the screen.
    return true;
}

QString CDeviceModulesWidget_Ghost::DisplayName(const std::string& strIoName) const
{
    const std::string prefix = m_strHostName + "_";
    std::string_view name = strIoName;
    if (name.find(prefix) != std::string_view::npos)
        name.remove_prefix(std::min(prefix.size(), name.size()));
    return ScreenBounds::ShownName(name);
}

void CDeviceModulesWidget_Ghost::BuildModules(const JsonValue& jsModules)
{
    int y = 0;
    int nRows = 0;
    const PeerModuleList peers(jsModules);
    for (const JsonValue* pModule : peers.Elements()) {
        PeerModule peer;
        if (!PeerModule::Read(*pModule, peer) || peer.hostName != m_strHostName)
            continue;
        ++nRows;
        GroupProperties group;
        group.qsFullName =
            QStringLiteral("%1-%2").arg(peer.channelOffset + 1).arg(peer.channelOffset + peer.nbChannels);
        group.qsGroupId = QString::fromStdString(peer.group);
        group.iChannelOffset = peer.channelOffset;
        group.iNbChannels = peer.nbChannels;
        group.qsIoName = ScreenBounds::ShownName(peer.ioName);
        AddLabel(DisplayName(peer.ioName), QRect(0, y, kInputX, kRowHeight), false);
        const QRect input(kInputX, y, kCellWidth, kRowHeight);
        const QRect output(kOutputX, y, kCellWidth, kRowHeight);
        const unsigned int id = static_cast<unsigned int>(peer.id);
        Button* pButton = AddButton(id, group, peer.bInput ? input : output, peer.bInput);
        connect(pButton, &Button::signalClicked, this,
                peer.bInput ? &CDeviceModulesWidget_Ghost::slotInputRemoveClicked
                            : &CDeviceModulesWidget_Ghost::slotOutputRemoveClicked);
        AddLabel(QString(), peer.bInput ? output : input, false);
        y += kRowHeight;
    }
    // Clearing all serves output peerings as well as input ones, so the
    // button stands whenever there is a row to clear.
    FinishRows(y, nRows > 0);
}

void CDeviceModulesWidget_Ghost::UpdatePeering(const JsonValue& jsModules)
{
    ResetButtons(false);
    const PeerModuleList peers(jsModules);
    for (const JsonValue* pModule : peers.Elements()) {
        PeerModule peer;
        if (!PeerModule::Read(*pModule, peer) || peer.hostName != m_strHostName)
            continue;
        const ButtonMap& buttons = peer.bInput ? InputButtons() : OutputButtons();
        const auto it = buttons.find(static_cast<unsigned int>(peer.id));
        if (it != buttons.end())
            MarkButton(it->second, peer.id, peer.channelOffset, peer.nbChannels);
    }
}

void CDeviceModulesWidget_Ghost::UpdatePeerStates(const JsonValue&)
{
}

void CDeviceModulesWidget_Ghost::slotInputRemoveClicked(int iButtonId, bool bChecked)
{
    (void)bChecked;
    Remove(iButtonId, true);
}

void CDeviceModulesWidget_Ghost::slotOutputRemoveClicked(int iButtonId, bool bChecked)
{
    (void)bChecked;
    Remove(iButtonId, false);
}

void CDeviceModulesWidget_Ghost::Remove(int iButtonId, bool bInput)
{
    const unsigned int id = static_cast<unsigned int>(iButtonId);
    Button* pButton = bInput ? InputButton(id) : OutputButton(id);
    if (!pButton)
        return;
    const QVariant peerModule = pButton->property("peer_module_id");
    if (peerModule.isValid())
        ClearPeerModule(peerModule.toInt());
    else
        TraceLog(3, kPeeringTraceFile, __LINE__, "unable to get module id associated to this peer\n");
}

void CDeviceModulesWidget_Ghost::slotClearPeering()
{
    CDeviceModulesWidgetBase::slotClearPeering();
    close();
}

} // namespace Navigator::Quarna_PeeringWidget_private
