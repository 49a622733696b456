#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <vector>

// The table behind the list view: one row per record of the open result
// and the list's columns (column 0 holds the record number). The view asks
// only for the rows it shows; their texts come from the control's page.
class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Text of a cell, by 0-based row and column.
    std::function<QString(int row, int column)> cellText;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setRecordCount(int rows);
    // Rows added at the end (a result still being read): the view keeps its place.
    void appendRecords(int rows);
    void setColumns(int columns);
    QString header(int column) const;
    void setHeader(int column, const QString& text);
    // Grid alignment codes 0 to 8; 9 (general) leaves the view's default.
    int alignment(int column) const;
    void setAlignment(int column, int code);
    // The texts of these rows changed.
    void rowsChanged(int fromRow, int toRow);

    static Qt::Alignment toQtAlignment(int code);

private:
    int m_rows = 0;
    int m_columns = 0;
    QStringList m_headers;
    std::vector<int> m_alignments;
};
