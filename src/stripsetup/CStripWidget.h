#pragma once

// One mixer strip on the strip setup screen: ENABLE/DISABLE at the top, the
// framed vertical name, and the menu button with the strip's number,
// colours, group colour, link bars and talk-input mark. Only physical-input
// strips are ever shown or offered a pop-up.

#include "stripsetup/CStripWidgetBase.h"

#include "mixer/CChangeSet.h"

#include <string_view>

namespace Navigator::Music_MoveStripsWidget_private {

class CStripWidget : public CStripWidgetBase {
    Q_OBJECT

public:
    using CChangeSet = oem_ui_process::music_engine::CChangeSet;

    // The talkback microphone's input: "no strip is the talk input".
    static constexpr int kTalkbackInput = 998;

    CStripWidget(int iId, int iType, QWidget* pContainer, QWidget* pScreen);
    ~CStripWidget() override;

    void CreateControls() override;

    // Whole element objects only: a notification with a rest path (one
    // member of the element) changes nothing.
    void UpdateStrip(std::string_view rest, const JsonValue& value, CChangeSet& changeSet);
    void UpdateInput(std::string_view rest, const JsonValue& value, CChangeSet& changeSet);
    void RefreshLabel();
    void SetSelfCueInfos(const QString& qsName, const QString& qsColor);
    void SetTalkInput(bool bTalkInput);

    int GetType() const { return m_iType; }
    int GetDisplayNumber() const { return m_iDisplayNumber; }
    void SetDisplayNumber(int iNumber) { m_iDisplayNumber = iNumber; }
    const QString& GetName() const { return m_qsName; }
    const QString& GetPeeredDeviceName() const { return m_qsPeeredDeviceName; }
    int GetSelfCueBusId() const { return m_iSelfCueBusId; }
    const QString& GetSelfCueName() const { return m_qsSelfCueName; }
    const QString& GetSelfCueColor() const { return m_qsSelfCueColor; }
    int GetGroupId() const { return m_iGroupId; }
    const QString& GetColor() const { return m_qsColor; }
    int GetLinkedInputId() const { return m_iLinkedInputId; }
    bool IsCollapsedLink() const { return m_bCollapsedLink; }
    bool CanLinkLeft() const { return m_bCanLinkLeft; }
    bool CanLinkRight() const { return m_bCanLinkRight; }
    bool CanUnlink() const { return m_bCanUnlink; }
    bool IsTalkInput() const { return m_bTalkInput; }
    // The text the frame shows.
    QString LabelText() const;

public slots:
    void slotMenuEntryClicked(int iValue) override;
    void slotSetGroup(int iGroupId, bool bChecked) override;
    void slotSetColor(QString qsColor, bool bChecked) override;
    void slotEnable() override;

protected:
    QVector<UI_Components::MenuEntry> MenuEntries() const override;
    void AskReOpen() override;
    QString ChooserTitle() const override { return m_qsName; }
    int ChooserGroup() const override { return m_iGroupId; }
    QString ChooserColor() const override { return m_qsColor; }

    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void WriteOnPair(const char* pszName, int iValue);
    void WriteOnPair(const char* pszName, const QString& qsValue);

    int m_iType;
    int m_iDisplayNumber = 0;
    QString m_qsName;
    QString m_qsPeeredDeviceName;
    int m_iSelfCueBusId = -1;
    QString m_qsSelfCueName;
    QString m_qsSelfCueColor;
    int m_iGroupId = -1;
    QString m_qsColor = QStringLiteral("#000000");
    int m_iLinkedInputId = -1;
    bool m_bCollapsedLink = false;
    bool m_bCanLinkLeft = false;
    bool m_bCanLinkRight = false;
    bool m_bCanUnlink = false;
    bool m_bTalkInput = false;
};

} // namespace Navigator::Music_MoveStripsWidget_private
