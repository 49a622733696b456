#pragma once

#include "core/Collection.h"
#include "core/Database.h"
#include "core/Value.h"

#include <QString>
#include <memory>
#include <vector>

// One SQL statement with its bound parameters. Values never go into the
// text; the record mappings and every caller pass them as parameters.
// A statement that addresses one record (an UPDATE or DELETE by key) sets
// booRegistroUnico: changing no row is then a failure, not a success.
class SentenciaSQL : public SharedObject {
public:
    SentenciaSQL() = default;
    SentenciaSQL(const QString& sql, std::vector<Value> parametros = {}, bool registroUnico = false)
        : strSQL(sql), parametros(std::move(parametros)), booRegistroUnico(registroUnico) {}
    SentenciaSQL(const char* sql) : strSQL(QString::fromUtf8(sql)) {}

    QString strSQL;
    std::vector<Value> parametros;
    bool booRegistroUnico = false;

    // A statement held in a collection: either plain SQL text or a SentenciaSQL object.
    static SentenciaSQL desde(const Value& item);
    // Wraps a statement for a statement collection.
    static Value comoValor(SentenciaSQL sentencia);
};
using SentenciaSQLPtr = std::shared_ptr<SentenciaSQL>;

// The database connection component: one open database file, statements,
// queries into rows, the reference lists and a batch in one transaction.
// Failures of a statement or a query come back as False; the description
// is kept for strUltimoError and the notify rule for booErrorNotificable.
class ConexionBD {
public:
    virtual ~ConexionBD() = default;

    // Opens an existing file (a missing file is never created). opciones is
    // kept for the callers' argument list and has no meaning. True when open.
    virtual bool booAbrir(const QString& ruta, int opciones, bool soloLectura) = 0;
    virtual void Cerrar() = 0;
    virtual bool booAbierta() const = 0;

    // The open database; throws RuntimeError when the connection is closed.
    // Units of work: Database::Transaction t(*conexion.dbBaseDatos()); ... t.commit();
    virtual DatabasePtr dbBaseDatos() const = 0;

    // Runs one statement. booNotificable: a failure of this statement is one
    // to show to the user (booErrorNotificable answers True afterwards).
    // booExigirFilas: changing no row is a failure (as is a statement with
    // booRegistroUnico set). estado: 0 on success, else the error number.
    virtual bool booEjecutar(const SentenciaSQL& sentencia, bool booNotificable, bool booExigirFilas,
                             int& estado) = 0;
    bool booEjecutar(const SentenciaSQL& sentencia, bool booNotificable, bool booExigirFilas) {
        int estado = 0;
        return booEjecutar(sentencia, booNotificable, booExigirFilas, estado);
    }

    // Runs every statement of the collection (texts or SentenciaSQL items) in
    // one transaction: all of them or none. True when every statement ran.
    virtual bool booEjecutarLote(const Collection& sentencias) = 0;

    // Runs a query and appends one row per result row to filas. Each row is
    // a Collection read by position from 1 (and by column name where the
    // names are unique). Values are typed, never locale text: INTEGER as a
    // 32-bit integer (digits as text beyond that range), TEXT as text
    // (amounts in their database text form, "." decimals), REAL as plain
    // "." text, NULL as the empty value. True when the query ran.
    virtual bool booConsultar(const SentenciaSQL& consulta, Collection& filas, int& estado) = 0;
    bool booConsultar(const SentenciaSQL& consulta, Collection& filas) {
        int estado = 0;
        return booConsultar(consulta, filas, estado);
    }

    // True when the last failure of booEjecutar is one to show to the user.
    virtual bool booErrorNotificable() const = 0;
    // Description of the last failure, "" after a success.
    virtual QString strUltimoError() const = 0;
    // The last failure's description when its cause lies with the file, the
    // disk, the folder or another workstation (told in our words); "" for
    // any other failure and after a success.
    virtual QString strMotivoUltimoError() const { return {}; }
    // A failed store's message, followed by that cause when there is one.
    QString strConMotivo(const QString& strMensaje) const;

    // Loads one reference list into colListas under strClave: items keyed
    // "K_" + code, each a Collection of "CODIGO", "DES_CAS" (strTexto1) and
    // "DES_EUS" (strTexto2), ordered by strOrden (booOrdenNumerico: by its
    // numeric value, then as text). Table and column names are checked
    // ([A-Za-z0-9_]+). estado: 0 on success, else the error number.
    virtual bool booCargarLista(const QString& strClave, const QString& strCodigo, bool booOrdenNumerico,
                                const QString& strTexto1, const QString& strTexto2, const QString& strOrden,
                                const QString& strTabla, Collection& colListas, int& estado) = 0;
};
using ConexionBDPtr = std::shared_ptr<ConexionBD>;
