#pragma once

// The rows of the device log as a table model: severity icon, time of
// arrival, text. A whole batch of rows arrives as one insertion and the
// oldest rows leave as one removal, so that a view sizes each batch once
// instead of once per row (a device in trouble reports its entries by the
// thousand).

#include "shell/LogSeverityIcon.h"

#include <QAbstractTableModel>
#include <QString>

#include <deque>
#include <vector>

namespace oem_ui_process {

class CLogRowsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Column_Icon = 0, Column_Time = 1, Column_Message = 2, Column_Count = 3 };

    struct Row {
        LogIconKind icon = LogIconKind::None;
        QString time;
        QString text;
    };

    explicit CLogRowsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Appends the rows at the end, as one insertion.
    void Append(std::vector<Row> rows);
    // Removes the first nCount rows (all when there are fewer), as one
    // removal.
    void RemoveOldest(int nCount);
    void Clear();

private:
    std::deque<Row> m_rows;
};

} // namespace oem_ui_process
