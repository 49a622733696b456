/*
 * Serves a flat table to a view: cell text comes from the cellText callback, and the model keeps
 * only the counts, headers and per-column alignment codes. setRecordCount resets the row count,
 * while appendRecords grows it with an insert so the view keeps its place. setColumns resizes the
 * headers and alignments together, and new columns get the general code.
 */
#include "ListModel.h"

namespace {
constexpr int kGeneral = 9;
}

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // With no callback set, every cell shows an empty string.
    if (role == Qt::DisplayRole) return cellText ? cellText(index.row(), index.column()) : QString();
    if (role == Qt::TextAlignmentRole) {
        const int code = alignment(index.column());
        // The general code returns no alignment, so the view uses its default.
        if (code != kGeneral) return QVariant::fromValue(toQtAlignment(code));
    }
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return header(section);
    return {};
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ListModel::setRecordCount(int rows) {
    beginResetModel();
    // A negative count becomes zero.
    m_rows = std::max(rows, 0);
    endResetModel();
}

void ListModel::appendRecords(int rows) {
    // A count at or below the current one is ignored; only setRecordCount shrinks. With 100 rows,
    // appendRecords(250) inserts rows 100 to 249.
    if (rows <= m_rows) return;
    beginInsertRows(QModelIndex(), m_rows, rows - 1);
    m_rows = rows;
    endInsertRows();
}

void ListModel::setColumns(int columns) {
    columns = std::max(columns, 0);
    if (columns == m_columns) return;
    beginResetModel();
    m_columns = columns;
    while (m_headers.size() > columns)
        m_headers.removeLast();
    while (m_headers.size() < columns)
        m_headers << QString();
    // Existing codes are kept, and added columns start as kGeneral.
    m_alignments.resize(columns, kGeneral);
    endResetModel();
}

QString ListModel::header(int column) const {
    return column >= 0 && column < m_headers.size() ? m_headers[column] : QString();
}

void ListModel::setHeader(int column, const QString& text) {
    if (column < 0 || column >= m_headers.size()) return;
    m_headers[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int ListModel::alignment(int column) const {
    return column >= 0 && column < static_cast<int>(m_alignments.size()) ? m_alignments[column] : kGeneral;
}

void ListModel::setAlignment(int column, int code) {
    if (column < 0 || column >= static_cast<int>(m_alignments.size())) return;
    m_alignments[column] = code;
    if (m_rows > 0) emit dataChanged(index(0, column), index(m_rows - 1, column), {Qt::TextAlignmentRole});
}

void ListModel::rowsChanged(int fromRow, int toRow) {
    if (m_rows == 0 || m_columns == 0) return;
    // Both ends are clamped to existing rows. With 10 rows, rowsChanged(5, 40) signals rows 5 to
    // 9, and a reversed range signals nothing.
    fromRow = std::clamp(fromRow, 0, m_rows - 1);
    toRow = std::clamp(toRow, 0, m_rows - 1);
    if (fromRow <= toRow) emit dataChanged(index(fromRow, 0), index(toRow, m_columns - 1), {Qt::DisplayRole});
}

Qt::Alignment ListModel::toQtAlignment(int code) {
    // Codes 0–2 give left, 3–5 centre and 6–8 right, and the remainder by 3 picks top, centre or
    // bottom. Code 7, for example, gives right and vertical centre.
    Qt::Alignment h = code <= 2 ? Qt::AlignLeft : code <= 5 ? Qt::AlignHCenter : Qt::AlignRight;
    Qt::Alignment v = code % 3 == 0 ? Qt::AlignTop : code % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    return h | v;
}
