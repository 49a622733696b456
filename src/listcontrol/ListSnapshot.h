#pragma once

#include "core/Database.h"
#include "core/Value.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <vector>

// The rows of a list query as they were when it was opened: the statement
// is stepped to its end and finalized at once, so the record count is exact
// and no read lock stays on the database. Cells are kept compactly, one
// text arena per column.
class ListSnapshot {
public:
    ListSnapshot() = default;

    // Runs the query to its end; failures throw RuntimeError.
    static std::shared_ptr<ListSnapshot> open(Database& db, const QString& sql,
                                              const std::vector<Value>& params = {});

    int recordCount() const { return m_recordCount; }
    int fieldCount() const { return static_cast<int>(m_columns.size()); }
    const QStringList& fieldNames() const { return m_fieldNames; }
    // 0-based position of a field by name (without regard to case), -1 when missing.
    int fieldIndex(const QString& name) const;

    // record and field are 0-based.
    bool isNull(int record, int field) const;
    Value value(int record, int field) const;
    QStringView text(int record, int field) const; // "" for a null

    // One condition of a look-up: the field must equal the value. Numbers
    // (type classes 1, 3 and 4) compare by value, other columns as text
    // without regard to case; a null cell matches nothing.
    struct Condition {
        int field = -1;
        Value value;
        int typeClass = 0;
    };
    // 0-based position of the first record meeting every condition, -1 when none.
    int findFirst(const std::vector<Condition>& conditions) const;

    // Bytes held by the cells.
    std::size_t memoryBytes() const;

private:
    enum Kind : quint8 { Null = 0, Text = 1, Integer = 2 };
    struct Column {
        QString arena;
        std::vector<quint32> offsets{0}; // recordCount + 1 entries
        std::vector<quint8> kinds;
    };
    bool matches(int record, const Condition& c, bool numeric, const Currency& wanted,
                 const QString& wantedText) const;

    QStringList m_fieldNames;
    std::vector<Column> m_columns;
    int m_recordCount = 0;
};

using ListSnapshotPtr = std::shared_ptr<ListSnapshot>;
