#pragma once

#include "core/Collection.h"

#include <QString>
#include <functional>
#include <memory>

// The list of tables that a restore brings back, handed out by GestorCopias.
class TablasCopia {
public:
    virtual ~TablasCopia() = default;

    // Adds a table. booDatosUsuario: True for the tables that hold the user's
    // data, which every backup to be restored must contain; False for the
    // program's auxiliary tables, restored as the backup holds them.
    // ok comes back True when the table was added.
    virtual void AgregarTabla(const QString& strTabla, bool booDatosUsuario, bool& ok) = 0;

    struct Tabla {
        QString strNombre;
        bool booDatosUsuario = false;
    };
    virtual int intNumeroTablas() const = 0;
    virtual Tabla objTabla(int intPosicion) const = 0; // from 1
};
using TablasCopiaPtr = std::shared_ptr<TablasCopia>;

// The backup component: copies a database file of the data folder to a
// backup and brings a backup back in its place. Backups are named with the
// prefix followed by the date and time they were made. The caller closes
// its own connection to the database before a backup and opens it again
// afterwards; during a restore it keeps it, lets go of what it holds
// between its reads in antesDeRetener, and closes it in antesDeSustituir.
class GestorCopias {
public:
    virtual ~GestorCopias() = default;

    QString strIdioma = QStringLiteral("C"); // "E" Basque, any other code Spanish
    QString strPrefijo;                      // beginning of every backup's name
    QString strAplicacion;
    int intEjercicio = 0;
    QString strCarpetaDatos; // where the database lives
    QString strCarpetaCopia; // where backups are offered first
    QString strBDLectura;    // the reference database (restore): it holds our schema
    QString strFicheroIni;   // the program INI file (restore)
    // The database a restore replaces: this file of strCarpetaDatos, whatever
    // the chosen backup says of itself.
    QString strFicheroDatos = QStringLiteral("QARNOW06.MDB");
    // Further objects besides the tables (by name) that a restore keeps.
    Collection colObjetosAdicionales;
    // Called by a restore before it takes hold of the old database, and
    // again each time it tries once more: the caller's own connection lets
    // go there of what it holds between its reads (a file another program
    // left in WAL mode is held by every connection that has read it), so
    // that only another connection keeps the restore out. A failure for
    // another connection's lock (SQLITE_BUSY) is waited for as the old
    // file's lock is; any other is left for the old file's opening to tell.
    std::function<void()> antesDeRetener;
    // Called by a restore once it holds the old database and nothing is left
    // but to put the restored one in its place: the caller closes its own
    // connection there. A failure thrown leaves the database as it was. A
    // restore refused before it never calls it, so the caller's connection
    // is as it was.
    std::function<void()> antesDeSustituir;

    // The restore's list of tables (shared: the caller may drop its reference).
    virtual TablasCopiaPtr objTablas() = 0;

    // Checks that the database strFichero of the data folder (strSubcarpeta
    // "" for the folder itself) can be copied. False, after a box saying why,
    // when it cannot.
    virtual bool booPrepararCopia(const QString& strSubcarpeta, const QString& strFichero) = 0;
    // Asks where the backup goes and makes it. True with booCancelado when the
    // user gave up; True with the backup's full path in strFichero when it
    // was made; False when it could not be made (nothing is left behind).
    virtual bool booRealizarCopia(QString& strFichero, bool& booCancelado) = 0;
    // Lets the user choose a backup and restores it into strFicheroDatos.
    // Only data comes back: the restored database is built from our schema
    // and receives the rows of the tables of objTablas. ok False: nothing was
    // restored and the database is as it was (the chosen file was not a sound
    // backup of this program, its tables are not ours, it comes from a newer
    // version, or it could not be put in place). ok True with booCancelado:
    // the user gave up. booConfirmar: the user confirms the replacement of
    // the current data before anything is replaced.
    virtual void RecuperarCopia(bool& booCancelado, bool booConfirmar, bool& ok) = 0;

    // Why the last operation failed, "" after a success.
    virtual QString strUltimoError() const = 0;
};
using GestorCopiasPtr = std::shared_ptr<GestorCopias>;

// A new backup component (short-lived: one per backup or restore).
std::unique_ptr<GestorCopias> nuevoGestorCopias();

// Removes the file in which a restore was building the database at
// strBaseDatos when it ended before putting it in place (a copy killed or
// crashed during a restore). A restore still running holds its file, which
// stays. Failures are ignored: nothing there is the user's data yet.
void LimpiarRecuperacionInterrumpida(const QString& strBaseDatos);
