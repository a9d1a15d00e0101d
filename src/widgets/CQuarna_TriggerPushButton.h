#pragma once

// The on-screen face of a trigger, used when the device picture is missing:
// a push button that presses and releases its trigger and shows its look.
//
// The text offset is drawn by a proxy style whose factory the builder of the
// faces hands in (see ITriggerFaceStyle.h). The trigger knows nothing of its
// face: the face follows the look through the kind's signals.

#include "widgets/ITriggerFaceStyle.h"

#include <QPointer>
#include <QPushButton>

#include <memory>

class CQuarna_Trigger;

class CQuarna_TriggerPushButton : public QPushButton {
    Q_OBJECT

public:
    // Without a trigger the button is inert. Without a factory the face keeps
    // the default style and the text offset is not applied.
    CQuarna_TriggerPushButton(CQuarna_Trigger* pTrigger, QWidget* parent,
                              const TriggerFaceStyleFactory& makeTextStyle);
    ~CQuarna_TriggerPushButton() override;

    // The text style; null without a factory.
    ITriggerFaceStyle* GetTextStyle() const { return m_ptrTextStyle.get(); }

public slots:
    void slotStateRefresh();
    void slotSetText(const QString& qsText);

protected:
    bool event(QEvent* pEvent) override;

private:
    QPointer<CQuarna_Trigger> m_pTrigger;
    bool m_bAttached = false;
    std::shared_ptr<ITriggerFaceStyle> m_ptrTextStyle;
};
