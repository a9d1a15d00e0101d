#pragma once

// The left part of the monitor screen: a horizontally scrolled row of strip,
// link and group widgets for the bus the screen shows. It builds the widgets
// once from the mixer's tree, keeps them up to date from the change
// documents the screen hands on, lays them out in the mixer's displayed
// order, and passes every request of the widgets on to the screen: it writes
// nothing itself.
//
// Layout runs only when the order, a membership, a collapse or a send's
// visibility changed; a change of one send reaches one strip widget and
// moves nothing else.

#include "shell/CWidgetInfo.h"

#include "json/RapidJson.h"

#include <QScroller>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <map>
#include <string>
#include <string_view>
#include <vector>

class QScrollArea;
class QScrollBar;

namespace oem_ui_process::music_engine {
class CChangeSet;
}

namespace Navigator::Music_MonitorWidget_private {

class CStripWidgetBase;
class CStripWidget;
class CGroupWidget;
class CLinkWidget;

class CStripsWidget : public QWidget {
    Q_OBJECT

public:
    using CChangeSet = oem_ui_process::music_engine::CChangeSet;

    static constexpr int kStripWidth = 88;
    static constexpr int kReOpenWindowMs = 400;
    // Displayed-order ids from here on stand for group headers.
    static constexpr int kGroupHeaderBase = 3000;
    static constexpr int kGroupHeaderCount = 8;

    explicit CStripsWidget(QWidget* parent);
    ~CStripsWidget() override;

    void SetSendId(int iSendId, int iBusKind);
    void SetDisplayMode(int iMode);
    void SetFinePrecision(bool bFine);
    void SetBusNames(const QVector<QString>& names) { m_busNames = names; }
    void SetBusColors(const QVector<QString>& colors) { m_busColors = colors; }
    void SetGroupNames(const QVector<QString>& names) { m_groupNames = names; }
    void SetGroupColors(const QVector<QString>& colors) { m_groupColors = colors; }
    void SetTalkLatch(bool bLatch);
    // The mixer's "talk_input"; kept for the strips the build makes later.
    void SetTalkInput(int iStripId);
    void SetPanLink(bool bLinked, const QString& qsBusName);
    void SetFaderColor(const QString& qsColor);
    void UpdateSelfCueColor(int iBusId, int iIndex);
    void ConfigureMeters(const JsonValue& vumeter);
    void RepaintAll();

    // A change under the mixer: the path relative to the mixer object (empty
    // for the whole mixer) and its value.
    void Update(std::string_view relPath, const JsonValue& value);
    // The music meter tree {"strips": [...], "busses": [...]}.
    void UpdateMeters(const JsonValue& meters);

    QScrollArea* ScrollArea() const { return m_pScrollArea; }
    QScrollBar* HorizontalScrollBar() const;
    // The row's widgets' parent; null until the build.
    QWidget* Container() const { return m_pContainer; }

    bool IsBuilt() const { return m_bBuilt; }
    int GetSendId() const { return m_iSendId; }
    int GetBusKind() const { return m_iBusKind; }
    int GetDisplayMode() const { return m_iDisplayMode; }
    bool GetFinePrecision() const { return m_bFinePrecision; }
    bool GetTalkLatch() const { return m_bTalkLatch; }
    const QVector<QString>& GetBusNames() const { return m_busNames; }
    const QVector<QString>& GetBusColors() const { return m_busColors; }
    const QVector<QString>& GetGroupNames() const { return m_groupNames; }
    const QVector<QString>& GetGroupColors() const { return m_groupColors; }
    const std::vector<int>& GetDisplayedOrder() const { return m_displayedOrder; }
    // Null for an id without a widget.
    CStripWidget* GetStrip(int iId) const;
    CGroupWidget* GetGroup(int iId) const;
    CLinkWidget* GetLink(int iKey) const;
    std::size_t GetLinkCount() const { return m_links.size(); }
    // How often the row was laid out since the widget was made.
    int GetLayoutCount() const { return m_nLayouts; }
    bool IsReOpenWindowOpen() const { return m_ReOpenTimer.isActive(); }
    QTimer& ReOpenTimer() { return m_ReOpenTimer; }

    void LayoutStrips();

signals:
    void signalSaveScrollPos(int iPos);
    void signalSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName, bool bValue);
    void signalSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName, int iValue);
    void signalSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName, const std::string& strText);
    void signalSetValue_AbsolutePath(const std::string& strAbsolutePath, const JsonValue& jsValue);
    void signalNavigator_Jump(CWidgetInfo NavigationInfo);
    void signalConfigure_RotaryButton(SharedJsonDocument ptrjsConfig);
    void signalSetSendId(int iSendId);
    void signalShowStripEq(int iId);
    void signalShowStripDynamics(int iId);
    void signalEditReverb(int iSendId);
    void signalEditDynamics();

public slots:
    void slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName, bool bValue);
    void slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName, int iValue);
    void slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName, const std::string& strText);
    void slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const JsonValue& jsValue);
    void slotNavigator_Jump(CWidgetInfo NavigationInfo);
    void slotConfigure_RotaryButton(SharedJsonDocument ptrjsConfig);
    void slotSetSendId(int iSendId);
    void slotShowStripEq(int iId);
    void slotShowStripDynamics(int iId);
    void slotEditReverb(int iSendId);
    void slotEditDynamics();
    void slotScrollStateChanged(QScroller::State newState);
    void slotSliderValueChanged(int iValue);
    void slotSetSelfCueInfos(int iStripId, int iBusId);
    void slotEnableReOpenPopUp(bool bOpenGroupPoPup, bool bOpenColorPopUp);
    void slotReOpenPopUp(int iId, bool bIsStrip, bool bIsLink);
    void slotDisableReOpenPopUp();
    void slotOpenGroupPopUp(int iId, bool bIsStrip, bool bIsLink);
    void slotOpenColorPopUp(int iId, bool bIsStrip, bool bIsLink);
    void slotUpdateGroupName(int iGroupId, QString qsGroupName);
    void slotSetAllCues_M2C(bool bChecked);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void Build(const JsonValue& mixer, CChangeSet& changes);
    void NewContainer();
    CStripWidget* CreateStrip(int iId, int iType);
    CGroupWidget* CreateGroup(int iId);
    CLinkWidget* CreateLink(int iKey, int iType);
    void MarkTalkInput(CStripWidget& strip) const;
    void ConnectCommon(CStripWidgetBase* pWidget);
    void ApplyDisplayedOrder(const JsonValue& displayed);
    // Reads the change set the widgets filled; true when the row must be
    // laid out again.
    bool ApplyChanges(const CChangeSet& changes);
    void ApplyLinkChange(std::uint32_t entry);
    void DropLink(int iKey);
    CStripWidgetBase* ReOpenTarget(int iId, bool bIsStrip, bool bIsLink) const;
    template <typename Visit>
    void ForEachWidget(Visit visit) const;

    QScrollArea* m_pScrollArea = nullptr;
    QWidget* m_pContainer = nullptr;
    std::map<int, CStripWidget*> m_strips;
    std::vector<CGroupWidget*> m_groups;
    std::map<int, CLinkWidget*> m_links;
    std::vector<int> m_displayedOrder;
    QVector<QString> m_busNames;
    QVector<QString> m_busColors;
    QVector<QString> m_groupNames;
    QVector<QString> m_groupColors;
    int m_iSendId = 0;
    bool m_bFinePrecision = false;
    bool m_bTalkLatch = true;
    // The mixer's talk input; -1 until the screen hands it.
    int m_iTalkInput = -1;
    int m_iBusKind = 0;
    int m_iDisplayMode = 0;
    bool m_bBuilt = false;
    QTimer m_ReOpenTimer;
    bool m_bReOpenGroup = false;
    bool m_bReOpenColor = false;
    int m_nLayouts = 0;
};

} // namespace Navigator::Music_MonitorWidget_private
