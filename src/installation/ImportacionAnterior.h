#pragma once

#include "components/impl/copias/TablasAjenas.h"
#include "core/Database.h"

#include <QHash>
#include <QString>
#include <memory>

class ConexionBDSqlite;
class QTemporaryDir;

// Brings the previous year's data into this year's user database. The
// previous year's database is read from a private copy, as a backup is
// (nothing beside it, -wal or -shm, is written or made), and checked before
// anything is written: it must be an SQLite database of this program (every table
// that the import reads is an ordinary table whose columns we know, and its
// schema version is not newer than ours), sound, and another file than the
// destination; every value brought over fits its field of the data
// dictionary (its type and length; an amount in the program's stored number
// form; a value wherever our schema needs one), and the rows it brings are
// rows the program could have written (the checks a restore makes,
// TablasAjenas::relacionNoValida, over the rows brought only: what this
// year's database held before is not the import's to judge), or nothing is
// imported; a refusal names table and field in the user's language, and a
// key this year's database already holds names this year's database. All the copies of one import run in one
// unit of work on the destination, and all reads in one read transaction on the source (one consistent moment
// of it): the destination receives every row of the import or, unless Confirmar runs, none.
class ImportacionAnterior {
public:
    // anterior: the previous year's database; destino: this year's, which must
    // exist; bdLectura: the reference database, whose data dictionary every
    // value brought over must fit.
    ImportacionAnterior(const QString& anterior, const QString& destino, const QString& strIdioma,
                        const QString& bdLectura);
    ~ImportacionAnterior(); // rolls back what was not confirmed
    ImportacionAnterior(const ImportacionAnterior&) = delete;
    ImportacionAnterior& operator=(const ImportacionAnterior&) = delete;

    // Opens and checks both databases and begins the unit of work. Throws
    // RuntimeError with a message in the language naming the problem.
    void Abrir();
    // The declarants (PERSONAS), every row. Returns the rows copied.
    int intCopiarDeclarantes();
    // The annual returns of the previous year with their figures, invoice
    // books, invoices, tax-number list and pro-rata rows. Returns the rows copied.
    int intCopiarDeclaraciones();
    // Makes the copies of the unit permanent.
    void Confirmar();

    // The year whose data is brought over.
    static constexpr int kEjercicio = 2005;

    // Whether this year's user database holds a return (of any year).
    static bool booHayDeclaraciones(Database& bd);

    struct Tabla; // a table and the filter of its rows

private:
    int copiar(const Tabla& tabla);
    void comprobarTabla(const QString& tabla);
    // The key ("COLUMNA valor, ...") of the row that fila read (its values in
    // the order of columnas) when a row of tabla among the first previas (by
    // rowid) holds it; "" when none does.
    QString claveExistente(const QString& tabla, const QStringList& columnas, const Database::Statement& fila,
                           qint64 previas);
    QString texto(const QString& spanish, const QString& basque) const;
    // The refusal of the file, told by detalle.
    QString noValida(const QString& detalle) const;

    QString m_anterior, m_destino, m_idioma, m_bdLectura;
    std::unique_ptr<QTemporaryDir> m_privada; // the private copy of the previous year's database
    std::unique_ptr<TablasAjenas::DiccionarioDatos> m_diccionario;
    std::unique_ptr<ConexionBDSqlite> m_origen, m_escritura;
    std::unique_ptr<Database::Transaction> m_unidad;
    QHash<QString, qint64> m_traidas; // each table copied: the last rowid it held before the copy
    bool m_lectura = false;
};
