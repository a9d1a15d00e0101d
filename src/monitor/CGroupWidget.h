#pragma once

// The header of a strip group in the monitor screen's row: the group's name
// and colour, the group level of its members' sends (gain, solo, mute), the
// loudest member on its meter, and the group's collapsed state on the shown
// bus. It keeps no copy of the model: it reads its members' mirrors, which
// the strips area keeps up to date. The members are borrowed.

#include "monitor/CStripWidgetBase.h"

#include "mixer/CChangeSet.h"

#include <QString>

#include <map>
#include <string>

namespace Navigator::Music_MonitorWidget_private {

class CStripWidget;

class CGroupWidget : public CStripWidgetBase {
    Q_OBJECT

public:
    using CChangeSet = oem_ui_process::music_engine::CChangeSet;
    using Members = std::map<int, CStripWidget*>;

    CGroupWidget(int id, QWidget* parent, QWidget* popUpParent);
    ~CGroupWidget() override;

    void SetDisplayMode(int mode) override;
    using CStripWidgetBase::UpdateMeters;

    void AddStrip(CStripWidget* strip);
    void RemoveStrip(CStripWidget* strip);
    // A group object (relPath empty) or a part of one at relPath, relative
    // to the group object.
    void UpdateGroup(const std::string& relPath, const JsonValue& value, CChangeSet& changes);
    void UpdateState();
    void UpdateGain();
    // After the members took their meter objects.
    void UpdateMeters();

    bool IsCollapsed() const { return m_bCollapsed; }
    QString GetGroupColor() const { return m_qsGroupColor; }
    QString GetName() const;
    const Members& GetMembers() const { return m_Members; }

    QVector<UI_Components::MenuEntry> MenuEntries() const override;

signals:
    void signalUpdateGroupName(int iGroupId, QString qsGroupName);

public slots:
    void slotSolo(bool bChecked) override;
    void slotUnmute() override;
    void slotMute(int iUser, bool bMute) override;
    void slotGainChanged(int iUser, int iGain) override;
    void slotGainRotaryControlled(int iUser, bool bChecked, bool bFine) override;
    void slotResetPeak() override;
    void slotMenuEntryClicked(int iValue) override;
    void slotGroupPopUpClosed(bool bReOpenPopUp) override;
    void slotColorPopUpClosed(bool bReOpenPopUp) override;

    void slotDeleteGroup();

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    CStripWidget* First() const;
    int FirstId() const;
    // The group's mute as the mixer sums it up (the first member's
    // "group_mute"), which the layouts and the state refresh both follow.
    bool GroupMuted() const;
    int HighestSendGain() const;
    void ShowGroupColor();

    bool m_bCollapsed = false;
    QString m_qsGroupColor;
    Members m_Members;
};

} // namespace Navigator::Music_MonitorWidget_private
