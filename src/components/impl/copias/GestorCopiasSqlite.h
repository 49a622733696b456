#pragma once

#include "components/GestorCopias.h"

class Database;
class FicheroRetenido;
class LockedFile;

#include <QDateTime>
#include <QFile>
#include <functional>
#include <vector>

// The restore's list of tables: names checked as identifiers, each once.
class TablasCopiaLista : public TablasCopia {
public:
    void AgregarTabla(const QString& strTabla, bool booDatosUsuario, bool& ok) override;
    int intNumeroTablas() const override { return static_cast<int>(m_tablas.size()); }
    Tabla objTabla(int intPosicion) const override;

private:
    std::vector<Tabla> m_tablas;
};

// Our backup component over SQLite files.
//
// A backup is a copy made with SQLite's online backup API, so it is
// consistent even while another connection has the database open and is
// writing to it. The copy carries a small label table (COPIA_SEGURIDAD: the
// prefix, application, year, the database's file name and when it was made)
// and is checked before it gets its final name.
//
// A restore brings back data, never code or names: it refuses a file that is
// damaged, that carries no label of this program's prefix, that comes from a
// newer schema, whose tables of the list are views or hold columns we do not
// know, or that lacks a user-data table. It builds the restored database in
// a temporary file beside strFicheroDatos (held for as long as it is built, so that a start
// tells it from one a killed restore left) from our schema (the start-up
// statements of the reference database) and copies in only the rows of the
// listed tables; the backup's triggers, views and indexes stay behind. It
// refuses values the program could not have written (an amount not in the
// stored number form or beyond what the field's boxes take, a missing value)
// and rows the program never leaves (a part of a return without its return,
// a return without its parts or its declarant, of a year or a period the
// program does not make, pro-rata lines without their return: the checks
// the previous year's import shares, TablasAjenas), naming table and field. The backup is read from a private
// copy (with its log), so that neither it nor the files SQLite keeps beside it (-wal, -shm) is ever written.
// The file is put in place with one rename: the database is either wholly replaced or left as it was.
// A user database SQLite cannot lock itself (one this user may only read,
// or one SQLite cannot open or read, a damaged one) is held by the same
// lock bytes and replaced when nobody holds them. The restore shows the
// hourglass while it works, but not while it asks.
class GestorCopiasSqlite : public GestorCopias {
public:
    TablasCopiaPtr objTablas() override;
    bool booPrepararCopia(const QString& strSubcarpeta, const QString& strFichero) override;
    bool booRealizarCopia(QString& strFichero, bool& booCancelado) override;
    void RecuperarCopia(bool& booCancelado, bool booConfirmar, bool& ok) override;
    QString strUltimoError() const override { return m_error; }

    // The moment that names a new backup.
    std::function<QDateTime()> ahora = [] { return QDateTime::currentDateTime(); };
    // The room the restored database may take, in pages (0: what the disk
    // has); a small figure stands for a full disk.
    int intLimitePaginas = 0;
    // How long the swap waits for another connection to let the old
    // database go, in ms (0: as long as any store waits).
    int intEsperaMs = 0;
    // Told when the swap begins to wait for another connection.
    std::function<void()> alEsperar;

    // The label table that every backup carries.
    static const char* const kEtiqueta;

private:
    QString titulo(bool recuperar) const;
    QString texto(const QString& spanish, const QString& basque) const;
    void fallo(const QString& titulo, const QString& descripcion);
    // The refusal of a backup for what detalle tells (a value, rows that do not belong together).
    QString relacionNoAdmitida(const QString& copia, const QString& detalle) const;
    // Checks the integrity and label of fuente, the private copy of the
    // chosen file copia; gives when it was made.
    void comprobarCopia(const QString& copia, const QString& fuente, QDateTime& fecha);
    // Our schema with the rows of the backup's tables (read from fuente), in
    // the new file temporal.
    void construirRestaurada(const QString& copia, const QString& fuente, const QString& temporal);
    QString enUso(const QString& destino) const;
    // Whether another connection holds the database cannot be told, for the system's error.
    QString sinSaberSiEnUso(const QString& destino, int error) const;
    // A file beside the database that this program can neither use nor tell whose it is.
    QString ficheroAjeno(const QString& fichero) const;
    // Makes and holds the file in which the database at destino is built;
    // refused while another copy's restore holds it, or a file of that name
    // cannot be taken.
    void tomarRecuperacion(const QString& destino, FicheroRetenido& temporal);
    // Puts the restored database in place with the user database's mode,
    // holding the old file's lock: refused while another connection holds
    // it or is taking it for a write. A damaged old file is replaced too,
    // and a missing one, whatever a write left beside its name, with the
    // mode the program gives a database it makes.
    void ponerEnSuSitio(const QString& temporal, const QString& destino);
    class EsperaLiberacion;
    // The caller's own connection lets go of what it holds between its
    // reads (antesDeRetener); throws only for another connection's lock.
    void soltarPropia() const;
    // Holds the database at destino by the bytes SQLite locks, as SQLite's
    // exclusive lock would hold them, waiting as espera says.
    void retenerPorSusBytes(const QString& destino, LockedFile& cerrojo, EsperaLiberacion& espera) const;
    // Holds the old database at destino against every other connection: by
    // vieja's exclusive lock, or by its bytes where SQLite takes none.
    void retenerVieja(const QString& destino, Database& vieja, LockedFile& cerrojo,
                      EsperaLiberacion& espera) const;

    TablasCopiaPtr m_tablas;
    QString m_origen;
    QString m_error;
};
