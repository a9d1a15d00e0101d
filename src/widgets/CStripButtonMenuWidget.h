#pragma once

// The painted button at the foot of every strip: number, name and colours
// of the strip, marks for EQ, dynamics, links, talk input and selection, and
// a small badge. A tap checks the click target and the owner opens its
// strip menu; the owner unchecks the target when the menu closes.

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

class QPushButton;

namespace UI_Components {

class CStripButtonMenuWidget : public QWidget {
    Q_OBJECT

public:
    CStripButtonMenuWidget(const QRect& geometry, int iFontSize, QWidget* parent = nullptr);
    ~CStripButtonMenuWidget() override;

    QPushButton* GetClickTarget() const { return m_pClickTarget; }

    QString GetName() const { return m_qsName; }
    QString GetTopText() const { return m_qsTopText; }
    QString GetColor() const { return m_qsColor; }
    QString GetOwnColor() const { return m_qsOwnColor; }
    QString GetTextColor() const { return m_qsTextColor; }
    QString GetBadgeText() const { return m_qsBadgeText; }
    QString GetBadgeColor() const { return m_qsBadgeColor; }
    bool IsFilled() const { return m_bFilled; }
    bool IsLinkedRight() const { return m_bLinkedRight; }
    bool IsLinkedLeft() const { return m_bLinkedLeft; }
    bool IsEqOn() const { return m_bEqOn; }
    bool IsDynamicsOn() const { return m_bDynamicsOn; }
    bool IsTalkInput() const { return m_bTalkInput; }
    void SetColor(const QString& qsColor);
    void SetBadgeText(const QString& qsText);
    void SetBadgeColor(const QString& qsColor);

    // These store only; the owner repaints once it has set them all.
    void SetName(const QString& qsName) { m_qsName = qsName; }
    void SetTopText(const QString& qsText) { m_qsTopText = qsText; }
    void SetOwnColor(const QString& qsColor) { m_qsOwnColor = qsColor; }
    void SetTextColor(const QString& qsColor) { m_qsTextColor = qsColor; }
    void SetFilled(bool bFilled) { m_bFilled = bFilled; }
    void SetLinkedRight(bool bLinked) { m_bLinkedRight = bLinked; }
    void SetLinkedLeft(bool bLinked) { m_bLinkedLeft = bLinked; }
    void SetEqOn(bool bOn) { m_bEqOn = bOn; }
    void SetDynamicsOn(bool bOn) { m_bDynamicsOn = bOn; }
    void SetSelected(bool bSelected) { m_bSelected = bSelected; }
    void SetTalkInput(bool bTalk) { m_bTalkInput = bTalk; }

    // The pixel size the name is drawn at: the base size, less one pixel at
    // a time while the name is 64 px wide or more, never below 12.
    int NamePixelSize() const;
    // The badge's frame and the pixel size of its text.
    QRect BadgeFrame() const;
    int BadgePixelSize() const;

signals:
    void signalMenuButtonChecked(bool bChecked);

public slots:
    void slotChecked(bool bChecked);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int m_iFontSize;
    QFont m_Font;
    QPushButton* m_pClickTarget = nullptr;
    bool m_bFilled = false;
    QString m_qsOwnColor;
    QString m_qsTextColor;
    QString m_qsColor;
    QString m_qsName = QStringLiteral("Unknown");
    QString m_qsTopText;
    QString m_qsBadgeText;
    QString m_qsBadgeColor;
    bool m_bLinkedRight = false;
    bool m_bLinkedLeft = false;
    bool m_bEqOn = false;
    bool m_bDynamicsOn = false;
    bool m_bSelected = false;
    bool m_bTalkInput = false;
};

} // namespace UI_Components
