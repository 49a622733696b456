#pragma once

#include "Value.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The rows of a query, read to the end.
struct QueryResult {
    QStringList columns;
    std::vector<std::vector<Value>> rows;
    int columnIndex(const QString& name) const; // 0-based, -1 when missing (case-insensitive)
    int rowCount() const { return static_cast<int>(rows.size()); }
};

// One connection to an SQLite database file. Every statement is SQL text
// with bound parameters: values never go into the text. Failures throw
// RuntimeError with SQLite's description.
class Database {
public:
    enum class OpenMode { ReadOnly, ReadWrite, Create };

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens a file; only Create makes a missing file.
    void open(const QString& path, OpenMode mode);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    bool isReadOnly() const { return m_readOnly; }
    const QString& path() const { return m_path; }

    // One statement. Text binds as TEXT, Currency as its plain decimal text,
    // integers as INTEGER, empty as NULL. Returns the rows changed.
    int exec(const QString& sql, const std::vector<Value>& params = {});
    // Several statements without parameters (schema text, batches).
    void execScript(const QString& sql);
    QueryResult query(const QString& sql, const std::vector<Value>& params = {});
    // First column of the first row, empty when there is none.
    Value scalar(const QString& sql, const std::vector<Value>& params = {});
    qint64 lastInsertRowId() const;
    bool tableExists(const QString& table);
    QStringList tableColumns(const QString& table);

    // A prepared statement stepped by the caller.
    class Statement {
    public:
        Statement(Database& db, const QString& sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        void bind(int index, const Value& value); // index from 1
        void bindAll(const std::vector<Value>& params);
        bool step(); // true while a row is ready
        void reset();
        int columnCount() const;
        QString columnName(int index) const; // index from 0
        Value column(int index) const;
        bool columnIsNull(int index) const;
        bool isReadOnly() const; // the statement writes nothing
        // For readers that copy SQLite's own column text without conversion.
        sqlite3_stmt* handle() const { return m_stmt; }

    private:
        Database& m_db;
        sqlite3_stmt* m_stmt = nullptr;
    };

    // A unit of work: BEGIN IMMEDIATE at the outside, a savepoint inside.
    // Rolls back unless committed.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        Database& m_db;
        int m_level;
        bool m_done = false;
    };
    int transactionDepth() const { return m_depth; }

    // A table or column name taken from a definition must match [A-Za-z0-9_]+.
    static bool isSafeIdentifier(const QString& name);
    static QString checkedIdentifier(const QString& name); // throws when unsafe
    // The one quoting routine for text that must stand inside SQL (a user's filter).
    static QString quoteLiteral(const QString& text);

    sqlite3* handle() const { return m_db; }
    [[noreturn]] void fail(const QString& context = QString()) const;

private:
    sqlite3* m_db = nullptr;
    QString m_path;
    bool m_readOnly = false;
    int m_depth = 0;
};

using DatabasePtr = std::shared_ptr<Database>;
