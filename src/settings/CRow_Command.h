#pragma once

// A row that sends a device command when tapped, after a Yes when it asks.

#include "settings/CRow_Pressable.h"

#include "widgets/CConfirmInfo.h"

namespace Navigator::SettingsRows {

class CRow_Command : public CRow_Pressable {
    Q_OBJECT

public:
    CRow_Command(const QString& qsTitle, QString qsCommand, const QImage& icon, CConfirmInfo confirmation,
                 QWidget* parent);

signals:
    void signalCommand(QString sCommand);

protected:
    void Act() override;

private:
    QString m_qsCommand;
    CConfirmInfo m_Confirmation;
};

} // namespace Navigator::SettingsRows
