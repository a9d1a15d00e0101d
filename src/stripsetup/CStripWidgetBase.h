#pragma once

// What the strip setup screen's three column widgets share (a strip, a
// stereo link, a group header): the 88 x 368 column with a frame, a
// vertical label and the menu button at its foot, the selection mark, the
// menu and chooser pop-ups they open over the screen, and the writes they
// hand on. A widget never changes what it shows on a user action; every
// change comes back as the model's notification.

#include "json/RapidJson.h"
#include "shell/COpenedPopUps.h"

#include "widgets/CColorPopUpWidget.h"
#include "widgets/CGroupPopUpWidget.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/MenuEntry.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>
#include <string>

class QPushButton;

namespace UI_Components {
class CStripButtonMenuWidget;
} // namespace UI_Components

namespace Navigator::Music_MoveStripsWidget_private {

class CStripWidgetBase : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 88;
    static constexpr int kHeight = 368;
    // The one strip type that the setup screen shows and offers pop-ups for.
    static constexpr int kPhysicalInput = 1;
    // The pens of frames and labels, and the colour that means none.
    static constexpr const char* kSelectedPen = "#A40000";
    static constexpr const char* kNormalPen = "#A9A9A9";
    static constexpr const char* kDisabledPen = "#4B4B4B";
    static constexpr const char* kNoColor = "#000000";

    // The ids of the menu entries.
    enum EMenuEntry {
        kMenuName = 2,
        kMenuColor = 3,
        kMenuGroup = 4,
        kMenuUngroup = 5,
        kMenuClearGroup = 6,
        kMenuLinkWithLeft = 9,
        kMenuLinkWithRight = 10,
        kMenuUnlink = 11,
        kMenuCollapseLink = 12,
        kMenuExpandLink = 13,
        kMenuTalkInput = 14,
    };

    // The container is the Qt parent; the screen is where pop-ups open and
    // what positions are measured against.
    CStripWidgetBase(int iId, QWidget* pContainer, QWidget* pScreen);
    ~CStripWidgetBase() override;

    int GetId() const { return m_iId; }
    bool IsSelected() const { return m_bSelected; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsReOpenArmed() const { return m_bReOpenArmed; }
    void SetReOpenArmed(bool bArmed) { m_bReOpenArmed = bArmed; }
    UI_Components::CStripButtonMenuWidget* GetMenuButton() const { return m_pMenuButton; }
    // Null on a group.
    QPushButton* GetEnableButton() const { return m_pEnableButton; }
    UI_Components::CMenuPopUpWidget* GetMenuPopUp() const { return m_pMenuPopUp; }
    UI_Components::CGroupPopUpWidget* GetGroupPopUp() const { return m_pGroupPopUp; }
    UI_Components::CColorPopUpWidget* GetColorPopUp() const { return m_pColorPopUp; }

    // The widget's x on the screen.
    int ScreenX() const;

    static std::string StripPath(int iId);
    static std::string InputPath(int iId);
    static constexpr const char* kMixerPath = "$._oem_ui_process_engine.music.mixer";

    virtual void SetSelected(bool bSelected);
    virtual void CreateControls();

signals:
    void signalSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, bool bValue);
    void signalSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, int iValue);
    void signalSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, std::string strText);
    void signalConfigure_RotaryButton(SharedConstJsonDocument ptrjsConfig);
    void signalStripSelected(bool bSelect, int iId, int iLinkId, bool bIsGroup, bool bIsLink,
                             QRect qrStripRelativePosition);
    void signalResetSelection(bool bResetCurrentlyMoving_Infos);
    void signalSetSelfCueInfos(int iStripId, int iBusId);
    void signalEnableReOpenPopUp(bool bOpenGroupPoPup, bool bOpenColorPopUp);
    void signalReOpenPopUp(int iId, bool bIsStrip, bool bIsLink);
    void signalDisableReOpenPopUp();
    void signalOpenGroupPopUp(int iId, bool bIsStrip, bool bIsLink);
    void signalOpenColorPopUp(int iId, bool bIsStrip, bool bIsLink);

public slots:
    virtual void slotMenu(bool bChecked);
    virtual void slotMenuEntryClicked(int iValue);
    virtual void slotMenuPopUpClosed();
    virtual void slotGroupPopUpClosed(bool bReOpenPopUp);
    virtual void slotColorPopUpClosed(bool bReOpenPopUp);
    virtual void slotOpenGroupPopUp(QVector<QString> vGroupNames, QVector<QString> vGroupColors);
    virtual void slotOpenColorPopUp(QVector<QString> vColors);
    // The choosers' choices; a strip and a link write them.
    virtual void slotSetGroup(int iGroupId, bool bChecked);
    virtual void slotSetColor(QString qsColor, bool bChecked);
    // ENABLE/DISABLE of a strip or a link.
    virtual void slotEnable();

protected:
    // The menu's entries now; none opens nothing.
    virtual QVector<UI_Components::MenuEntry> MenuEntries() const;
    // An armed widget's menu tap asks the strips area to open the chooser
    // of the window for it instead; a group has no chooser.
    virtual void AskReOpen() {}
    // What the choosers show: the title, and the current group and colour.
    virtual QString ChooserTitle() const { return QString(); }
    virtual int ChooserGroup() const { return -1; }
    virtual QString ChooserColor() const { return QStringLiteral("#000000"); }

    // The menu button's rectangle on the screen (79 x 70).
    QRect MenuButtonRectOnScreen() const;
    void UncheckMenuButton();
    // The modal keyboard over the screen on the text; true on OK.
    bool EditOnScreen(QString& qsText) const;
    // A yes/no question over the screen, centred on the strip columns; yes
    // runs fnOnYes.
    void Ask(const QString& qsText, std::function<void()> fnOnYes);
    void ChooserClosed(bool bReOpenPopUp, bool bGroup);

    // The frame and the vertical label of every column widget.
    void PaintFrame(QPainter& painter, const QColor& pen) const;
    void PaintLabel(QPainter& painter, const QColor& pen, const QString& qsText) const;
    QRect PressRectangle() const;
    // ENABLE/DISABLE at the top of a strip and of a link.
    void CreateEnableButton();

    void WriteBool(const std::string& strPath, const char* pszName, bool bValue);
    void WriteInt(const std::string& strPath, const char* pszName, int iValue);
    void WriteText(const std::string& strPath, const char* pszName, const QString& qsText);

    QWidget* m_pScreen;
    int m_iId;
    bool m_bSelected = false;
    bool m_bEnabled = false;
    bool m_bReOpenArmed = false;
    UI_Components::CStripButtonMenuWidget* m_pMenuButton = nullptr;
    QPushButton* m_pEnableButton = nullptr;
    QPointer<UI_Components::CMenuPopUpWidget> m_pMenuPopUp;
    QPointer<UI_Components::CGroupPopUpWidget> m_pGroupPopUp;
    QPointer<UI_Components::CColorPopUpWidget> m_pColorPopUp;
    COpenedPopUps m_OpenedPopUps{this};
};

} // namespace Navigator::Music_MoveStripsWidget_private
