#include "screens/CDeviceModulesWidget_PellanFamilly.h"

#include "screens/PeerModuleList.h"
#include "screens/PeeringJson.h"

#include "shell/ScreenBounds.h"

#include "widgets/CPeeringIOButtonWidget.h"

#include <algorithm>
#include <utility>

namespace Navigator::Quarna_PeeringWidget_private {

namespace {

constexpr int kPellanInputWidth = 100;

QString Range(int iFirst, int iCount)
{
    return QStringLiteral("%1-%2").arg(iFirst + 1).arg(iFirst + iCount);
}

} // namespace

CDeviceModulesWidget_PellanFamilly::CDeviceModulesWidget_PellanFamilly(std::string strHostName, std::string strName,
                                                                       std::string strAddress, std::string strPort,
                                                                       QWidget* parent)
    : CDeviceModulesWidget_RemoteBase(std::move(strHostName), std::move(strName), std::move(strAddress),
                                      std::move(strPort), parent)
{
}

CDeviceModulesWidget_PellanFamilly::~CDeviceModulesWidget_PellanFamilly() = default;

void CDeviceModulesWidget_PellanFamilly::BuildModules(const JsonValue&)
{
    const JsonValue* pModules = RemoteModules();
    if (!pModules) {
        MarkBuilt();
        return;
    }
    int y = 0;
    int nRows = 0;
    bool bCapped = false;
    for (rapidjson::SizeType m = 0; m < RemoteModuleCount() && !bCapped; ++m) {
        const JsonValue& module = (*pModules)[m];
        const JsonValue* pGroups = PeeringMember(&module, "group_info");
        if (!pGroups || !pGroups->IsArray())
            continue;
        const bool bAnalog = PeeringMember(&module, "analogins") || PeeringMember(&module, "analogouts");
        const JsonValue* pRouting = PeeringMember(&module, "routing");
        const QString qsName = PeeringShownName(PeeringMember(&module, "name"));
        GroupProperties group;
        group.qsGroupId = QString::fromStdString(PeeringIdText(PeeringMember(&module, "id")));
        group.iGroupType = PeeringInt(PeeringMember(&module, "type"));
        group.iGroupSubType = PeeringInt(PeeringMember(&module, "sub_type"));
        group.bAnalog = bAnalog;
        group.bQVENFamily = false;
        group.qsIoName = IoName(module);

        const rapidjson::SizeType nGroups =
            ScreenBounds::Taken(*pGroups, ScreenBounds::kMaxPeerRowsPerModule, "groups of a converter module");
        for (rapidjson::SizeType r = 0; r < nGroups; ++r) {
            if (nRows == ScreenBounds::kMaxPeerTableRows) {
                TraceLog(4, kPeeringTraceFile, __LINE__, "more than %d rows: the excess is skipped\n",
                         ScreenBounds::kMaxPeerTableRows);
                bCapped = true;
                break;
            }
            ++nRows;
            const JsonValue& info = (*pGroups)[r];
            const unsigned int id = r * 65536u + m;
            AddLabel(qsName, QRect(0, y, kInputX, kRowHeight), false);

            const QRect input(kInputX, y, kPellanInputWidth, kRowHeight);
            if (const JsonValue* pFirst = PeeringMember(&info, "first_input_offset")) {
                group.iChannelOffset = PeeringCount(pFirst, kMaxChannelOffset, "first_input_offset");
                group.iNbChannels =
                    PeeringCount(PeeringMember(&info, "nb_inputs"), ScreenBounds::kMaxChannelsPerModule, "nb_inputs");
                if (group.iNbChannels != 0) {
                    group.qsFullName = Range(group.iChannelOffset, group.iNbChannels);
                    connect(AddButton(id, group, input, true), &Button::signalClicked, this,
                            &CDeviceModulesWidgetBase::slotInputOpenPopUp);
                } else {
                    AddLabel(QStringLiteral("n/a"), input, true);
                }
            } else {
                AddLabel(QString(), input, false);
            }

            const QRect output(kOutputX, y, kCellWidth, kRowHeight);
            if (const JsonValue* pFirst = PeeringMember(&info, "first_output_offset")) {
                if (pRouting && pRouting->IsArray() && pRouting->Size() > r) {
                    group.iChannelOffset = PeeringCount(pFirst, kMaxChannelOffset, "first_output_offset");
                    group.iNbChannels = PeeringCount(PeeringMember(&info, "nb_outputs"),
                                                     ScreenBounds::kMaxChannelsPerModule, "nb_outputs");
                    const JsonValue* pSource =
                        PeeringMember(PeeringMember(&(*pRouting)[r], "output_map"), "module_id");
                    if (group.iNbChannels == 0) {
                        AddLabel(QStringLiteral("n/a"), output, true);
                    } else if (pSource && (pSource->IsNull() || JsonReadInt64(*pSource) != 1)) {
                        // Fed from another module than the converter's main one.
                        AddLabel(Range(group.iChannelOffset, group.iNbChannels), output, true);
                    } else {
                        group.qsFullName = Range(group.iChannelOffset, group.iNbChannels);
                        connect(AddButton(id, group, output, false), &Button::signalClicked, this,
                                &CDeviceModulesWidgetBase::slotOutputOpenPopUp);
                    }
                }
            } else {
                AddLabel(QString(), output, false);
            }
            y += kRowHeight;
        }
    }
    FinishRows(y, true);
}

void CDeviceModulesWidget_PellanFamilly::UpdatePeering(const JsonValue& jsModules)
{
    ResetButtons(true);
    const JsonValue* pRemote = RemoteModules();
    if (!pRemote)
        return;
    const PeerModuleList peers(jsModules);
    for (const JsonValue* pLocal : peers.Elements()) {
        PeerModule peer;
        if (!PeerModule::Read(*pLocal, peer) || peer.hostName != m_strHostName)
            continue;
        const char* pszFirst = peer.bInput ? "first_input_offset" : "first_output_offset";
        const char* pszCount = peer.bInput ? "nb_inputs" : "nb_outputs";
        const ButtonMap& buttons = peer.bInput ? InputButtons() : OutputButtons();
        for (rapidjson::SizeType m = 0; m < RemoteModuleCount(); ++m) {
            const JsonValue& module = (*pRemote)[m];
            const JsonValue* pGroups = PeeringMember(&module, "group_info");
            if (!pGroups || !pGroups->IsArray() || PeeringIdText(PeeringMember(&module, "id")) != peer.group)
                continue;
            const rapidjson::SizeType nGroups = std::min(
                pGroups->Size(), static_cast<rapidjson::SizeType>(ScreenBounds::kMaxPeerRowsPerModule));
            for (rapidjson::SizeType r = 0; r < nGroups; ++r) {
                const JsonValue* pFirst = PeeringMember(&(*pGroups)[r], pszFirst);
                if (!pFirst)
                    continue;
                const int iFirst = PeeringCount(pFirst, kMaxChannelOffset, pszFirst);
                // Every group after the first counts eight channels.
                const int iCount =
                    r == 0 ? PeeringCount(PeeringMember(&(*pGroups)[r], pszCount), ScreenBounds::kMaxChannelsPerModule,
                                          pszCount)
                           : 8;
                if (peer.channelOffset < iFirst || peer.channelOffset >= iFirst + iCount)
                    continue;
                const auto it = buttons.find(r * 65536u + m);
                if (it != buttons.end())
                    MarkButton(it->second, peer.id, peer.channelOffset, peer.nbChannels);
            }
        }
    }
}

} // namespace Navigator::Quarna_PeeringWidget_private
