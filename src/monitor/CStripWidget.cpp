#include "monitor/CStripWidget.h"

namespace Navigator::Music_MonitorWidget_private {

CStripWidget::CStripWidget(int id, int stripType, QWidget* parent, QWidget* popUpParent)
    : CStripWidgetBase(id, 1, parent, popUpParent)
    , m_iStripType(stripType)
{
    CreateControls();
}

CStripWidget::~CStripWidget() = default;

void CStripWidget::SetDisplayMode(int) {}
void CStripWidget::UpdateMeters(const JsonValue&) {}
void CStripWidget::CreateControls() { CStripWidgetBase::CreateControls(); }
void CStripWidget::UpdateStrip(const std::string&, const JsonValue&, CChangeSet&) {}
void CStripWidget::UpdateInput(const std::string&, const JsonValue&, CChangeSet&) {}
void CStripWidget::UpdateButtonTexts() {}
void CStripWidget::SetSelfCueInfos(QString, QString) {}
void CStripWidget::SetGroupColor(QString) {}
void CStripWidget::SetDisplayNumber(int) {}
void CStripWidget::SetTalkInput(bool) {}
int CStripWidget::StripKey() const { return {}; }
int CStripWidget::LinkKey() const { return {}; }
QString CStripWidget::GetGroupColor() const { return {}; }
void CStripWidget::slotPanRotaryControlled(bool) {}
void CStripWidget::slotSetPan(int) {}
void CStripWidget::slotM2C_LongPressed(int) {}
void CStripWidget::slotTalk(bool) {}
void CStripWidget::slotTalkLatch_Pressed() {}
void CStripWidget::slotTalkLatch_Released() {}
void CStripWidget::slotDAWToAll(bool) {}
void CStripWidget::slotIsol(bool) {}
void CStripWidget::slotC2M(bool) {}
void CStripWidget::slotSolo(bool) {}
void CStripWidget::slotUnmute() {}
void CStripWidget::slotMenuEntryClicked(int) {}
void CStripWidget::slotGainRotaryControlled(int, bool, bool) {}
void CStripWidget::slotGainChanged(int, int) {}
void CStripWidget::slotMute(int, bool) {}
void CStripWidget::slotResetPeak() {}
void CStripWidget::slotOpenGroupPopUp(QVector<QString>, QVector<QString>) {}
void CStripWidget::slotOpenColorPopUp(QVector<QString>) {}
void CStripWidget::slotM2C(int, bool) {}
void CStripWidget::slotUnlinkPan() {}
void CStripWidget::slotOpenPreamp() {}
void CStripWidget::slotSetGroup(int, bool) {}
void CStripWidget::slotSetColor(QString, bool) {}
void CStripWidget::ReOpenRequested() {}
void CStripWidget::OnGroupChosen(int, bool) {}
void CStripWidget::OnColorChosen(const QString&, bool) {}
bool CStripWidget::WritesCue() const { return {}; }
void CStripWidget::ApplyMuteRule() {}
void CStripWidget::ApplyStripMembers(const JsonValue&, CChangeSet&) {}
void CStripWidget::ApplySend(const JsonValue&, CChangeSet&) {}
void CStripWidget::ApplyEqMark(const JsonValue*, bool, CChangeSet&) {}
void CStripWidget::SetConnectedLook() {}
void CStripWidget::SetLinkBars() {}

} // namespace Navigator::Music_MonitorWidget_private
