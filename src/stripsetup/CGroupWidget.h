#pragma once

// The header column of a mixer group on the strip setup screen: the group's
// name on its colour, the selection of the whole group, renaming and
// emptying it.

#include "stripsetup/CStripWidgetBase.h"

#include "mixer/CChangeSet.h"

#include <map>
#include <string_view>

namespace Navigator::Music_MoveStripsWidget_private {

class CStripWidget;

class CGroupWidget : public CStripWidgetBase {
    Q_OBJECT

public:
    using CChangeSet = oem_ui_process::music_engine::CChangeSet;

    CGroupWidget(int iId, QWidget* pContainer, QWidget* pScreen);
    ~CGroupWidget() override;

    void SetSelected(bool bSelected) override;

    // Whole group objects only, as the strips' updates.
    void UpdateGroup(std::string_view rest, const JsonValue& value, CChangeSet& changeSet);
    void AddStrip(CStripWidget* pStrip);
    void RemoveStrip(CStripWidget* pStrip);

    const QString& GetGroupColor() const { return m_qsGroupColor; }
    QString GetName() const;
    const std::map<int, CStripWidget*>& GetMembers() const { return m_Members; }
    // The member with the lowest strip id; -1 without members.
    int LowestMemberId() const;

public slots:
    void slotMenuEntryClicked(int iValue) override;
    void slotDeleteGroup();

protected:
    QVector<UI_Components::MenuEntry> MenuEntries() const override;

    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    std::string GroupPath() const;

    QString m_qsGroupColor;
    std::map<int, CStripWidget*> m_Members;
};

} // namespace Navigator::Music_MoveStripsWidget_private
