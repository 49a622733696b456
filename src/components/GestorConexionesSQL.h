#pragma once

#include "components/ConexionBD.h"
#include "components/GestorObjetos.h"
#include "core/Collection.h"
#include "core/DataSet.h"
#include "core/RuntimeError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The SQL component: builds the SELECT, INSERT, UPDATE and DELETE
// statements of a record mapping from the mapping tables of the reference
// database (object, table, key columns, field-to-column pairs), with every
// value bound as a parameter. Statements are appended to the caller's
// collection as SentenciaSQL items (see SentenciaSQL::desde).
class GestorConexionesSQL {
public:
    virtual ~GestorConexionesSQL() = default;

    // Loads the record mappings from the reference database. True when loaded.
    virtual bool booInicializar(ConexionBD& bdLectura) = 0;

    // Append the statement(s) of the mapping built from the values of
    // colDatos; False when they cannot be built (unknown mapping, object
    // missing from the data set). UPDATE and DELETE address one record by
    // the key and fail when they change no row.
    virtual bool booSQLInsertar(const QString& strConexion, const DataSet& colDatos,
                                const GestorObjetos& gestor, Collection& sentencias) = 0;
    virtual bool booSQLActualizar(const QString& strConexion, const DataSet& colDatos,
                                  const GestorObjetos& gestor, Collection& sentencias) = 0;
    virtual bool booSQLBorrar(const QString& strConexion, const DataSet& colDatos,
                              const GestorObjetos& gestor, Collection& sentencias) = 0;

    // Appends the mapping's SELECT by the key values held in colDatos; ok
    // False when it cannot be built. The selected columns come in the
    // mapping's field order, which CargarFila expects.
    virtual void SQLConsultar(const QString& strConexion, const DataSet& colDatos,
                              const GestorObjetos& gestor, Collection& sentencias, bool& ok) = 0;
    // Writes one row of that SELECT into the mapping's object of colDatos.
    virtual void CargarFila(const QString& strConexion, const Collection& fila, DataSet& colDatos,
                            const GestorObjetos& gestor) = 0;

    // Rows of records. A mapping of rows has key rows of two kinds: the key
    // of the set (the rows of one declarant and year, say), whose values come
    // from the single objects of the data set, and the row key (CLAVE 2, the
    // line's order), which tells the rows of one set apart.

    // Appends the SELECT of every row of the set, in row-key order; ok False
    // when it cannot be built.
    virtual void SQLConsultarFilas(const QString& /*strConexion*/, const DataSet& /*colDatos*/,
                                   const GestorObjetos& /*gestor*/, Collection& /*sentencias*/,
                                   bool& /*ok*/) {
        noEscrito("SQLConsultarFilas");
    }
    // Replaces the rows of the mapping's object in colDatos with one new
    // object per row of that SELECT (every row, in order).
    virtual void CargarFilas(const QString& /*strConexion*/, const Collection& /*filas*/,
                             DataSet& /*colDatos*/, const GestorObjetos& /*gestor*/) {
        noEscrito("CargarFilas");
    }

    // What a store does with one mapping.
    enum class Accion {
        Insertar,     // the single record
        Actualizar,   // the single record, which must exist
        Borrar,       // the single record, which must exist
        GuardarFilas, // the set's stored rows replaced by the rows of the data set
        BorrarFilas   // every stored row of the set
    };
    struct Paso {
        Accion accion;
        QString strConexion;
    };
    // One store: builds the statements of every step from colDatos and runs
    // them on bd in one unit of work (nested in the caller's unit when one is
    // open): all of them or none. A step that cannot be built (unknown or
    // read-only mapping, object missing from the data set) throws before
    // anything runs. False, with nothing changed, when a statement fails
    // (an UPDATE or DELETE of one record that changes no row fails too);
    // bd.strUltimoError() then says why.
    virtual bool booGuardar(const std::vector<Paso>& /*pasos*/, const DataSet& /*colDatos*/,
                            const GestorObjetos& /*gestor*/, ConexionBD& /*bd*/) {
        noEscrito("booGuardar");
    }

    // A table of the user database whose rows belong to a declarant by its
    // NIF column and, with booDeclaracion, to one return by the return's key
    // (the NIF column, "MODELO", "EJERCICIO", "PERIODO", "SECUENCIA").
    struct TablaClave {
        QString strTabla;
        QString strColumnaNif;
        bool booDeclaracion = false;
    };
    // Every such table besides PERSONAS: what the change of a NIF and the
    // copy, move and delete of a return touch. One list, in the reference
    // database (table TABLAS_CLAVE).
    virtual QList<TablaClave> lstTablasClave() const { noEscrito("lstTablasClave"); }

    // The statements that bring an existing user database up to the
    // current schema (CREATE ... IF NOT EXISTS).
    virtual void ObtenerSentenciasInicio(Collection& sentencias) = 0;

    // The column (or expression) that stands for a field of the mapping's
    // object in filter conditions; "" when the field is not mapped.
    virtual QString strDescriptorCampoLista(const QString& strConexion, const QString& strObjeto,
                                            const QString& strCampo) const = 0;

    // What the grid component reads of a list: the table (or view) of the
    // mapping, and the columns of its key rows in the mapping's order. An
    // unknown mapping throws.
    virtual QString strTablaLista(const QString& /*strConexion*/) const { noEscrito("strTablaLista"); }
    virtual QStringList lstColumnasClaveLista(const QString& /*strConexion*/) const {
        noEscrito("lstColumnasClaveLista");
    }

private:
    // An operation that this implementation does not have.
    [[noreturn]] static void noEscrito(const char* operacion) {
        throw RuntimeError(QStringLiteral("No implementado: %1").arg(QLatin1String(operacion)));
    }
};
using GestorConexionesSQLPtr = std::shared_ptr<GestorConexionesSQL>;

// The schema version of the user database that this program writes (start-up
// stores it in T_VERSION under "ESQUEMA" once the database is up to date).
// Version 2 added the totals kept with the simplified returns and the texts
// of model 331's variable amounts; version 3 the change stamps of the
// returns and the declarants, which an earlier build would not keep.
inline constexpr int kVersionEsquemaUsuario = 3;

// What intVersionEsquema gives for a marker that is not a whole number: a
// damaged database, never one of a newer program.
inline constexpr int kVersionEsquemaDanada = -1;

// The schema version marker of a user database; 0 when it has none (a
// database made before the marker), kVersionEsquemaDanada when the marker
// is not a whole number (or one beyond any version number). Reads only.
int intVersionEsquema(Database& bd);

// Whether this program may use the user database: "" when it may (the same
// version, or an older one that start-up brings up to date), otherwise the
// message that refuses it (a newer program's database, naming its version,
// or a damaged one), naming strNombre, in the language
// strIdioma ("C" Spanish, "E" Basque). Reads only; the caller writes nothing
// to a refused database. Start-up and the restore of a backup call it.
QString strComprobarVersionEsquema(Database& bd, const QString& strNombre, const QString& strIdioma);
// The same answer for a version already read with intVersionEsquema.
QString strComprobarVersionEsquema(int version, const QString& strNombre, const QString& strIdioma);

// The statements that give the tables of bd the columns that the schema
// statements esquema (the start-up batch) declare and bd lacks: an older
// database gets the columns added since, each with its declaration as the
// schema writes it (type, NOT NULL, default, collation). Tables bd does not
// hold are the schema's own CREATE statements' business. Reads only.
QStringList lstColumnasNuevas(Database& bd, const QStringList& esquema);

// The triggers of bd that the schema statements esquema make otherwise (a
// change stamp's trigger of a build whose tables had fewer columns, or that
// gave its stamps through a view): start-up drops them before its batch
// makes the schema's. Reads only.
QStringList lstDisparadoresAnticuados(Database& bd, const QStringList& esquema);
