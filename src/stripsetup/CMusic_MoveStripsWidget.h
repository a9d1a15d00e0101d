#pragma once

// The strip setup screen ("STRIPS SETUP"): where the user arranges the
// physical-input strips of the mixer: their order on the mixing screens,
// which are enabled, their groups and stereo links, names, colours and the
// talk input. Eight move buttons above the strip columns, three action
// buttons on the right, and the strips area below. Every action goes out
// as a write; the screen shows only what the model sends back.

#include "shell/CWidgetBase.h"

#include <QPushButton>
#include <QRect>
#include <QString>
#include <QVector>

#include <string>

namespace UI_Components {
class CPushButton_int;
}

namespace Navigator {

namespace Music_MoveStripsWidget_private {
class CStripsWidget;
}

class CMusic_MoveStripsWidget : public CWidgetBase {
    Q_OBJECT

public:
    static constexpr int kMoveButtonCount = 8;
    static constexpr const char* kScrollPagePath = "$._oem_ui_process_engine.onboard_pages.Music_MoveStripsWidget";

    CMusic_MoveStripsWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CMusic_MoveStripsWidget() override;

    std::string GetRootPath() override;
    bool KeepAlive() override;
    // The home key leads back to the mixing screen, once a strip's menu
    // open on it has closed.
    bool HasOpenedPopUp() override;
    void ClosePopUps() override;

    bool IsBuilt() const { return m_bBuilt; }
    Music_MoveStripsWidget_private::CStripsWidget* GetStripsArea() const { return m_pStripsArea; }
    const QVector<UI_Components::CPushButton_int*>& GetMoveButtons() const { return m_MoveButtons; }
    // The id a placed move button hands on; 0 for a button not placed.
    int GetMoveButtonId(int k) const;
    QPushButton* GetResetButton() const { return m_pResetButton; }
    QPushButton* GetEnableAllButton() const { return m_pEnableAllButton; }
    QPushButton* GetShowAllButton() const { return m_pShowAllButton; }
    const QVector<QString>& GetBusNames() const { return m_BusNames; }
    const QVector<QString>& GetGroupNames() const { return m_GroupNames; }

public slots:
    void slotButtonResetStripsOrder_clicked();
    void slotResetStripsOrder();
    void slotButtonEnableAllStrips_clicked();
    void slotEnableAllStrips();
    void slotShowAllStrips(bool bShow);
    void slotSaveStripsScrollPos(int iPos);
    void slotSetBarTitle(QString qsTitle);
    void slotSetBarTitleWithColor(QString qsTitle, QColor qcColor);
    void slotSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, bool bValue);
    void slotSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, int iValue);
    void slotSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, std::string strText);
    void slotConfigure_RotaryButton(SharedConstJsonDocument ptrjsConfig);
    void slotStripSelected(bool bSelected, int iId, int iLinkId, bool bIsGroup, QRect qrStripRelativePosition,
                           int iNumberOfStripEnabled);
    void slotMoveStripToLeft(int iStripId);
    void slotMoveStripToRight(int iStripId);
    void slotMoveGroupToLeft(int iFirstStripId);
    void slotMoveGroupToRight(int iFirstStripId);
    void slotHideMoveButtons();

protected:
    void onSet(const JsonDocument& document) override;
    void paintEvent(QPaintEvent* e) override;

private:
    enum class EMove { StripLeft, StripRight, GroupLeft, GroupRight };

    void BuildControls();
    void Confirm(const QString& qsText, void (CMusic_MoveStripsWidget::*pfnOnYes)());
    void ResetDisplayedStrips(int iMode);
    void PlaceArrow(int k, int iId, EMove eMove);
    void WriteMove(int iStripId, const char* pszMember);

    bool m_bBuilt = false;
    QPushButton* m_pResetButton = nullptr;
    QPushButton* m_pEnableAllButton = nullptr;
    QPushButton* m_pShowAllButton = nullptr;
    QVector<UI_Components::CPushButton_int*> m_MoveButtons;
    QVector<int> m_MoveButtonIds;
    Music_MoveStripsWidget_private::CStripsWidget* m_pStripsArea = nullptr;
    QVector<QString> m_BusNames;
    QVector<QString> m_BusColors;
    QVector<QString> m_GroupNames;
    QVector<QString> m_GroupColors;
};

} // namespace Navigator
