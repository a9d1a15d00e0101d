#pragma once

// One input or output group of a remote device on the peering screen: a
// rounded button with the group's name that, while checked, also shows the
// peering state of the peer module as an icon. Its taps go through an
// invisible click target over the whole widget; the screen answers a tap
// with SetChecked.

#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>
#include <QWidget>

namespace UI_Components {

class CPushButton_int;

class CPeeringIOButtonWidget : public QWidget {
    Q_OBJECT

public:
    CPeeringIOButtonWidget(int iId, const QString& qsText, const QRect& rcGeometry, QWidget* parent);
    ~CPeeringIOButtonWidget() override;

    void SetChecked(bool bChecked);
    bool IsChecked() const;
    // The caption drawn in the middle; repainted when it changes.
    void SetText(const QString& qsText);
    const QString& GetText() const { return m_qsText; }
    // The peer module's peering state: 0 none, 1 connected, 2 connection
    // error, 3 disconnected, 4 receiving, 5 receiving with a redundancy
    // warning, 6 RTP error. An unknown code is kept but leaves the icon as
    // it was.
    void SetState(int iCode);
    int GetState() const { return m_iState; }
    const QIcon& GetStateIcon() const { return m_StateIcon; }
    CPushButton_int* GetClickTarget() const { return m_pClickTarget; }

    // The picture of a state code, or none for 0 and for unknown codes.
    static QString StateIconName(int iCode);

signals:
    void signalClicked(int iButtonId, bool bChecked);

public slots:
    void slotClicked(int iButtonId, bool bChecked);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_qsText;
    int m_iId;
    QFont m_Font;
    QIcon m_StateIcon;
    int m_iState = 3;
    CPushButton_int* m_pClickTarget = nullptr;
};

} // namespace UI_Components
