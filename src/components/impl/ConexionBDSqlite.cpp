/*
 * Runs the program's statements over one SQLite Database held in m_db. booAbrir opens it,
 * booEjecutar and booEjecutarLote change data, and booConsultar and booCargarLista read it into
 * Collections. Each of these ends in either exito or fallo, so the last-error state
 * (m_ultimoError, m_notificable, m_codigoSqlite) describes the most recent of them. A RuntimeError
 * thrown below is caught and becomes a false return, with a nonzero estado where the caller passes
 * one. Every call except booAbrir and Cerrar needs an open database, which dbBaseDatos checks.
 */
#include "ConexionBDSqlite.h"

#include "core/CaselessKey.h"
#include "core/RuntimeError.h"
#include "core/StandardTexts.h"
#include "core/Text.h"

#include <QSet>

namespace {
// Error number of a failure that changed no row where one record was addressed.
constexpr int kSinFilas = 3021;

QString sinFilas() {
    return textFor(standardTextsLanguage(), "No se encontró el registro", "Ez da erregistroa aurkitu");
}
} // namespace

// Any earlier connection is closed first, and m_db takes the new Database only after open
// succeeds, so a failed open leaves the object closed rather than holding a half-open handle.
bool ConexionBDSqlite::booAbrir(const QString& ruta, int, bool soloLectura) {
    Cerrar();
    try {
        auto db = std::make_shared<Database>();
        db->open(ruta, soloLectura ? Database::OpenMode::ReadOnly : Database::OpenMode::ReadWrite);
        m_db = db;
        exito();
        return true;
    } catch (const RuntimeError& e) {
        int estado = 0;
        fallo(e.description(), e.number(), true, estado);
        // fallo has just cleared the SQLite code, so the code is taken from the error only
        // afterwards; swapping the two lines would leave it 0.
        m_codigoSqlite = DatabaseError::codeOf(e);
        return false;
    }
}

// Gives the last error text only when Database::failureCause knows a cause for the stored SQLite
// code; otherwise it gives an empty text, although strUltimoError still holds the description.
QString ConexionBDSqlite::strMotivoUltimoError() const {
    // The description already tells the cause in our words (the connection's
    // failures come from Database, which names it).
    if (m_ultimoError.isEmpty() || Database::failureCause(m_codigoSqlite, QStringLiteral("C")).isEmpty())
        return {};
    return m_ultimoError;
}

void ConexionBDSqlite::Cerrar() {
    if (m_db) m_db->close();
    m_db.reset();
}

bool ConexionBDSqlite::booAbierta() const {
    return m_db && m_db->isOpen();
}

DatabasePtr ConexionBDSqlite::dbBaseDatos() const {
    // Every reader and writer goes through here, so a closed connection surfaces as RuntimeError
    // number 91, which their catch blocks turn into an ordinary failure.
    if (!booAbierta())
        throw RuntimeError(textFor(standardTextsLanguage(), "La base de datos no está abierta",
                                   "Datu-basea ez dago irekita"),
                           91);
    return m_db;
}

void ConexionBDSqlite::exito() {
    m_notificable = false;
    m_ultimoError.clear();
    m_codigoSqlite = 0;
}

// estado is never 0 after a failure: an error number of 0 becomes -1, so callers can test estado
// alone. The SQLite code is reset here and must be set by the caller when the error carries one.
void ConexionBDSqlite::fallo(const QString& descripcion, int numero, bool notificable, int& estado) {
    m_ultimoError = descripcion;
    m_codigoSqlite = 0;
    m_notificable = notificable;
    estado = numero != 0 ? numero : -1;
}

bool ConexionBDSqlite::booEjecutar(const SentenciaSQL& s, bool booNotificable, bool booExigirFilas,
                                   int& estado) {
    estado = 0;
    try {
        const int cambios = dbBaseDatos()->exec(s.strSQL, s.parametros);
        // The statement has run but changed nothing; when the caller asked for rows, or the
        // statement addresses a single record, that counts as failure 3021 with the no-rows text.
        if ((booExigirFilas || s.booRegistroUnico) && cambios == 0) {
            fallo(sinFilas(), kSinFilas, booNotificable, estado);
            return false;
        }
        exito();
        return true;
    } catch (const RuntimeError& e) {
        fallo(e.description(), e.number(), booNotificable, estado);
        m_codigoSqlite = DatabaseError::codeOf(e);
        return false;
    }
}

// Runs items 1 to count inside one Database::Transaction and commits only after all of them have
// run. The first single-record statement that changes no row, or the first error, returns false
// before commit. Failures here are always notificable.
bool ConexionBDSqlite::booEjecutarLote(const Collection& sentencias) {
    int estado = 0;
    try {
        DatabasePtr db = dbBaseDatos();
        Database::Transaction t(*db);
        for (int i = 1; i <= sentencias.count(); ++i) {
            const SentenciaSQL s = SentenciaSQL::desde(sentencias.item(i));
            const int cambios = db->exec(s.strSQL, s.parametros);
            if (s.booRegistroUnico && cambios == 0) {
                fallo(sinFilas(), kSinFilas, true, estado);
                return false;
            }
        }
        t.commit();
        exito();
        return true;
    } catch (const RuntimeError& e) {
        fallo(e.description(), e.number(), true, estado);
        m_codigoSqlite = DatabaseError::codeOf(e);
        return false;
    }
}

bool ConexionBDSqlite::booConsultar(const SentenciaSQL& consulta, Collection& filas, int& estado) {
    estado = 0;
    try {
        QueryResult r = dbBaseDatos()->query(consulta.strSQL, consulta.parametros);
        // A column name that appears twice keys only its first column: the
        // first row finds which, and the others take its keys.
        QStringList claves;
        filas.reserve(filas.count() + static_cast<int>(r.rows.size()));
        for (const auto& fila : r.rows) {
            auto col = std::make_shared<Collection>();
            col->reserve(static_cast<int>(fila.size()));
            // The first row fixes the keys. For example, columns A, B, A give the keys A, B and an
            // empty one, so the second A can be reached only by position. Rows are appended after
            // any that filas already holds.
            if (claves.isEmpty()) {
                claves.reserve(static_cast<qsizetype>(r.columns.size()));
                for (size_t i = 0; i < fila.size(); ++i) {
                    const QString& c = r.columns[static_cast<qsizetype>(i)];
                    const bool propia = !c.isEmpty() && col->addIfAbsent(fila[i], c);
                    if (!propia) col->add(fila[i]);
                    claves << (propia ? c : QString());
                }
            } else {
                for (size_t i = 0; i < fila.size(); ++i)
                    col->add(fila[i], claves[static_cast<qsizetype>(i)]);
            }
            filas.add(Value(col));
        }
        exito();
        return true;
    } catch (const RuntimeError& e) {
        fallo(e.description(), e.number(), false, estado);
        return false;
    }
}

bool ConexionBDSqlite::booCargarLista(const QString& strClave, const QString& strCodigo,
                                      bool booOrdenNumerico, const QString& strTexto1,
                                      const QString& strTexto2, const QString& strOrden,
                                      const QString& strTabla, Collection& colListas, int& estado) {
    estado = 0;
    try {
        // Names cannot be bound as parameters, so each one passes through
        // Database::checkedIdentifier before it is written into the SQL text.
        const QString codigo = Database::checkedIdentifier(strCodigo);
        const QString t1 = Database::checkedIdentifier(strTexto1);
        const QString t2 = Database::checkedIdentifier(strTexto2);
        const QString orden = Database::checkedIdentifier(strOrden);
        const QString tabla = Database::checkedIdentifier(strTabla);
        // With numeric order, rows sort by the value as an integer first and then by its text, so
        // 2 comes before 10; the code column breaks the remaining ties.
        const QString ordenar =
            booOrdenNumerico ? QStringLiteral("CAST(%1 AS INTEGER), %1").arg(orden) : orden;
        QueryResult r = dbBaseDatos()->query(
            QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %5, %1").arg(codigo, t1, t2, tabla, ordenar));
        auto lista = std::make_shared<Collection>();
        for (const auto& fila : r.rows) {
            auto item = std::make_shared<Collection>();
            const QString cod = fila[0].toText();
            item->add(Value(cod), QStringLiteral("CODIGO"));
            item->add(Value(fila[1].toText()), QStringLiteral("DES_CAS"));
            item->add(Value(fila[2].toText()), QStringLiteral("DES_EUS"));
            // Each entry is keyed K_ followed by its code, so code 7 is found under K_7, and holds
            // CODIGO, DES_CAS and DES_EUS; the whole list is set into colListas under strClave.
            lista->add(Value(item), QStringLiteral("K_") + cod);
        }
        colListas.set(strClave, Value(lista));
        exito();
        return true;
    } catch (const RuntimeError& e) {
        fallo(e.description(), e.number(), false, estado);
        return false;
    }
}
