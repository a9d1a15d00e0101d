// The group header's menu: empty the group, rename it, collapse or expand
// it on the shown bus.

#include "monitor/CGroupWidget.h"

#include "monitor/MenuGrid.h"

#include "widgets/CStripButtonMenuWidget.h"
#include "widgets/CValidationChoicePopUpWidget.h"

#include <QPointer>

namespace Navigator::Music_MonitorWidget_private {

namespace {

// The groups array is indexed by group id, where strips filter by id.
std::string GroupPath(int iGroupId)
{
    return "$._oem_ui_process_engine.music.mixer.groups[" + std::to_string(iGroupId) + "]";
}

} // namespace

QVector<UI_Components::MenuEntry> CGroupWidget::MenuEntries() const
{
    MenuGrid grid;
    grid.Add(0, QStringLiteral("CLEAR GROUP"), kMenuClearGroup);
    grid.Add(0, QStringLiteral("NAME"), kMenuName);
    if (m_bCollapsed)
        grid.Add(0, QStringLiteral("EXPAND"), kMenuExpandGroup);
    else
        grid.Add(0, QStringLiteral("COLLAPSE"), kMenuCollapseGroup);
    return grid.Entries();
}

void CGroupWidget::slotMenuEntryClicked(int iValue)
{
    switch (iValue) {
    case kMenuClearGroup: {
        auto* pQuestion = new UI_Components::CValidationChoicePopUpWidget(
            QStringLiteral("Remove all strips from ") + GetName() + QStringLiteral(" ?"), m_pPopUpParent, 23);
        if (m_pPopUpParent) {
            // Centred on the strips area, left of the master strip.
            pQuestion->move((m_pPopUpParent->width() - kWidth) / 2 - pQuestion->width() / 2,
                            m_pPopUpParent->height() / 2 - pQuestion->height() / 2);
        }
        OpenedPopUps().Add(pQuestion);
        connect(pQuestion, &UI_Components::CValidationChoicePopUpWidget::signalYes, this,
                &CGroupWidget::slotDeleteGroup);
        break;
    }
    case kMenuCollapseGroup:
    case kMenuExpandGroup:
        WriteBool(GroupPath(m_iId) + ".collapsed_on_bus[" + std::to_string(m_iSendId) + "]", std::string(),
                  iValue == kMenuCollapseGroup);
        break;
    case kMenuName: {
        QString qsName = GetName();
        QPointer<CGroupWidget> self(this);
        if (EditName(qsName) && self)
            WriteText(GroupPath(m_iId), "name", qsName);
        break;
    }
    default:
        break;
    }
}

} // namespace Navigator::Music_MonitorWidget_private
