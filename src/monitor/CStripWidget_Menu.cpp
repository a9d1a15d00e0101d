// The strip's menu: its entries by strip type, shown bus and mirror, and
// what each entry does.

#include "monitor/CStripWidget.h"

#include "monitor/MenuGrid.h"

#include "widgets/CStripButtonMenuWidget.h"

#include <QPointer>

namespace Navigator::Music_MonitorWidget_private {

namespace {

constexpr int kNoTalkInput = 998;
constexpr const char* kStripMenuSettingsPath = "$._oem_ui_process_engine.music.mixer.settings";

} // namespace

QVector<UI_Components::MenuEntry> CStripWidget::MenuEntries() const
{
    MenuGrid grid;
    const bool bInput = m_iStripType == kStripPhysicalInput;
    const bool bMonitorBus = m_iSendType == kBusMonitor;
    const bool bFxReturn = m_iStripType == kStripFxReturn;

    if (m_bAnalog)
        grid.Add(0, QStringLiteral("PREAMP"), kMenuPreamp);
    if (m_iStripType != kStripDawPlayback && !bFxReturn) {
        grid.Add(0, QStringLiteral("EQ"), kMenuEq);
        grid.Add(0, QStringLiteral("DYNAMICS"), kMenuDynamics, false, false);
    }
    if ((m_iStripType == kStripTalk || m_iStripType == kStripRemoteTalk) && bMonitorBus)
        grid.Add(0, QStringLiteral("TALK INPUT"), kMenuTalkInput, m_bTalkInput);

    if (bInput) {
        grid.AddAt(1, 0, QStringLiteral("NAME"), kMenuName);
        grid.AddAt(1, 1, QStringLiteral("COLOR"), kMenuColor);
        if (bMonitorBus || m_iSendType == kBusCue) {
            const bool bMine = m_iSelfCueId == m_iSendId;
            grid.AddAt(1, 2, QStringLiteral("MY INPUT"), bMine ? kMenuMyInputChecked : kMenuMyInput, bMine);
        }
        if (bMonitorBus && m_iSelfCueId != -1 && m_iSelfCueId != m_iSendId)
            grid.AddAt(1, 3, QStringLiteral("GO TO MY CUE"), kMenuGoToMyCue);
        if (bMonitorBus)
            grid.Add(1, QStringLiteral("TALK INPUT"), kMenuTalkInput, m_bTalkInput);

        grid.AddAt(2, 0, QStringLiteral("GROUP"), kMenuGroup);
        if (m_iGroupId != -1)
            grid.AddAt(2, 1, QStringLiteral("UNGROUP"), kMenuUngroup);
        if (m_bLinkWithLeft)
            grid.Add(2, QStringLiteral("LINK WITH LEFT"), kMenuLinkWithLeft);
        if (m_bLinkWithRight)
            grid.Add(2, QStringLiteral("LINK WITH RIGHT"), kMenuLinkWithRight);
        if (m_bUnlink)
            grid.Add(2, QStringLiteral("UNLINK"), kMenuUnlink);
    }

    if (bFxReturn && (m_iId == 14 || m_iId == 15)) {
        grid.Add(0, QStringLiteral("EDIT REV"), kMenuEditReverb);
        grid.Add(0, QStringLiteral("GO TO REV BUS"), kMenuGoToReverbBus);
    } else if (bFxReturn && (m_iId == 16 || m_iId == 17)) {
        grid.Add(0, QStringLiteral("EDIT DYN"), kMenuEditDynamics);
        grid.Add(0, QStringLiteral("GO TO DYN BUS"), kMenuGoToDynamicsBus);
    }

    if (m_iLinkedInputId != -1) {
        if (bInput)
            grid.Add(2, QStringLiteral("COLLAPSE LINK"), kMenuCollapseLink);
        else if (bFxReturn || m_iStripType == kStripDawPlayback)
            grid.Add(0, QStringLiteral("COLLAPSE LINK"), kMenuCollapseLink);
        else
            grid.AddAt(2, 0, QStringLiteral("COLLAPSE LINK"), kMenuCollapseLink);
    }
    return grid.Entries();
}

void CStripWidget::slotMenuEntryClicked(int iValue)
{
    const std::string strStrip = StripPath(m_iId);
    // The cue and link actions apply to the pair.
    auto writePair = [this](auto write) {
        write(m_iId);
        if (m_iLinkedInputId != -1)
            write(m_iLinkedInputId);
    };
    switch (iValue) {
    case kMenuPreamp:
        slotOpenPreamp();
        break;
    case kMenuEq:
        emit signalShowStripEq(m_iId);
        break;
    case kMenuDynamics:
        emit signalShowStripDynamics(m_iId);
        break;
    case kMenuGoToMyCue:
        emit signalSetSendId(m_iSelfCueId);
        break;
    case kMenuMyInput:
    case kMenuMyInputChecked: {
        const int iSelfCue = iValue == kMenuMyInput ? m_iSendId : -1;
        writePair([this, iSelfCue](int iId) { WriteInt(StripPath(iId), "self_cue_id", iSelfCue); });
        break;
    }
    case kMenuCollapseLink:
        writePair([this](int iId) { WriteBool(InputPath(iId), "collapsed_link", true); });
        break;
    case kMenuLinkWithLeft:
        WriteBool(InputPath(m_iId), "_link_with_left", true);
        break;
    case kMenuLinkWithRight:
        WriteBool(InputPath(m_iId), "_link_with_right", true);
        break;
    case kMenuUnlink:
        WriteBool(InputPath(m_iId), "_unlink", true);
        break;
    case kMenuUngroup:
        slotSetGroup(m_iGroupId, false);
        break;
    case kMenuName: {
        QString qsName = m_pMenuButton ? m_pMenuButton->GetName() : m_qsName;
        // The strips area may rebuild its rows while the keyboard is up.
        QPointer<CStripWidget> self(this);
        if (EditName(qsName) && self)
            WriteText(strStrip, "name", qsName);
        break;
    }
    case kMenuTalkInput:
        WriteInt(kStripMenuSettingsPath, "talk_input", m_bTalkInput ? kNoTalkInput : m_iId);
        break;
    default:
        SharedMenuAction(iValue, true);
        break;
    }
}

} // namespace Navigator::Music_MonitorWidget_private
