#include "monitor/CLinkWidget.h"
#include "monitor/CStripWidget.h"

namespace Navigator::Music_MonitorWidget_private {

CLinkWidget::CLinkWidget(int id, int stripType, QWidget* parent, QWidget* popUpParent)
    : CStripWidgetBase(id, 2, parent, popUpParent)
    , m_iStripType(stripType)
{
    CreateControls();
}

CLinkWidget::~CLinkWidget() = default;

void CLinkWidget::SetDisplayMode(int) {}
void CLinkWidget::AddStrip(CStripWidget*) {}
void CLinkWidget::RemoveStrip(CStripWidget*) {}
void CLinkWidget::UpdateGain() {}
void CLinkWidget::UpdateNames() {}
void CLinkWidget::UpdateColor() {}
void CLinkWidget::UpdatePanMarks() {}
void CLinkWidget::UpdateMeters() {}
QString CLinkWidget::LinkName(const QString&) { return {}; }
QVector<UI_Components::MenuEntry> CLinkWidget::MenuEntries() const { return {}; }
void CLinkWidget::slotM2C(int, bool) {}
void CLinkWidget::slotM2C_LongPressed(int) {}
void CLinkWidget::slotTalk(bool) {}
void CLinkWidget::slotTalkLatch_Pressed() {}
void CLinkWidget::slotTalkLatch_Released() {}
void CLinkWidget::slotDAWToAll(bool) {}
void CLinkWidget::slotIsol(bool) {}
void CLinkWidget::slotC2M(bool) {}
void CLinkWidget::slotSolo(bool) {}
void CLinkWidget::slotUnmute() {}
void CLinkWidget::slotMute(int, bool) {}
void CLinkWidget::slotGainChanged(int, int) {}
void CLinkWidget::slotGainRotaryControlled(int, bool, bool) {}
void CLinkWidget::slotResetPeak() {}
void CLinkWidget::slotMenuEntryClicked(int) {}
void CLinkWidget::slotOpenGroupPopUp(QVector<QString>, QVector<QString>) {}
void CLinkWidget::slotOpenColorPopUp(QVector<QString>) {}
void CLinkWidget::slotSetGroup(int, bool) {}
void CLinkWidget::slotSetColor(QString, bool) {}
void CLinkWidget::paintEvent(QPaintEvent*) {}
void CLinkWidget::ReOpenRequested() {}
void CLinkWidget::OnGroupChosen(int, bool) {}
void CLinkWidget::OnColorChosen(const QString&, bool) {}
CStripWidget* CLinkWidget::First() const { return {}; }
CStripWidget* CLinkWidget::Last() const { return {}; }
bool CLinkWidget::AllMuted() const { return {}; }
int CLinkWidget::HighestSendGain() const { return {}; }
void CLinkWidget::ShowTopText() {}

} // namespace Navigator::Music_MonitorWidget_private
