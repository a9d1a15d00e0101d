#include "screens/CDeviceModulesWidget_Ghost.h"

#include "screens/PeeringJson.h"

#include "widgets/CPeeringIOButtonWidget.h"

#include <QVariant>

#include <algorithm>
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
    if (strIoName.find(prefix) != std::string::npos)
        return QString::fromStdString(strIoName.substr(std::min(prefix.size(), strIoName.size())));
    return QString::fromStdString(strIoName);
}

void CDeviceModulesWidget_Ghost::BuildModules(const JsonValue& jsModules)
{
    int y = 0;
    int nRows = 0;
    if (jsModules.IsArray()) {
        for (const JsonValue& module : jsModules.GetArray()) {
            PeerModule peer;
            if (!PeerModule::Read(module, peer) || peer.hostName != m_strHostName)
                continue;
            if (nRows == kMaxRows) {
                TraceLog(4, kPeeringTraceFile, __LINE__, "more than %d peer modules: the excess is skipped\n",
                         kMaxRows);
                break;
            }
            ++nRows;
            GroupProperties group;
            group.qsFullName =
                QStringLiteral("%1-%2").arg(peer.channelOffset + 1).arg(peer.channelOffset + peer.nbChannels);
            group.qsGroupId = QString::fromStdString(peer.group);
            group.iChannelOffset = peer.channelOffset;
            group.iNbChannels = peer.nbChannels;
            group.qsIoName = QString::fromStdString(peer.ioName);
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
    }
    // Clearing all serves output peerings as well as input ones, so the
    // button stands whenever there is a row to clear.
    FinishRows(y, nRows > 0);
}

void CDeviceModulesWidget_Ghost::UpdatePeering(const JsonValue& jsModules)
{
    ResetButtons(false);
    if (!jsModules.IsArray())
        return;
    for (const JsonValue& module : jsModules.GetArray()) {
        PeerModule peer;
        if (!PeerModule::Read(module, peer) || peer.hostName != m_strHostName)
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
