#pragma once

// A stereo-linked pair of strips shown as one column while the pair is
// collapsed: the members' names, numbers "n/m", the first strip's colours,
// and actions that act on both strips in ascending id order.

#include "stripsetup/CStripWidgetBase.h"

#include <map>

namespace Navigator::Music_MoveStripsWidget_private {

class CStripWidget;

class CLinkWidget : public CStripWidgetBase {
    Q_OBJECT

public:
    // The key is the lower strip id of the pair; the type is that of the
    // strip that made the link.
    CLinkWidget(int iKey, int iType, QWidget* pContainer, QWidget* pScreen);
    ~CLinkWidget() override;

    void CreateControls() override;

    void AddStrip(CStripWidget* pStrip);
    void RemoveStrip(CStripWidget* pStrip);
    void UpdateNumbers();
    void UpdateColor();
    void UpdateNames();

    int GetType() const { return m_iType; }
    const std::map<int, CStripWidget*>& GetMembers() const { return m_Members; }
    CStripWidget* FirstStrip() const;
    CStripWidget* LastStrip() const;
    QString LabelText() const;

    // The name without a "-L" or "-R" that ends it.
    static QString PairName(const QString& qsName);

public slots:
    void slotMenuEntryClicked(int iValue) override;
    void slotSetGroup(int iGroupId, bool bChecked) override;
    void slotSetColor(QString qsColor, bool bChecked) override;
    void slotEnable() override;

protected:
    QVector<UI_Components::MenuEntry> MenuEntries() const override;
    void AskReOpen() override;
    QString ChooserTitle() const override;
    int ChooserGroup() const override;
    QString ChooserColor() const override;

    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    int m_iType;
    std::map<int, CStripWidget*> m_Members;
};

} // namespace Navigator::Music_MoveStripsWidget_private
