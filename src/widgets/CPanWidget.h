#pragma once

// The small horizontal pan knob of an input strip's send to the shown bus.
// A tap opens the pan pop-up and asks the strip to hand the encoder to the
// pan; with the bus's pans linked to the MIXER pans a tap only asks whether
// to unlink them. The knob emits what the user wants; the strip writes it
// and sets the knob again from the mixer's echo.

#include "shell/COpenedPopUps.h"
#include "widgets/CPanPopUpWidget.h"
#include "widgets/CValidationChoicePopUpWidget.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QPushButton;

namespace UI_Components {

// Where the knob of a pan from -100 (left) to 100 (right) is drawn; the link
// widgets draw their pans with it too.
int PanToKnobX(int iPan);

class CPanWidget : public QWidget {
    Q_OBJECT

public:
    // The pop-up and the unlink question open on the pop-up parent, or on
    // the parent when that is null.
    CPanWidget(QWidget* parent, QWidget* pPopUpParent = nullptr);
    ~CPanWidget() override;

    void SetPan(int iPan);
    void SetLinked(bool bLinked, const QString& qsBusName);
    void SetTitle(const QString& qsTitle);
    void SetInactive(bool bInactive);
    void SetFinePrecision(bool bFine);

    int Pan() const { return m_iPan; }
    int KnobX() const { return m_iKnobX; }
    bool IsInactive() const { return m_bInactive; }
    bool IsFinePrecision() const { return m_bFinePrecision; }
    bool IsLinked() const { return m_bLinked; }
    const QString& GetLinkBusName() const { return m_qsBusName; }
    const QString& GetTitle() const { return m_qsTitle; }
    QPushButton* GetClickTarget() const { return m_pClickTarget; }
    CPanPopUpWidget* GetPopUp() const { return m_pPopUp; }
    CValidationChoicePopUpWidget* GetQuestion() const { return m_pQuestion; }

signals:
    void signalPanRotaryControlled(bool bChecked);
    void signalSetPan(int iPan);
    void signalUnlinkPan();

public slots:
    void slotOpenPopUp();
    void slotSetPan(int iPan);
    void slotPanRotaryStopControlled();
    void slotPanRotaryControlled();
    void slotUnlinkPan();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QWidget* PopUpParent() const;

    int m_iKnobX = 16;
    int m_iPan = -100;
    bool m_bInactive = false;
    bool m_bFinePrecision = false;
    QPointer<QWidget> m_pPopUpParent;
    bool m_bLinked = false;
    QString m_qsBusName;
    QString m_qsTitle;
    QPushButton* m_pClickTarget = nullptr;
    QPointer<CPanPopUpWidget> m_pPopUp;
    QPointer<CValidationChoicePopUpWidget> m_pQuestion;
    // The pop-ups it opened; they go with it and count on its screen.
    COpenedPopUps m_OpenedPopUps{this};
};

} // namespace UI_Components
