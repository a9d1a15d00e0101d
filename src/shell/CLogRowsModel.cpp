#include "shell/CLogRowsModel.h"

#include <algorithm>
#include <iterator>

namespace oem_ui_process {

CLogRowsModel::CLogRowsModel(QObject* parent) : QAbstractTableModel(parent)
{
}

int CLogRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CLogRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Column_Count;
}

QVariant CLogRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case Column_Icon:
        return role == Qt::DecorationRole ? QVariant(LogIcon(row.icon)) : QVariant();
    case Column_Time:
        return role == Qt::DisplayRole ? QVariant(row.time) : QVariant();
    case Column_Message:
        return role == Qt::DisplayRole ? QVariant(row.text) : QVariant();
    default:
        return QVariant();
    }
}

QVariant CLogRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Column_Icon:
        return QString();
    case Column_Time:
        return tr("Time");
    case Column_Message:
        return tr("Message");
    default:
        return QVariant();
    }
}

Qt::ItemFlags CLogRowsModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void CLogRowsModel::Append(std::vector<Row> rows)
{
    if (rows.empty())
        return;
    const int nFirst = rowCount();
    beginInsertRows(QModelIndex(), nFirst, nFirst + static_cast<int>(rows.size()) - 1);
    std::move(rows.begin(), rows.end(), std::back_inserter(m_rows));
    endInsertRows();
}

void CLogRowsModel::RemoveOldest(int nCount)
{
    const int nRemoved = std::min(nCount, rowCount());
    if (nRemoved <= 0)
        return;
    beginRemoveRows(QModelIndex(), 0, nRemoved - 1);
    m_rows.erase(m_rows.begin(), m_rows.begin() + nRemoved);
    endRemoveRows();
}

void CLogRowsModel::Clear()
{
    RemoveOldest(rowCount());
}

} // namespace oem_ui_process
