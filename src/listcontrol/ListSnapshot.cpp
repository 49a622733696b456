/*
 * Runs a query once to its end and keeps every cell in column form: each column holds one
 * concatenated text arena, an offsets vector with one more entry than there are records, and one
 * kind byte per record. open fills these row by row and then trims their spare capacity. text,
 * isNull and value read a cell back by slicing the arena between two neighbouring offsets.
 * findFirst converts its conditions once, then scans records from the top and calls matches for
 * each condition until one record passes them all.
 */
#include "ListSnapshot.h"

#include "core/RuntimeError.h"

std::shared_ptr<ListSnapshot> ListSnapshot::open(Database& db, const QString& sql,
                                                 const std::vector<Value>& params) {
    auto snap = std::make_shared<ListSnapshot>();
    {
        // The statement lives in this block, so it is destroyed before the columns are trimmed and
        // the snapshot is returned.
        Database::Statement st(db, sql);
        st.bindAll(params);
        const int n = st.columnCount();
        // One Column per result column; each starts with the single offset 0 from its default, so
        // record r always spans offsets[r] to offsets[r + 1].
        snap->m_columns.resize(n);
        for (int i = 0; i < n; ++i)
            snap->m_fieldNames << st.columnName(i);
        while (st.step()) {
            // m_recordCount is an int, so the check comes before any cell of a further record is
            // stored.
            if (snap->m_recordCount == INT32_MAX)
                throw RuntimeError(QStringLiteral("Demasiados registros"), 6);
            for (int i = 0; i < n; ++i) {
                Column& col = snap->m_columns[i];
                const Value v = st.column(i);
                // A null adds nothing to the arena but still pushes an offset equal to the
                // previous one, so its text is an empty slice. For example, "ab", null, "c" give
                // arena "abc" and offsets {0, 2, 2, 3}.
                if (v.isEmpty()) {
                    col.kinds.push_back(Null);
                } else if (v.isInteger()) {
                    col.kinds.push_back(Integer);
                    // Integers are stored as decimal text and turned back into numbers by value().
                    col.arena += QString::number(v.toInt());
                } else {
                    col.kinds.push_back(Text);
                    col.arena += v.toText();
                }
                // Offsets are quint32, so an arena longer than UINT32_MAX characters could not be
                // addressed; the check runs before the offset is pushed.
                if (static_cast<quint64>(col.arena.size()) > UINT32_MAX)
                    throw RuntimeError(QStringLiteral("Memoria insuficiente"), 7);
                col.offsets.push_back(static_cast<quint32>(col.arena.size()));
            }
            ++snap->m_recordCount;
        }
    } // the statement is finalized here
    // Growth by appending leaves spare capacity, which would otherwise stay allocated for the
    // snapshot's lifetime.
    for (Column& col : snap->m_columns) {
        col.arena.squeeze();
        col.offsets.shrink_to_fit();
        col.kinds.shrink_to_fit();
    }
    return snap;
}

int ListSnapshot::fieldIndex(const QString& name) const {
    // A linear scan; when two names differ only in case, the earlier field wins.
    for (int i = 0; i < m_fieldNames.size(); ++i)
        if (m_fieldNames[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool ListSnapshot::isNull(int record, int field) const {
    // No range checks: record and field must lie within recordCount() and fieldCount().
    return m_columns[field].kinds[record] == Null;
}

QStringView ListSnapshot::text(int record, int field) const {
    const Column& col = m_columns[field];
    const quint32 from = col.offsets[record];
    // offsets[record + 1] always exists because offsets holds recordCount + 1 entries.
    return QStringView(col.arena).mid(from, col.offsets[record + 1] - from);
}

Value ListSnapshot::value(int record, int field) const {
    switch (m_columns[field].kinds[record]) {
    case Null:
        return Value();
    case Integer:
        return Value(static_cast<std::int32_t>(text(record, field).toInt()));
    default:
        return Value(text(record, field).toString());
    }
}

// A null never matches. A numeric condition compares by Currency value when the cell parses as
// plain text; a cell that does not parse falls through to the case-insensitive text comparison.
bool ListSnapshot::matches(int record, const Condition& c, bool numeric, const Currency& wanted,
                           const QString& wantedText) const {
    if (isNull(record, c.field)) return false;
    const QStringView cell = text(record, c.field);
    if (numeric) {
        Currency have;
        if (Currency::tryFromPlainText(cell.toString(), have)) return have == wanted;
    }
    return cell.compare(wantedText, Qt::CaseInsensitive) == 0;
}

int ListSnapshot::findFirst(const std::vector<Condition>& conditions) const {
    // No conditions gives -1, not record 0.
    if (conditions.empty()) return -1;
    struct Prepared {
        bool numeric = false;
        Currency amount;
        QString text;
    };
    std::vector<Prepared> prepared(conditions.size());
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        const Condition& c = conditions[i];
        if (c.field < 0 || c.field >= fieldCount())
            throw RuntimeError(QStringLiteral("Elemento no encontrado en esta colección"), 3265);
        prepared[i].text = c.value.toText();
        // Type classes 1, 3 and 4 are the number columns.
        const bool numberColumn = c.typeClass == 1 || c.typeClass == 3 || c.typeClass == 4;
        prepared[i].numeric =
            numberColumn && (c.value.isCurrency() || c.value.isInteger() ||
                             Currency::tryFromPlainText(prepared[i].text, prepared[i].amount));
        if (prepared[i].numeric) prepared[i].amount = c.value.toCurrency();
    }
    for (int r = 0; r < m_recordCount; ++r) {
        bool all = true;
        // The && all test stops at the first condition that fails.
        for (std::size_t i = 0; i < conditions.size() && all; ++i)
            all = matches(r, conditions[i], prepared[i].numeric, prepared[i].amount, prepared[i].text);
        if (all) return r;
    }
    return -1;
}

std::size_t ListSnapshot::memoryBytes() const {
    // Counts this object plus each column's arena, offsets and kinds capacities, with one byte per
    // kind; the field names are not counted.
    std::size_t bytes = sizeof(*this);
    for (const Column& col : m_columns)
        bytes += sizeof(Column) + static_cast<std::size_t>(col.arena.capacity()) * sizeof(QChar) +
                 col.offsets.capacity() * sizeof(quint32) + col.kinds.capacity();
    return bytes;
}
