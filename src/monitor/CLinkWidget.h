#pragma once

// A stereo-linked pair of strips shown as one strip on the monitor screen:
// both members' meters side by side, their pans as two marks, the link
// level of their sends (gain, solo, mute), and the cue, talk and DAW
// buttons passed on to both members. It keeps no copy of the model: it
// reads its members' mirrors, which the strips area keeps up to date. The
// members are borrowed.

#include "monitor/CStripWidgetBase.h"

#include <QString>

#include <map>

namespace Navigator::Music_MonitorWidget_private {

class CStripWidget;

class CLinkWidget : public CStripWidgetBase {
    Q_OBJECT

public:
    using Members = std::map<int, CStripWidget*>;

    // id is the smaller member id; the strip type is that of the strip whose
    // link created the widget, kept whatever the partner's type.
    CLinkWidget(int id, int stripType, QWidget* parent, QWidget* popUpParent);
    ~CLinkWidget() override;

    void SetDisplayMode(int mode) override;
    using CStripWidgetBase::UpdateMeters;

    void AddStrip(CStripWidget* strip);
    void RemoveStrip(CStripWidget* strip);
    void UpdateGain();
    void UpdateNames();
    void UpdateColor();
    void UpdatePanMarks();
    // The top text from the members' display numbers.
    void ShowTopText();
    // After the members took their meter objects.
    void UpdateMeters();

    // A name less a trailing "-L" or else "-R".
    static QString LinkName(const QString& qsName);

    int GetStripType() const { return m_iStripType; }
    const Members& GetMembers() const { return m_Members; }
    int GetLeftPanMark() const { return m_iLeftPanMark; }
    int GetRightPanMark() const { return m_iRightPanMark; }

    QVector<UI_Components::MenuEntry> MenuEntries() const override;

public slots:
    void slotM2C(int iValue, bool bChecked) override;
    void slotM2C_LongPressed(int iValue) override;
    void slotTalk(bool bChecked) override;
    void slotTalkLatch_Pressed() override;
    void slotTalkLatch_Released() override;
    void slotDAWToAll(bool bChecked) override;
    void slotIsol(bool bChecked) override;
    void slotC2M(bool bChecked) override;
    void slotSolo(bool bChecked) override;
    void slotUnmute() override;
    void slotMute(int iUser, bool bMute) override;
    void slotGainChanged(int iUser, int iGain) override;
    void slotGainRotaryControlled(int iUser, bool bChecked, bool bFine) override;
    void slotResetPeak() override;
    void slotMenuEntryClicked(int iValue) override;
    void slotOpenGroupPopUp(QVector<QString> vGroupNames, QVector<QString> vGroupColors) override;
    void slotOpenColorPopUp(QVector<QString> vColors) override;

    void slotSetGroup(int iGroupId, bool bChecked);
    void slotSetColor(QString qsColor, bool bChecked);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void ReOpenRequested() override;
    bool OpensEmptyMenu() const override { return false; }
    void OnGroupChosen(int iGroupId, bool bChecked) override;
    void OnColorChosen(const QString& qsColor, bool bChecked) override;

    // The members with the smallest and the largest id; null without
    // members.
    CStripWidget* First() const;
    int FirstId() const;
    CStripWidget* Last() const;
    // The link's mute as the mixer sums it up (the first member's
    // "link_mute"): the fader shows it, and the layouts and the state
    // refresh choose MUTE or SOLO by it alike, whichever runs last.
    bool LinkMuted() const;
    int HighestSendGain() const;
    // Calls fn on each member in id order.
    template <typename Fn>
    void ForEachMember(Fn fn) const;

private:
    int m_iStripType;
    Members m_Members;
    int m_iLeftPanMark = -50;
    int m_iRightPanMark = 50;
};

template <typename Fn>
void CLinkWidget::ForEachMember(Fn fn) const
{
    for (const auto& member : m_Members)
        fn(member.second);
}

} // namespace Navigator::Music_MonitorWidget_private
