#pragma once

// The strip setup screen's strips area: a horizontally scrolled row of
// 88 px columns (eight visible) holding one widget per mixer strip, per
// group and per stereo-linked pair. It follows the mixer model's
// notifications, lays the columns out in the model's display order, keeps
// the selection and tells the screen where it stands, and runs the short
// window in which a closed chooser re-opens on the next strip tapped.

#include "mixer/CChangeSet.h"

#include "json/RapidJson.h"

#include <QRect>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <map>
#include <string>
#include <string_view>

class QScrollArea;

namespace Navigator::Music_MoveStripsWidget_private {

class CGroupWidget;
class CLinkWidget;
class CStripWidget;
class CStripWidgetBase;

class CStripsWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int kVisibleWidth = 704;
    static constexpr int kFirstGroupHeader = 3000;
    static constexpr int kGroupHeaderCount = 8;
    static constexpr int kReOpenWindowMs = 400;

    explicit CStripsWidget(QWidget* pScreen);
    ~CStripsWidget() override;

    void SetBusNames(const QVector<QString>& qsNames) { m_BusNames = qsNames; }
    void SetBusColors(const QVector<QString>& qsColors) { m_BusColors = qsColors; }
    void SetGroupNames(const QVector<QString>& qsNames) { m_GroupNames = qsNames; }
    void SetGroupColors(const QVector<QString>& qsColors) { m_GroupColors = qsColors; }
    const QVector<QString>& GetGroupNames() const { return m_GroupNames; }
    void SetTalkInput(int iId);
    // The path is relative to the mixer; the value is the notification's.
    void UpdateFromJson(std::string_view path, const JsonValue& value);
    void SetShowAll(bool bShowAll) { m_bShowAll = bShowAll; }
    bool IsShowAll() const { return m_bShowAll; }
    void UpdateLayout();

    int ScrollPosition() const;
    bool IsBuilt() const { return m_bBuilt; }
    int ShownCount() const { return m_iShownCount; }
    int SelectedId() const { return m_iSelectedId; }
    bool IsSelectionGroup() const { return m_bSelectionIsGroup; }
    bool IsSelectionLink() const { return m_bSelectionIsLink; }
    const QVector<int>& DisplayOrder() const { return m_DisplayOrder; }
    QScrollArea* GetScrollArea() const { return m_pScrollArea; }
    QWidget* GetContainer() const { return m_pContainer; }
    const QTimer& ReOpenTimer() const { return m_ReOpenTimer; }

    // The widgets by id; null when there is none.
    CStripWidget* Strip(int iId) const;
    CGroupWidget* Group(int iId) const;
    CLinkWidget* Link(int iKey) const;
    const std::map<int, CStripWidget*>& Strips() const { return m_Strips; }
    const QVector<CGroupWidget*>& Groups() const { return m_Groups; }
    const std::map<int, CLinkWidget*>& Links() const { return m_Links; }

signals:
    void signalSetScrollPosition(int iPos);
    void signalSaveScrollPos(int iPos);
    void signalSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, bool bValue);
    void signalSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, int iValue);
    void signalSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, std::string strText);
    void signalConfigure_RotaryButton(SharedConstJsonDocument ptrjsConfig);
    void signalStripSelected(bool bSelected, int iId, int iLinkId, bool bIsGroup, QRect qrStripRelativePosition,
                             int iNumberOfStripEnabled);
    void signalHideMoveButtons();

public slots:
    void slotSliderValueChanged(int iValue);
    void slotScrollPosition(int iPos);
    void slotStripSelected(bool bSelect, int iId, int iLinkId, bool bIsGroup, bool bIsLink,
                           QRect qrStripRelativePosition);
    void slotSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, bool bValue);
    void slotSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, int iValue);
    void slotSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, std::string strText);
    void slotConfigure_RotaryButton(SharedConstJsonDocument ptrjsConfig);
    void slotSetSelfCueInfos(int iStripId, int iBusId);
    void slotEnableReOpenPopUp(bool bOpenGroupPoPup, bool bOpenColorPopUp);
    void slotReOpenPopUp(int iId, bool bIsStrip, bool bIsLink);
    void slotDisableReOpenPopUp();
    void slotOpenGroupPopUp(int iId, bool bIsStrip, bool bIsLink);
    void slotOpenColorPopUp(int iId, bool bIsStrip, bool bIsLink);
    void slotUpdateGroupName(int iGroupId, QString qsGroupName);
    void slotResetSelection(bool bResetCurrentlyMoving_Infos);

protected:
    bool eventFilter(QObject* pWatched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    using CChangeSet = oem_ui_process::music_engine::CChangeSet;

    void BuildStrips(const JsonValue& mixer);
    void ConnectWidget(CStripWidgetBase* pWidget, bool bStripSignals, bool bPopUpSignals);
    void UpdateWholeMixer(const JsonValue& mixer, CChangeSet& changeSet);
    void ReadDisplayOrder(const JsonValue& order);
    void ApplyGroupChanges(const CChangeSet& changeSet);
    void ApplyLinkChanges(const CChangeSet& changeSet);
    void ApplyStateChanges(const CChangeSet& changeSet);
    void RestoreContainer();
    void SetSelection(bool bSelect, int iId, bool bIsGroup, bool bIsLink);
    void ForgetSelection();
    void UnmarkAll();
    // The selected element's widget, when it exists.
    CStripWidgetBase* SelectedWidget() const;
    // What the screen is told of an element: a group by its lowest member.
    int AnnouncedId(int iId, bool bIsGroup) const;
    void AnnounceSelection();
    void ArmAll(bool bArmed);
    CStripWidgetBase* PopUpOwner(int iId, bool bIsStrip, bool bIsLink) const;

    QWidget* m_pScreen;
    QScrollArea* m_pScrollArea = nullptr;
    QWidget* m_pContainer = nullptr;
    std::map<int, CStripWidget*> m_Strips;
    QVector<CGroupWidget*> m_Groups;
    std::map<int, CLinkWidget*> m_Links;
    QVector<int> m_DisplayOrder;
    QVector<QString> m_BusNames;
    QVector<QString> m_BusColors;
    QVector<QString> m_GroupNames;
    QVector<QString> m_GroupColors;
    bool m_bBuilt = false;
    bool m_bShowAll = false;
    int m_iShownCount = 0;
    int m_iSelectedId = -1;
    bool m_bSelectionIsGroup = false;
    bool m_bSelectionIsLink = false;
    bool m_bScrollClearsSelection = true;
    int m_iTalkInputId = 998;
    QTimer m_ReOpenTimer;
    bool m_bReOpenGroup = false;
    bool m_bReOpenColor = false;
};

} // namespace Navigator::Music_MoveStripsWidget_private
