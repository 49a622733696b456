#include "Database.h"

#include "Collation.h"
#include "RuntimeError.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace {
constexpr int kBusyTimeoutMs = 10000;
}

int QueryResult::columnIndex(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

Database::Database() = default;
Database::~Database() {
    close();
}

void Database::fail(const QString& context) const {
    QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("Base de datos no abierta");
    if (!context.isEmpty()) msg = context + QStringLiteral(": ") + msg;
    throw RuntimeError(msg, m_db ? sqlite3_extended_errcode(m_db) : 0);
}

void Database::open(const QString& path, OpenMode mode) {
    close();
    if (mode != OpenMode::Create && !QFileInfo::exists(path))
        throw RuntimeError(QStringLiteral("No se encuentra el archivo '%1'.").arg(path), 3024);
    int flags = SQLITE_OPEN_FULLMUTEX;
    switch (mode) {
    case OpenMode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case OpenMode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case OpenMode::Create:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("sin memoria");
        sqlite3_close(db);
        throw RuntimeError(QStringLiteral("No se pudo abrir '%1': %2").arg(path, msg), rc);
    }
    m_db = db;
    m_path = path;
    m_readOnly = mode == OpenMode::ReadOnly;
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(m_db, 1);
    Collation::registerOn(m_db);
    // The user database may sit in a shared folder: rollback journal, not WAL.
    if (!m_readOnly) exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    // Reading the header checks that the file is a database at all.
    scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
}

void Database::close() {
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_depth = 0;
}

int Database::exec(const QString& sql, const std::vector<Value>& params) {
    Statement st(*this, sql);
    st.bindAll(params);
    while (st.step()) {
    }
    return sqlite3_changes(m_db);
}

void Database::execScript(const QString& sql) {
    if (!m_db) fail();
    char* err = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        QString msg = QString::fromUtf8(err ? err : "error");
        sqlite3_free(err);
        throw RuntimeError(msg, sqlite3_extended_errcode(m_db));
    }
}

QueryResult Database::query(const QString& sql, const std::vector<Value>& params) {
    Statement st(*this, sql);
    st.bindAll(params);
    QueryResult result;
    for (int i = 0; i < st.columnCount(); ++i)
        result.columns << st.columnName(i);
    while (st.step()) {
        std::vector<Value> row;
        row.reserve(result.columns.size());
        for (int i = 0; i < result.columns.size(); ++i)
            row.push_back(st.column(i));
        result.rows.push_back(std::move(row));
    }
    return result;
}

Value Database::scalar(const QString& sql, const std::vector<Value>& params) {
    Statement st(*this, sql);
    st.bindAll(params);
    return st.step() ? st.column(0) : Value();
}

qint64 Database::lastInsertRowId() const {
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool Database::tableExists(const QString& table) {
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table','view') AND "
                                 "name = ? COLLATE NOCASE"),
                  {Value(table)})
               .toInt() > 0;
}

QStringList Database::tableColumns(const QString& table) {
    QStringList cols;
    Statement st(*this, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    st.bind(1, Value(table));
    while (st.step())
        cols << st.column(0).toText();
    return cols;
}

bool Database::isSafeIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]+$"));
    return re.match(name).hasMatch();
}

QString Database::checkedIdentifier(const QString& name) {
    if (!isSafeIdentifier(name))
        throw RuntimeError(QStringLiteral("Nombre de tabla o campo no válido: '%1'").arg(name), 3075);
    return name;
}

QString Database::quoteLiteral(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// ---- Statement

Database::Statement::Statement(Database& db, const QString& sql) : m_db(db) {
    if (!db.m_db) db.fail();
    QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db.m_db, text.constData(), static_cast<int>(text.size()), &m_stmt, nullptr) !=
        SQLITE_OK)
        db.fail();
}

Database::Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

void Database::Statement::bind(int index, const Value& value) {
    int rc = SQLITE_OK;
    switch (value.kind()) {
    case Value::Kind::Empty:
        rc = sqlite3_bind_null(m_stmt, index);
        break;
    case Value::Kind::Integer:
        rc = sqlite3_bind_int(m_stmt, index, value.toInt());
        break;
    case Value::Kind::Text:
    case Value::Kind::Currency: {
        QByteArray t = value.toText().toUtf8();
        rc = sqlite3_bind_text(m_stmt, index, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case Value::Kind::Object:
        throw RuntimeError(QStringLiteral("No se puede guardar un objeto"), 13);
    }
    if (rc != SQLITE_OK) m_db.fail();
}

void Database::Statement::bindAll(const std::vector<Value>& params) {
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(m_stmt))
        throw RuntimeError(QStringLiteral("Número de parámetros incorrecto"), 3061);
    for (size_t i = 0; i < params.size(); ++i)
        bind(static_cast<int>(i) + 1, params[i]);
}

bool Database::Statement::step() {
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    m_db.fail();
}

void Database::Statement::reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

bool Database::Statement::isReadOnly() const {
    return sqlite3_stmt_readonly(m_stmt) != 0;
}

int Database::Statement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

QString Database::Statement::columnName(int index) const {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, index));
}

bool Database::Statement::columnIsNull(int index) const {
    return sqlite3_column_type(m_stmt, index) == SQLITE_NULL;
}

Value Database::Statement::column(int index) const {
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_NULL:
        return Value();
    case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(m_stmt, index);
        if (v >= INT32_MIN && v <= INT32_MAX) return Value(static_cast<std::int32_t>(v));
        return Value(QString::number(v));
    }
    case SQLITE_FLOAT:
        return Value(QString::number(sqlite3_column_double(m_stmt, index), 'g', 15));
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
        return Value(QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, index)));
    }
    }
}

// ---- Transaction

Database::Transaction::Transaction(Database& db) : m_db(db), m_level(db.m_depth) {
    if (m_level == 0)
        db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    else
        db.exec(QStringLiteral("SAVEPOINT uow%1").arg(m_level));
    ++db.m_depth;
}

void Database::Transaction::commit() {
    if (m_done) return;
    if (m_level == 0)
        m_db.exec(QStringLiteral("COMMIT"));
    else
        m_db.exec(QStringLiteral("RELEASE uow%1").arg(m_level));
    m_done = true;
    --m_db.m_depth;
}

Database::Transaction::~Transaction() {
    if (m_done || !m_db.m_db) return;
    try {
        if (m_level == 0) {
            m_db.exec(QStringLiteral("ROLLBACK"));
        } else {
            m_db.exec(QStringLiteral("ROLLBACK TO uow%1").arg(m_level));
            m_db.exec(QStringLiteral("RELEASE uow%1").arg(m_level));
        }
    } catch (...) {
        // Nothing more can be done in a destructor; the connection stays usable.
    }
    --m_db.m_depth;
}
