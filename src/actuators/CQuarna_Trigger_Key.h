#pragma once

// A front-panel key. Its face takes the key colour for the text as well; the
// stored text colour is not used by this kind.

#include "actuators/CQuarna_Trigger.h"

#include <memory>

class ITriggerHardware;

class CQuarna_Trigger_Key : public CQuarna_Trigger {
    Q_OBJECT

public:
    // iKeyCode is the Qt key code that stands for the key on a computer (F1 +
    // index); ptrHardware is null in remote mode.
    CQuarna_Trigger_Key(const QString& qsName, int iId, int iKeyCode, int iIndex,
                        std::shared_ptr<ITriggerHardware> ptrHardware, QObject* parent);
    ~CQuarna_Trigger_Key() override;

    int type() const override;

    int GetKeyIndex() const { return m_iIndex; }
    int GetKeyCode() const { return m_iKeyCode; }

signals:
    void signalStateRefresh();
    void signalSetStyleSheet(QString qsStyleSheet);
    void signalSetText(QString qsText);

public slots:
    void slotStateRefresh() override;

private:
    int m_iIndex;
    int m_iKeyCode;
    std::shared_ptr<ITriggerHardware> m_ptrHardware;
};
