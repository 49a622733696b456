#include "Database.h"

#include "Collation.h"
#include "LockedFile.h"
#include "RuntimeError.h"
#include "StandardTexts.h"
#include "Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString notFound(const QString& path, const QString& lang) {
    return textFor(lang, "No se encuentra el archivo '%1'.", "Ez da '%1' fitxategia aurkitu.").arg(path);
}

// The system's reasons a file that cannot be opened or made is told by;
// any other (a folder that is not there, a disk or server that does not
// answer) is told as an unreachable folder.
bool namedReason(int err) {
    return err == EACCES || err == EPERM || err == EROFS || err == ENOSPC || err == EDQUOT || err == ENOENT ||
           err == ENAMETOOLONG;
}

// ---- What SQLite's openings of files met
//
// SQLite keeps errno as it finds it after a failure (sqlite3_system_errno):
// after it retried read-only a file it could not make (a journal on a disk
// out of inodes), the retry's "not found"; after a failure that opened
// nothing, whatever an earlier call left. Its openings are watched instead,
// on the thread that makes them.
struct Opening {
    std::string path; // of the last opening when it failed; "" when it succeeded
    int error = 0;    // its errno
    int creation = 0; // the errno of a creation of the same file refused just before it
};
thread_local Opening t_lastOpening;

using OpenCall = int (*)(const char*, int, int);
OpenCall g_systemOpen = nullptr;

int watchedOpen(const char* path, int flags, int mode) {
    const int fd = g_systemOpen(path, flags, mode);
    Opening& last = t_lastOpening;
    if (fd >= 0) {
        last.path.clear();
        return fd;
    }
    const int err = errno;
    last.creation = (flags & O_CREAT) != 0 ? err : last.path == path ? last.creation : 0;
    last.path = path;
    last.error = err;
    errno = err;
    return fd;
}

void watchOpenings() {
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
        if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall) return;
        g_systemOpen = reinterpret_cast<OpenCall>(vfs->xGetSystemCall(vfs, "open"));
        if (g_systemOpen)
            vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&watchedOpen));
    });
}

// Whether SQLite's name of a file is that of the database db has at path
// (or of one of its attached files), or of its journal or log.
bool besideDatabase(const std::string& opened, sqlite3* db, const QString& path) {
    QByteArrayList names;
    for (int i = 0; db && sqlite3_db_name(db, i); ++i)
        if (const char* name = sqlite3_db_filename(db, sqlite3_db_name(db, i)); name && *name) names << name;
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        names << QFile::encodeName(info.absoluteFilePath());
        if (const QString real = info.canonicalFilePath(); !real.isEmpty()) names << QFile::encodeName(real);
        if (const QString folder = info.absoluteDir().canonicalPath(); !folder.isEmpty())
            names << QFile::encodeName(folder + QLatin1Char('/') + info.fileName());
    }
    for (const QByteArray& name : std::as_const(names))
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            if (opened == name.toStdString() + suffix) return true;
    return false;
}

// The system's reason for SQLite's last failure on db, where path names
// the file it was at, when it is known: the failed opening of that file,
// its journal or its log, a creation refused before a read-only retry
// standing for the retry's "not found". A "not found" whose folder is not
// there is the folder's, and keeps no reason of its own; a failure that
// opened nothing has none.
int systemErrorAt(sqlite3* db, const QString& path) {
    const Opening& last = t_lastOpening;
    const int err = db ? sqlite3_system_errno(db) : 0;
    if (err == 0 || last.path.empty() || last.error != err || !besideDatabase(last.path, db, path)) return 0;
    const int reason = last.creation != 0 ? last.creation : err;
    if (reason == ENOENT && !path.isEmpty() && !QFileInfo(path).absoluteDir().exists()) return 0;
    return reason;
}

// SQLite refuses a database whose full name, with its journal's
// "-journal", is longer than its file layer takes.
bool tooLongForSqlite(const QString& path) {
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs) return false;
    const QFileInfo info(path);
    const qsizetype longest = std::max(QFile::encodeName(info.absoluteFilePath()).size(),
                                       QFile::encodeName(info.canonicalFilePath()).size());
    return longest + qsizetype(std::strlen("-journal")) > vfs->mxPathname;
}

// Why this user cannot write into the journal an interrupted write left
// beside the database at path, where that failed a statement (code); 0
// when there is none, and when it still holds what it would undo: such a
// journal is rolled back by a user who may write it, never removed.
int refusedLeftoverJournal(int code, const QString& path) {
    const int primary = code & 0xff;
    if (path.isEmpty() || (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN)) return 0;
    const QByteArray name = QFile::encodeName(path + QStringLiteral("-journal"));
    int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    const int err = errno;
    if (err != EACCES && err != EPERM) return 0;
    fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return 0;
    char first = 0;
    const ssize_t read = ::read(fd, &first, 1);
    ::close(fd);
    return read == 0 || (read == 1 && first == 0) ? err : 0;
}

// Statements kept per connection; past this many the kept ones are dropped
// and keeping starts again.
constexpr int kMaxKept = 256;

enum class StatementKind {
    Data,   // reads, writes and transaction control: kept for the next use
    Schema, // changes the schema: never kept, and the kept ones are dropped
    Other,  // PRAGMA and anything else: never kept
};

// What a statement is, by its first word.
StatementKind statementKind(const QString& sql) {
    qsizetype i = 0;
    while (i < sql.size() && sql.at(i).isSpace())
        ++i;
    qsizetype end = i;
    while (end < sql.size() && sql.at(end).isLetter())
        ++end;
    const QStringView word = QStringView(sql).mid(i, end - i);
    auto is = [&](const char* w) { return word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; };
    for (const char* w : {"SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE", "WITH", "VALUES", "BEGIN",
                          "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE"})
        if (is(w)) return StatementKind::Data;
    for (const char* w : {"CREATE", "DROP", "ALTER", "ATTACH", "DETACH", "VACUUM", "REINDEX", "ANALYZE"})
        if (is(w)) return StatementKind::Schema;
    return StatementKind::Other;
}
} // namespace

int QueryResult::columnIndex(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

Database::Database() = default;
Database::~Database() {
    close();
}

QString Database::textsLanguage() const {
    return m_lang.isEmpty() ? standardTextsLanguage() : m_lang;
}

QString Database::failureOfStatement(int code, const QString& engineText) const {
    const QString lang = textsLanguage();
    if (const int err = refusedLeftoverJournal(code, m_path))
        return leftoverText(m_path + QStringLiteral("-journal"), LeftoverStep::Write, err, lang);
    return failureText(code, engineText, lang, systemErrorAt(m_db, m_path));
}

void Database::fail(const QString& context) const {
    const int code = m_db ? sqlite3_extended_errcode(m_db) : 0;
    QString msg = m_db ? failureOfStatement(code, QString::fromUtf8(sqlite3_errmsg(m_db)))
                       : textFor(textsLanguage(), "Base de datos no abierta", "Datu-basea ez dago irekita");
    if (!context.isEmpty()) msg = context + QStringLiteral(": ") + msg;
    if (!m_db) throw RuntimeError(msg, 0);
    throw DatabaseError(msg, code);
}

QString Database::failureCause(int code, const QString& lang, int systemError) {
    const auto unreachable = [&] {
        return textFor(lang,
                       "no se puede leer ni escribir el archivo: la carpeta compartida o el disco donde está "
                       "no está disponible",
                       "ezin da fitxategia irakurri edo idatzi: dagoen karpeta partekatua edo diskoa ez dago "
                       "eskuragarri");
    };
    // A file whose folder was removed, renamed or unmounted under an open
    // connection: SQLite refuses to write it as "read-only", yet the cause is
    // the folder that is gone.
    if (code == SQLITE_READONLY_DBMOVED) return unreachable();
    switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return textFor(lang, "el archivo es de solo lectura o no hay permiso para escribir en él",
                       "fitxategia irakurtzeko soilik da edo ez dago bertan idazteko baimenik");
    case SQLITE_FULL:
        return textFor(lang, "el disco está lleno", "diskoa beteta dago");
    case SQLITE_CANTOPEN:
        if (namedReason(systemError)) {
            // The system's own words, as a phrase of ours.
            QString reason = describeSystemError(systemError, lang);
            if (reason.endsWith(QLatin1Char('.'))) reason.chop(1);
            if (!reason.isEmpty()) reason[0] = reason[0].toLower();
            return reason;
        }
        return unreachable();
    case SQLITE_IOERR:
        return unreachable();
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return textFor(lang,
                       "otro puesto está grabando en la base de datos y no ha terminado a tiempo; inténtelo "
                       "más tarde",
                       "beste postu bat datu-basean idazten ari da eta ez du garaiz amaitu; saiatu geroago");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return textFor(lang, "el archivo está dañado", "fitxategia hondatuta dago");
    case SQLITE_CONSTRAINT:
        if (code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE)
            return textFor(
                lang,
                "ya existe un registro con la misma clave; puede que otro puesto lo haya creado "
                "mientras tanto",
                "gako bera duen erregistro bat badago jadanik; beharbada beste postu batek sortu du "
                "bitartean");
        return {};
    default:
        return {};
    }
}

QString Database::failureText(int code, const QString& engineText) {
    return failureText(code, engineText, standardTextsLanguage());
}

QString Database::openFailureText(const QString& path, const QString& failure, const QString& lang) {
    return textFor(lang, "No se pudo abrir '%1': %2", "Ezin izan da '%1' ireki: %2").arg(path, failure);
}

QString Database::cannotMakeText(const QString& path, int systemError, const QString& lang) {
    if (systemError == ENOENT && !QFileInfo(path).absoluteDir().exists()) systemError = 0;
    return cannotOpenText(path, systemError, lang);
}

QString Database::cannotOpenText(const QString& path, int systemError, const QString& lang) {
    return openFailureText(
        path,
        failureText(SQLITE_CANTOPEN, QString::fromUtf8(sqlite3_errstr(SQLITE_CANTOPEN)), lang, systemError),
        lang);
}

QString Database::leftoverText(const QString& file, LeftoverStep step, int systemError, const QString& lang) {
    const QString what =
        step == LeftoverStep::Remove
            ? textFor(lang, "No se ha podido borrar el archivo '%1'", "Ezin izan da '%1' fitxategia ezabatu")
            : textFor(lang, "No se puede escribir en el archivo '%1'", "Ezin da '%1' fitxategian idatzi");
    return what.arg(file) +
           textFor(lang,
                   ", que quedó de una grabación interrumpida: %1 Bórrelo, o pida que lo borre a quien pueda "
                   "hacerlo (su propietario o el administrador), y vuelva a intentarlo.",
                   ", eten zen idazketa batetik geratu zena: %1 Ezabatu ezazu, edo eskatu hori egin "
                   "dezakeenari (jabeari edo administratzaileari) ezabatzeko, eta saiatu berriro.")
               .arg(describeSystemError(systemError, lang));
}

void Database::requireFile(const QString& path) const {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) return;
    const int err = errno;
    // A file in a folder this user may not enter is there all the same.
    if (err == ENOENT || err == ENOTDIR) throw RuntimeError(notFound(path, textsLanguage()), 3024);
    throw DatabaseError(cannotOpenText(path, err, textsLanguage()), SQLITE_CANTOPEN);
}

QString Database::failureText(int code, const QString& engineText, const QString& lang, int systemError) {
    QString cause = failureCause(code, lang, systemError);
    if (cause.isEmpty()) return engineText;
    cause[0] = cause[0].toUpper();
    return cause + QStringLiteral(" (") + engineText + QLatin1Char(')');
}

void Database::open(const QString& path, OpenMode mode, BusyHandler busy, void* busyArg) {
    close();
    watchOpenings();
    if (mode != OpenMode::Create) requireFile(path);
    // Opened by URI, so that attach can name a read-only file; the path is
    // escaped, so no file name is ever read as a URI of its own.
    int flags = SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_URI;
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
    int rc = sqlite3_open_v2(fileUri(path, false).toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString lang = textsLanguage();
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        int systemError = systemErrorAt(db, path);
        if (systemError == 0 && (code & 0xff) == SQLITE_CANTOPEN && tooLongForSqlite(path))
            systemError = ENAMETOOLONG;
        const QString engineText = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        if (!db)
            throw DatabaseError(openFailureText(path, textFor(lang, "sin memoria", "memoriarik ez"), lang),
                                rc);
        throw DatabaseError(openFailureText(path, failureText(code, engineText, lang, systemError), lang),
                            code);
    }
    m_db = db;
    m_path = path;
    m_readOnly = mode == OpenMode::ReadOnly;
    if (busy)
        sqlite3_busy_handler(m_db, busy, busyArg);
    else
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(m_db, 1);
    Collation::registerOn(m_db);
    if (!m_readOnly) useRollbackJournal();
    // Reading the header checks that the file is a database at all.
    scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
}

void Database::useRollbackJournal() {
    // The user database may sit in a shared folder: rollback journal, not WAL.
    exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
}

sqlite3_stmt* Database::takeKept(const QString& sql) {
    const auto it = m_kept.constFind(sql);
    if (it == m_kept.cend()) return nullptr;
    sqlite3_stmt* statement = *it;
    m_kept.erase(it);
    return statement;
}

void Database::keep(const QString& sql, sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // A second statement of the same text (one was in use while this one ran) is not kept.
    if (m_kept.contains(sql)) {
        sqlite3_finalize(statement);
        return;
    }
    if (m_kept.size() >= kMaxKept) dropKept();
    m_kept.insert(sql, statement);
}

void Database::dropKept() {
    for (sqlite3_stmt* statement : std::as_const(m_kept))
        sqlite3_finalize(statement);
    m_kept.clear();
}

void Database::close() {
    dropKept();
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
        const int code = sqlite3_extended_errcode(m_db);
        QString msg = failureOfStatement(code, QString::fromUtf8(err ? err : "error"));
        sqlite3_free(err);
        dropKept();
        throw DatabaseError(msg, code);
    }
    // A script may have changed the schema.
    dropKept();
}

QueryResult Database::query(const QString& sql, const std::vector<Value>& params) {
    Statement st(*this, sql);
    st.bindAll(params);
    QueryResult result;
    // The columns are named after the first step: a kept statement whose
    // tables another connection changed is prepared again by that step, and
    // its rows then have the new columns.
    bool fila = st.step();
    for (int i = 0; i < st.columnCount(); ++i)
        result.columns << st.columnName(i);
    for (; fila; fila = st.step()) {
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

void Database::attach(const QString& path, const QString& alias, bool readOnly) {
    requireFile(path);
    exec(QStringLiteral("ATTACH DATABASE ? AS ") + checkedIdentifier(alias),
         {Value(fileUri(path, readOnly))});
}

void Database::detach(const QString& alias) {
    exec(QStringLiteral("DETACH DATABASE ") + checkedIdentifier(alias));
}

QString Database::fileUri(const QString& path, bool readOnly) {
    const QByteArray escaped = QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/");
    return QStringLiteral("file:") + QString::fromLatin1(escaped) +
           (readOnly ? QStringLiteral("?mode=ro") : QString());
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
        throw RuntimeError(textFor(standardTextsLanguage(), "Nombre de tabla o campo no válido: '%1'",
                                   "Taularen edo eremuaren izen baliogabea: '%1'")
                               .arg(name),
                           3075);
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
    m_handle = db.m_db;
    switch (statementKind(sql)) {
    case StatementKind::Data:
        m_sql = sql;
        m_stmt = db.takeKept(sql);
        if (m_stmt) return;
        break;
    case StatementKind::Schema:
        m_schema = true;
        db.dropKept();
        break;
    case StatementKind::Other:
        break;
    }
    QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db.m_db, text.constData(), static_cast<int>(text.size()), &m_stmt, nullptr) !=
        SQLITE_OK)
        db.fail();
}

Database::Statement::~Statement() {
    if (!m_stmt) return;
    // Kept by the connection it was prepared on, while that one is open.
    const bool sameConnection = m_db.m_db == m_handle;
    if (!m_sql.isEmpty() && sameConnection) {
        m_db.keep(m_sql, m_stmt);
        return;
    }
    sqlite3_finalize(m_stmt);
    if (m_schema && sameConnection) m_db.dropKept();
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
        throw RuntimeError(
            textFor(m_db.textsLanguage(), "No se puede guardar un objeto", "Ezin da objektu bat gorde"), 13);
    }
    if (rc != SQLITE_OK) m_db.fail();
}

void Database::Statement::bindAll(const std::vector<Value>& params) {
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(m_stmt))
        throw RuntimeError(
            textFor(m_db.textsLanguage(), "Número de parámetros incorrecto", "Parametro kopuru okerra"),
            3061);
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
    // A kept statement gives its column names again at every run: the texts
    // made last are kept by where SQLite holds the name, and given again
    // only when SQLite's bytes there are the very same.
    const char* utf8 = sqlite3_column_name(m_stmt, index);
    const std::size_t largo = utf8 ? std::strlen(utf8) : 0;
    if (largo == 0) return QString::fromUtf8(utf8);
    struct Nombre {
        QByteArray bytes;
        QString texto;
    };
    constexpr std::size_t kNombres = 1024;
    thread_local std::array<Nombre, kNombres> nombres;
    Nombre& n = nombres[(reinterpret_cast<std::uintptr_t>(utf8) >> 3) % kNombres];
    if (static_cast<std::size_t>(n.bytes.size()) == largo &&
        std::memcmp(n.bytes.constData(), utf8, largo) == 0)
        return n.texto;
    n.bytes = QByteArray(utf8, static_cast<qsizetype>(largo));
    n.texto = QString::fromUtf8(n.bytes);
    return n.texto;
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

// ---- ReadTransaction

Database::ReadTransaction::ReadTransaction(Database& db) : m_db(db) {
    if (!db.m_db || db.m_depth > 0 || !sqlite3_get_autocommit(db.m_db)) return;
    db.exec(QStringLiteral("BEGIN"));
    m_handle = db.m_db;
    ++db.m_depth;
}

Database::ReadTransaction::~ReadTransaction() {
    if (!m_handle || m_db.m_db != m_handle) return;
    try {
        m_db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // The reads are done: the unit ends all the same.
        try {
            m_db.exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
    }
    --m_db.m_depth;
}
