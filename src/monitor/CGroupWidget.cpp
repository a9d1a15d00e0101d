#include "monitor/CGroupWidget.h"
#include "monitor/CStripWidget.h"

namespace Navigator::Music_MonitorWidget_private {

CGroupWidget::CGroupWidget(int id, QWidget* parent, QWidget* popUpParent)
    : CStripWidgetBase(id, 1, parent, popUpParent)
{
    CreateControls();
}

CGroupWidget::~CGroupWidget() = default;

void CGroupWidget::SetDisplayMode(int) {}
void CGroupWidget::AddStrip(CStripWidget*) {}
void CGroupWidget::RemoveStrip(CStripWidget*) {}
void CGroupWidget::UpdateGroup(const std::string&, const JsonValue&, CChangeSet&) {}
void CGroupWidget::UpdateState() {}
void CGroupWidget::UpdateGain() {}
void CGroupWidget::UpdateMeters() {}
QString CGroupWidget::GetName() const { return {}; }
QVector<UI_Components::MenuEntry> CGroupWidget::MenuEntries() const { return {}; }
void CGroupWidget::slotSolo(bool) {}
void CGroupWidget::slotUnmute() {}
void CGroupWidget::slotMute(int, bool) {}
void CGroupWidget::slotGainChanged(int, int) {}
void CGroupWidget::slotGainRotaryControlled(int, bool, bool) {}
void CGroupWidget::slotResetPeak() {}
void CGroupWidget::slotMenuEntryClicked(int) {}
void CGroupWidget::slotGroupPopUpClosed(bool) {}
void CGroupWidget::slotColorPopUpClosed(bool) {}
void CGroupWidget::slotDeleteGroup() {}
void CGroupWidget::paintEvent(QPaintEvent*) {}
CStripWidget* CGroupWidget::First() const { return {}; }
bool CGroupWidget::AllMuted() const { return {}; }
int CGroupWidget::HighestSendGain() const { return {}; }
void CGroupWidget::ShowGroupColor() {}

} // namespace Navigator::Music_MonitorWidget_private
