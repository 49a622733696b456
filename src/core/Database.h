#pragma once

#include "RuntimeError.h"
#include "Value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A failure of SQLite itself, with its extended result code (the number
// of a RuntimeError also carries numbers of our own).
class DatabaseError : public RuntimeError {
public:
    DatabaseError(const QString& description, int resultCode)
        : RuntimeError(description, resultCode), m_resultCode(resultCode) {}
    int resultCode() const noexcept { return m_resultCode; }
    // The result code of a failure that was SQLite's; 0 for any other.
    static int codeOf(const RuntimeError& e) {
        const auto* d = dynamic_cast<const DatabaseError*>(&e);
        return d ? d->resultCode() : 0;
    }

private:
    int m_resultCode;
};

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

    // SQLite's busy handler: answers non-zero while the statement should wait again.
    using BusyHandler = int (*)(void* arg, int turns);
    // Opens a file; only Create makes a missing file. With busy, every
    // statement (the opening ones too) waits as it says, instead of kBusyTimeoutMs.
    void open(const QString& path, OpenMode mode, BusyHandler busy = nullptr, void* busyArg = nullptr);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    bool isReadOnly() const { return m_readOnly; }
    const QString& path() const { return m_path; }
    // Gives the file a rollback journal again where another connection
    // switched it to WAL and this one has read it since: a connection that
    // has read a file in WAL mode holds it, between its reads too, for as
    // long as it is open, and no other connection can change its journal
    // meanwhile. One that has not read it since holds nothing and leaves it
    // to the next connection that opens it. Fails at once with SQLITE_BUSY
    // while another connection holds the file in WAL mode.
    void useRollbackJournal();
    // The language of this connection's failure texts ("C" Spanish, "E"
    // Basque); "" (as made): the program's own, as it is at each failure.
    void setTextsLanguage(const QString& lang) { m_lang = lang; }
    QString textsLanguage() const;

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
    // Attaches another database file under alias (checked as an identifier),
    // its path bound, never pasted into SQL. Read-only: nothing of this
    // connection writes into it, not even a checkpoint of its log.
    void attach(const QString& path, const QString& alias, bool readOnly);
    void detach(const QString& alias);
    QStringList tableColumns(const QString& table);

    // A prepared statement stepped by the caller. Statements of data (reads,
    // writes, transaction control) are kept by the connection once prepared:
    // the next statement of the same text takes the kept one, reset and with
    // its bindings cleared, instead of preparing it again. A statement that
    // changes the schema (CREATE, DROP, ALTER, ATTACH, DETACH, a PRAGMA or a
    // script) is never kept, and the ones kept are dropped when it ends.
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
        sqlite3* m_handle = nullptr; // the connection it was prepared on
        QString m_sql;               // the text it is kept under; "" when it is not kept
        bool m_schema = false;       // it changes the schema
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
    // A unit of reads: BEGIN (deferred) at the outside, so that the reads
    // inside take the file's lock once and see one state of the file; COMMIT
    // when it goes. Inside a unit of any kind it adds nothing. A unit of
    // work begun inside it is a savepoint, written to the file when the
    // reads end: keep writes out of it.
    class ReadTransaction {
    public:
        explicit ReadTransaction(Database& db);
        ~ReadTransaction();
        ReadTransaction(const ReadTransaction&) = delete;
        ReadTransaction& operator=(const ReadTransaction&) = delete;

    private:
        Database& m_db;
        sqlite3* m_handle = nullptr; // set when this unit began one
    };
    int transactionDepth() const { return m_depth; }

    // The URI SQLite opens for a file: its absolute path, every character
    // that a URI gives a meaning to escaped, and "mode=ro" when read-only.
    static QString fileUri(const QString& path, bool readOnly);

    // A table or column name taken from a definition must match [A-Za-z0-9_]+.
    static bool isSafeIdentifier(const QString& name);
    static QString checkedIdentifier(const QString& name); // throws when unsafe
    // The one quoting routine for text that must stand inside SQL (a user's filter).
    static QString quoteLiteral(const QString& text);

    // How long a statement waits for another connection to let the file go, in ms.
    static constexpr int kBusyTimeoutMs = 10000;

    sqlite3* handle() const { return m_db; }
    [[noreturn]] void fail(const QString& context = QString()) const;

    // The one place where SQLite's result codes become our words: the cause
    // of a failure that lies with the file, the disk, the folder or another
    // workstation, as a phrase in the language ("el disco está lleno"); ""
    // for any other failure. A file that cannot be opened or made is told by
    // the system's reason (systemError, an errno) where it is one the user
    // can act on (permission, a read-only or full disk, a file not found, a
    // path too long), and as an unreachable folder otherwise. A failure
    // tells the system's reason only where it is known for the step that
    // failed (the opening of the file, of its journal or of its log).
    static QString failureCause(int code, const QString& lang, int systemError = 0);
    // The text of a failure: our cause in the program's language, SQLite's
    // own text after it in parentheses; SQLite's text alone where we have none.
    static QString failureText(int code, const QString& engineText);
    // The same in the language given.
    static QString failureText(int code, const QString& engineText, const QString& lang, int systemError = 0);
    // The text of a file that open() could not open, failure telling why.
    static QString openFailureText(const QString& path, const QString& failure, const QString& lang);
    // The same for a database file that could not be made at path, the
    // system's reason being systemError (an errno).
    static QString cannotMakeText(const QString& path, int systemError, const QString& lang);
    // A file that an interrupted write left beside a database (its journal
    // or log), which this user could not remove or write into, the system's
    // reason being systemError: named, with what to do about it.
    enum class LeftoverStep { Remove, Write };
    static QString leftoverText(const QString& file, LeftoverStep step, int systemError, const QString& lang);

    // Prepared statements kept for their next use (they hold no lock while kept).
    int keptStatements() const { return static_cast<int>(m_kept.size()); }

private:
    // The text of a file that cannot be opened, the system's reason being systemError.
    static QString cannotOpenText(const QString& path, int systemError, const QString& lang);
    // Throws when path cannot be reached as a file, saying why.
    void requireFile(const QString& path) const;
    // The text of the failure code of a statement on this connection, SQLite's text being engineText.
    QString failureOfStatement(int code, const QString& engineText) const;
    sqlite3_stmt* takeKept(const QString& sql);
    void keep(const QString& sql, sqlite3_stmt* statement);
    void dropKept();

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_lang;                       // of the failure texts; "" for the program's own
    QHash<QString, sqlite3_stmt*> m_kept; // by text, statements not in use
    bool m_readOnly = false;
    int m_depth = 0;
};

using DatabasePtr = std::shared_ptr<Database>;
