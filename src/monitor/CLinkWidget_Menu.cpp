// The link's menu: its entries by strip type, shown bus and first member,
// and what each entry does to the pair.

#include "monitor/CLinkWidget.h"

#include "monitor/CStripWidget.h"
#include "monitor/MenuGrid.h"

namespace Navigator::Music_MonitorWidget_private {

QVector<UI_Components::MenuEntry> CLinkWidget::MenuEntries() const
{
    MenuGrid grid;
    const CStripWidget* pFirst = First();
    const CStripWidget* pLast = Last();
    if (m_iStripType == kStripCueReturn) {
        grid.Add(0, QStringLiteral("GO TO CUE"), kMenuGoToMyCue);
        return grid.Entries();
    }
    const bool bFxReturn = m_iStripType == kStripFxReturn;
    if (m_iStripType != kStripDawPlayback && !bFxReturn) {
        grid.Add(0, QStringLiteral("PREAMP"), kMenuPreamp);
        grid.Add(0, QStringLiteral("EQ"), kMenuEq);
        grid.Add(0, QStringLiteral("DYNAMICS"), kMenuDynamics, false, false);
    }
    if (m_iStripType == kStripPhysicalInput) {
        const int iSelfCue = pFirst ? pFirst->GetSelfCueId() : -1;
        grid.AddAt(1, 0, QStringLiteral("COLOR"), kMenuColor);
        if (m_iSendType == kBusMonitor || m_iSendType == kBusCue) {
            const bool bMine = iSelfCue == m_iSendId;
            grid.AddAt(1, 1, QStringLiteral("MY INPUT"), bMine ? kMenuMyInputChecked : kMenuMyInput, bMine);
        }
        if (m_iSendType == kBusMonitor && iSelfCue != -1 && iSelfCue != 0)
            grid.AddAt(1, 2, QStringLiteral("GO TO MY CUE"), kMenuGoToMyCue);
        grid.AddAt(2, 0, QStringLiteral("GROUP"), kMenuGroup);
        if (pFirst && pFirst->GetGroupId() != -1)
            grid.AddAt(2, 1, QStringLiteral("UNGROUP"), kMenuUngroup);
        grid.Add(2, QStringLiteral("UNLINK"), kMenuUnlink);
        grid.Add(2, QStringLiteral("EXPAND LINK"), kMenuExpandLink);
    }
    const int iFirst = pFirst ? pFirst->GetId() : -1;
    const int iLast = pLast ? pLast->GetId() : -1;
    if (bFxReturn && iFirst == 14 && iLast == 15) {
        grid.Add(0, QStringLiteral("EDIT REV"), kMenuEditReverb);
        grid.Add(0, QStringLiteral("GO TO REV BUS"), kMenuGoToReverbBus);
    } else if (bFxReturn && iFirst == 16 && iLast == 17) {
        grid.Add(0, QStringLiteral("EDIT DYN"), kMenuEditDynamics);
        grid.Add(0, QStringLiteral("GO TO DYN BUS"), kMenuGoToDynamicsBus);
    }
    if (bFxReturn || m_iStripType == kStripDawPlayback)
        grid.Add(0, QStringLiteral("EXPAND LINK"), kMenuExpandLink);
    return grid.Entries();
}

void CLinkWidget::slotMenuEntryClicked(int iValue)
{
    CStripWidget* pFirst = First();
    switch (iValue) {
    case kMenuPreamp:
        if (pFirst)
            pFirst->slotOpenPreamp();
        break;
    case kMenuEq:
        if (pFirst)
            emit signalShowStripEq(pFirst->GetId());
        break;
    case kMenuDynamics:
        if (pFirst)
            emit signalShowStripDynamics(pFirst->GetId());
        break;
    case kMenuGoToMyCue:
        if (pFirst)
            emit signalSetSendId(m_iStripType == kStripCueReturn ? pFirst->GetId() / 2 : pFirst->GetSelfCueId());
        break;
    case kMenuMyInput:
    case kMenuMyInputChecked:
        if (m_iSendType == kBusMonitor || m_iSendType == kBusCue) {
            const int iSelfCue = iValue == kMenuMyInput ? m_iSendId : -1;
            ForEachMember([=](const CStripWidget* pStrip) {
                WriteInt(StripPath(pStrip->GetId()), "self_cue_id", iSelfCue);
            });
        }
        break;
    case kMenuExpandLink:
        ForEachMember([this](const CStripWidget* pStrip) {
            WriteBool(InputPath(pStrip->GetId()), "collapsed_link", false);
        });
        break;
    case kMenuUnlink:
        if (pFirst)
            WriteBool(InputPath(pFirst->GetId()), "_unlink", true);
        break;
    case kMenuUngroup:
        slotSetGroup(m_iId, false);
        break;
    default:
        SharedMenuAction(iValue, false);
        break;
    }
}

} // namespace Navigator::Music_MonitorWidget_private
