#include "screens/CDeviceModulesWidget_QVENFamily.h"

#include "screens/PeerModuleList.h"
#include "screens/PeeringJson.h"

#include "shell/ScreenBounds.h"

#include "widgets/CPeeringIOButtonWidget.h"

#include <algorithm>
#include <utility>

namespace Navigator::Quarna_PeeringWidget_private {

namespace {

constexpr int kChannelsPerRow = 8;
constexpr int kSkippedType = 3;

struct ChannelCounts {
    int maxIn = 0;
    int maxOut = 0;
    int curIn = 0;
    int curOut = 0;
};

// The module's "state" -> "ios_info", or null.
const JsonValue* IosInfo(const JsonValue& module)
{
    return PeeringMember(PeeringMember(&module, "state"), "ios_info");
}

ChannelCounts ReadCounts(const JsonValue& info)
{
    ChannelCounts counts;
    counts.maxIn = PeeringCount(PeeringMember(&info, "max_nb_inputs"), ScreenBounds::kMaxChannelsPerModule, "max_nb_inputs");
    counts.maxOut = PeeringCount(PeeringMember(&info, "max_nb_outputs"), ScreenBounds::kMaxChannelsPerModule, "max_nb_outputs");
    counts.curIn = PeeringCount(PeeringMember(&info, "current_nb_inputs"), ScreenBounds::kMaxChannelsPerModule, "current_nb_inputs");
    counts.curOut = PeeringCount(PeeringMember(&info, "current_nb_outputs"), ScreenBounds::kMaxChannelsPerModule, "current_nb_outputs");
    return counts;
}

bool IsAnalog(const JsonValue& module)
{
    const JsonValue* pSchemas = PeeringMember(&module, "schemas");
    if (!pSchemas || !pSchemas->IsArray())
        return false;
    for (const JsonValue& schema : pSchemas->GetArray()) {
        const std::string_view text = JsonReadString(schema);
        if (text == "com.orvelle_technologies.analog_in" || text == "com.orvelle_technologies.analog_out")
            return true;
    }
    return false;
}

} // namespace

CDeviceModulesWidget_QVENFamily::CDeviceModulesWidget_QVENFamily(std::string strHostName, std::string strName,
                                                                 std::string strAddress, std::string strPort,
                                                                 QWidget* parent)
    : CDeviceModulesWidget_RemoteBase(std::move(strHostName), std::move(strName), std::move(strAddress),
                                      std::move(strPort), parent)
{
}

CDeviceModulesWidget_QVENFamily::~CDeviceModulesWidget_QVENFamily() = default;

void CDeviceModulesWidget_QVENFamily::BuildModules(const JsonValue&)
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
        const JsonValue* pType = PeeringMember(&module, "type");
        const JsonValue* pInfo = IosInfo(module);
        if ((pType && PeeringInt(pType) == kSkippedType) || !pInfo)
            continue;
        const ChannelCounts counts = ReadCounts(*pInfo);
        const QString qsName = PeeringShownName(PeeringMember(&module, "name"));
        GroupProperties group;
        group.qsGroupId = QString::fromStdString(PeeringIdText(PeeringMember(&module, "id")));
        group.iGroupType = PeeringInt(pType);
        group.iGroupSubType = PeeringInt(PeeringMember(&module, "sub_type"));
        group.bAnalog = IsAnalog(module);
        group.bQVENFamily = true;
        group.qsIoName = IoName(module);

        // Counts are bounded, and so are a module's rows.
        const int nModuleRows = static_cast<int>(ScreenBounds::Taken(
            static_cast<rapidjson::SizeType>((std::max(counts.maxIn, counts.maxOut) + kChannelsPerRow - 1) /
                                             kChannelsPerRow),
            ScreenBounds::kMaxPeerRowsPerModule, "rows of a converter module"));
        for (int r = 0; r < nModuleRows; ++r) {
            if (nRows == ScreenBounds::kMaxPeerTableRows) {
                TraceLog(4, kPeeringTraceFile, __LINE__, "more than %d rows: the excess is skipped\n",
                         ScreenBounds::kMaxPeerTableRows);
                bCapped = true;
                break;
            }
            ++nRows;
            const int f = kChannelsPerRow * r;
            const unsigned int id = static_cast<unsigned int>(r) * 65536u + m;
            AddLabel(qsName, QRect(0, y, kInputX, kRowHeight), false);
            for (const bool bInput : {true, false}) {
                const QRect cell(bInput ? kInputX : kOutputX, y, kCellWidth, kRowHeight);
                const int iMax = bInput ? counts.maxIn : counts.maxOut;
                const int iCurrent = bInput ? counts.curIn : counts.curOut;
                if (f >= iMax) {
                    AddLabel(QString(), cell, false);
                } else if (f >= iCurrent) {
                    AddLabel(QStringLiteral("n/a"), cell, true);
                } else {
                    group.iChannelOffset = f;
                    group.iNbChannels = std::min(iCurrent - f, kChannelsPerRow);
                    group.qsFullName = QStringLiteral("%1-%2").arg(f + 1).arg(f + group.iNbChannels);
                    connect(AddButton(id, group, cell, bInput), &Button::signalClicked, this,
                            bInput ? &CDeviceModulesWidgetBase::slotInputOpenPopUp
                                   : &CDeviceModulesWidgetBase::slotOutputOpenPopUp);
                }
            }
            y += kRowHeight;
        }
    }
    FinishRows(y, true);
}

void CDeviceModulesWidget_QVENFamily::UpdatePeering(const JsonValue& jsModules)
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
        const ButtonMap& buttons = peer.bInput ? InputButtons() : OutputButtons();
        for (rapidjson::SizeType m = 0; m < RemoteModuleCount(); ++m) {
            const JsonValue& module = (*pRemote)[m];
            const JsonValue* pInfo = IosInfo(module);
            if (!pInfo || PeeringIdText(PeeringMember(&module, "id")) != peer.group)
                continue;
            const ChannelCounts counts = ReadCounts(*pInfo);
            const int iCurrent = peer.bInput ? counts.curIn : counts.curOut;
            const int nModuleRows = (std::max(counts.curIn, counts.curOut) + kChannelsPerRow - 1) / kChannelsPerRow;
            for (int r = 0; r < nModuleRows; ++r) {
                const int iFirst = kChannelsPerRow * r;
                const int iCount = std::min(iCurrent - iFirst, kChannelsPerRow);
                if (peer.channelOffset < iFirst || peer.channelOffset >= iFirst + iCount)
                    continue;
                const auto it = buttons.find(static_cast<unsigned int>(r) * 65536u + m);
                if (it != buttons.end())
                    MarkButton(it->second, peer.id, peer.channelOffset, peer.nbChannels);
            }
        }
    }
}

} // namespace Navigator::Quarna_PeeringWidget_private
