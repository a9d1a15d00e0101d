#pragma once

// A virtual key: a trigger without a physical key, faced like a key. This
// program creates none; the kind exists so that its type number is taken.

#include "actuators/CQuarna_Trigger.h"

class CQuarna_Trigger_VKey : public CQuarna_Trigger {
    Q_OBJECT

public:
    CQuarna_Trigger_VKey(const QString& qsName, int iId, QObject* parent);
    ~CQuarna_Trigger_VKey() override;

    int type() const override;

signals:
    void signalStateRefresh();
    void signalSetStyleSheet(QString qsStyleSheet);
    void signalSetText(QString qsText);

public slots:
    void slotStateRefresh() override;
};
