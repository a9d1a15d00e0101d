#pragma once

// The log screen: a full-width, touch-scrolled table of the device log
// model, newest rows at the bottom; a click on any row offers to clear it.
// Leaving the screen counts the log as read.

#include "shell/CWidgetBase.h"

#include <QModelIndex>

class QTableView;

namespace Navigator {

class CLoggerWidget : public CWidgetBase {
    Q_OBJECT

public:
    CLoggerWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CLoggerWidget() override;

    // Builds the table when a logger is set; false only when WakeUp fails.
    bool Init() override;
    void SetLogger(Logger ptrLogger) override;

    // Null before Init or without a logger.
    QTableView* GetTable() const { return m_pTable; }

protected slots:
    void slotRowsInserted(const QModelIndex& parent, int nStart, int nEnd);
    void slotClear();

protected:
    void onSet(const JsonDocument& document) override;

private:
    Logger m_ptrLogger;
    QTableView* m_pTable = nullptr;
};

} // namespace Navigator
