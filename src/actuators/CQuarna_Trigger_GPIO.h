#pragma once

// The GPIO connector. Its blinking flag is the GPO output level, handed to the
// hardware on every refresh; its face shows the stored text colour.

#include "actuators/CQuarna_Trigger.h"

#include <memory>

class ITriggerHardware;

class CQuarna_Trigger_GPIO : public CQuarna_Trigger {
    Q_OBJECT

public:
    CQuarna_Trigger_GPIO(const QString& qsName, int iId, int iKeyCode, std::shared_ptr<ITriggerHardware> ptrHardware,
                         QObject* parent);
    ~CQuarna_Trigger_GPIO() override;

    int type() const override;

    int GetKeyCode() const { return m_iKeyCode; }

signals:
    void signalStateRefresh();
    void signalSetStyleSheet(QString qsStyleSheet);
    void signalSetText(QString qsText);

public slots:
    void slotStateRefresh() override;

private:
    int m_iKeyCode;
    std::shared_ptr<ITriggerHardware> m_ptrHardware;
};
