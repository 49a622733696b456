#pragma once

// The statement a list sends, captured from its connection, and the same
// statement run bare: the baseline of the list benchmarks (same statement,
// collation and columns, same connection).
#include "components/impl/grid/ListSnapshot.h"
#include "core/Database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <stdexcept>

// Records the list statements a connection runs.
class StatementCapture {
public:
    explicit StatementCapture(Database& db) : m_db(db) {
        sqlite3_trace_v2(m_db.handle(), SQLITE_TRACE_STMT, &StatementCapture::trace, this);
    }
    ~StatementCapture() { sqlite3_trace_v2(m_db.handle(), 0, nullptr, nullptr); }
    QString last() const { return m_last; }
    // The first captured statement that reads the list's columns as the
    // list control writes them ("Select [LST01].[...] ... from [LST01]").
    QString list() const {
        for (const QString& sql : m_all)
            if (sql.startsWith(QLatin1String("Select [LST01]."))) return sql;
        return {};
    }

private:
    static int trace(unsigned, void* self, void*, void* x) {
        const QString sql = QString::fromUtf8(static_cast<const char*>(x));
        if (sql.startsWith(QLatin1String("Select"), Qt::CaseInsensitive) &&
            sql.contains(QLatin1String("LST01"))) {
            static_cast<StatementCapture*>(self)->m_last = sql;
            static_cast<StatementCapture*>(self)->m_all << sql;
        }
        return 0;
    }
    Database& m_db;
    QString m_last;
    QStringList m_all;
};

// Steps a statement reading every column's text, to its end or for at
// most `rows` rows: what SQLite alone needs to hand over the list's rows.
// Plain: each cell read by the usual column calls, each taking the
// connection's mutex. Lean: the mutex held over the whole read and each cell
// read as one value, as the list's snapshot reads it.
enum class Access { Plain, Lean };
// sortMemoryKiB: the sort memory the list gives its connection for the
// statement's first step (where a sort takes it), the connection's own cache
// size given back after it, as the list does.
inline std::int64_t bareQuery(Database& db, const QString& sql, const QString& bound = QString(),
                              int rows = -1, Access access = Access::Plain, int sortMemoryKiB = 0) {
    std::optional<ListSnapshot::SortMemory> sort;
    if (sortMemoryKiB > 0) sort.emplace(db, sortMemoryKiB);
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), text.constData(), static_cast<int>(text.size()), &st, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db.handle()));
    const QByteArray value = bound.toUtf8();
    if (!bound.isEmpty())
        sqlite3_bind_text(st, 1, value.constData(), static_cast<int>(value.size()), SQLITE_STATIC);
    std::int64_t bytes = 0;
    const int columns = sqlite3_column_count(st);
    sqlite3_mutex* mutex = access == Access::Lean ? sqlite3_db_mutex(db.handle()) : nullptr;
    sqlite3_mutex_enter(mutex);
    while ((rows < 0 || rows-- > 0) && sqlite3_step(st) == SQLITE_ROW) {
        sort.reset();
        for (int c = 0; c < columns; ++c) {
            if (access == Access::Lean) {
                sqlite3_value* v = sqlite3_column_value(st, c);
                benchmark::DoNotOptimize(sqlite3_value_text(v));
                bytes += sqlite3_value_bytes(v);
            } else {
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                bytes += sqlite3_column_bytes(st, c);
            }
        }
    }
    sqlite3_mutex_leave(mutex);
    sort.reset();
    sqlite3_finalize(st);
    return bytes;
}
