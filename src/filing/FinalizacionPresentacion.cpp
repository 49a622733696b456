// Completion of a filing run: the print module's error file read back and
// the filing of the run's returns recorded.
#include "ClsPresentacion.h"

#include "components/ConexionBD.h"
#include "components/impl/GestorFicherosBD.h"
#include "core/Codec.h"
#include "core/Database.h"
#include "core/ErrorTrap.h"
#include "core/RuntimeError.h"
#include "core/Text.h"
#include "forms/VarGlobal.h"
#include "library/BFG_FOR.h"

#include <QDateTime>
#include <QFile>
#include <filesystem>
#include <sqlite3.h>

bool ClsPresentacion::booHayErrorGrave(const QString& strFicheroErrores) {
    return trapped(QStringLiteral(" Hay Error Grave"), true, [&] {
        GestorFicherosBD log;
        if (!log.booCargarFormato(*varGlobal().objBDLectura->dbBaseDatos(), QStringLiteral("MI_FORMATO_LOG")))
            throw RuntimeError(textFor(strIdioma,
                                       QStringLiteral("No se ha podido cargar el formato MI_FORMATO_LOG."),
                                       QStringLiteral("Ezin izan da MI_FORMATO_LOG formatua kargatu.")));
        QFile f(strFicheroErrores);
        if (!f.open(QIODevice::ReadOnly))
            throw RuntimeError(textFor(strIdioma,
                                       QStringLiteral("No se puede leer el fichero de errores %1: %2"),
                                       QStringLiteral("Ezin da %1 errore-fitxategia irakurri: %2"))
                                   .arg(strFicheroErrores, f.errorString()));
        const QList<QByteArray> lineas = f.readAll().split('\n');
        for (QByteArray linea : lineas) {
            if (linea.endsWith('\r')) linea.chop(1);
            const QString texto = Cp1252::decode(linea);
            if (trimBlanks(texto).isEmpty()) continue;
            bool ok = false;
            if (trimBlanks(log.strExtraerCampo(texto, QStringLiteral("TIPO_ERROR"), QString(), 0, ok)) ==
                QLatin1String("GRV"))
                return true;
        }
        return false;
    });
}

namespace {

// The stamps of the return stored under a key and of its declarant, in one
// row; no row when no return is stored under the key.
const char* const kConsultaSellos =
    "SELECT S.SELLO, P.SELLO FROM DECLARACIONES D "
    "LEFT JOIN SELLOS_DECLARACIONES S ON S.NIF = D.DEC_NIF AND S.MODELO = D.MODELO AND "
    "S.EJERCICIO = D.EJERCICIO AND S.PERIODO = D.PERIODO AND S.SECUENCIA = D.SECUENCIA "
    "LEFT JOIN SELLOS_PERSONAS P ON P.NIF = D.DEC_NIF "
    "WHERE D.DEC_NIF = ? AND D.MODELO = ? AND D.EJERCICIO = ? AND D.PERIODO = ? AND D.SECUENCIA = ?";

const QString kSello = QStringLiteral("SELLO");
const QString kSelloDeclarante = QStringLiteral("SELLO_DECLARANTE");

} // namespace

std::optional<ClsPresentacion::Sellos> ClsPresentacion::sellosDeclaracion(const Collection& clave) {
    Database& db = *varGlobal().objBDEscritura->dbBaseDatos();
    Database::Statement st(db, QLatin1String(kConsultaSellos));
    st.bindAll({Value(clave.text(QStringLiteral("NIF"))), Value(clave.text(QStringLiteral("MODELO"))),
                Value(clave.text(QStringLiteral("EJERCICIO"))), Value(clave.text(QStringLiteral("PERIODO"))),
                Value(BFG_FOR::lngBAS_VAL(clave.text(QStringLiteral("SECUENCIA"))))});
    if (!st.step()) return std::nullopt;
    // A stamp not given yet reads as 0, which no stamp is.
    return Sellos{sqlite3_column_int64(st.handle(), 0), sqlite3_column_int64(st.handle(), 1)};
}

void ClsPresentacion::AnotarSellos(Collection& clave, const Sellos& sellos) {
    clave.set(kSello, Value(QString::number(sellos.declaracion)));
    clave.set(kSelloDeclarante, Value(QString::number(sellos.declarante)));
}

std::optional<ClsPresentacion::Sellos> ClsPresentacion::sellosAnotados(const Collection& clave) {
    const Value* declaracion = clave.find(kSello);
    const Value* declarante = clave.find(kSelloDeclarante);
    if (!declaracion || !declarante) return std::nullopt;
    return Sellos{declaracion->toText().toLongLong(), declarante->toText().toLongLong()};
}

bool ClsPresentacion::booActualizarTabla(const Collection& colClaves, const QString& strDestino,
                                         Collection* p_colCambiadas) {
    return trapped(QStringLiteral("Actualizar Tabla"), false, [&] {
        Collection cambiadas;
        try {
            // The returns are compared and recorded in one unit of work: no
            // other workstation writes between the comparison and the mark.
            Database& db = *varGlobal().objBDEscritura->dbBaseDatos();
            Database::Transaction t(db);
            for (int i = 1; i <= colClaves.count(); ++i) {
                const CollectionPtr clave = colClaves.objectAt<Collection>(i);
                const std::optional<Sellos> leidos = sellosAnotados(*clave);
                if (leidos && sellosDeclaracion(*clave) != leidos) {
                    cambiadas.add(Value(clave));
                    continue;
                }
                // Every return with the clock read for it.
                const QDateTime ahora = ClsPresentacion::ahora();
                const int filas =
                    db.exec(QStringLiteral(
                                "UPDATE DECLARACIONES SET FECHA = ?, HORA = ?, DESTINO = ? WHERE DEC_NIF = ? "
                                "AND EJERCICIO = ? AND PERIODO = ? AND MODELO = ? AND SECUENCIA = ?"),
                            {Value(ahora.toString(QStringLiteral("dd/MM/yyyy"))),
                             Value(ahora.toString(QStringLiteral("HH:mm:ss"))), Value(strDestino),
                             Value(clave->text(QStringLiteral("NIF"))),
                             Value(clave->text(QStringLiteral("EJERCICIO"))),
                             Value(clave->text(QStringLiteral("PERIODO"))),
                             Value(clave->text(QStringLiteral("MODELO"))),
                             Value(BFG_FOR::lngBAS_VAL(clave->text(QStringLiteral("SECUENCIA"))))});
                if (filas == 0) throw RuntimeError(QStringLiteral("No se encontró el registro"));
            }
            t.commit();
        } catch (const RuntimeError& e) {
            // Told in the program's words; the engine's text only where it
            // names no cause of ours.
            const bool lleno = (DatabaseError::codeOf(e) & 0xff) == SQLITE_FULL ||
                               e.description().contains(QString::fromUtf8(sqlite3_errstr(SQLITE_FULL)));
            QString texto = textFor(strIdioma,
                                    "Las declaraciones se han presentado, pero no se ha podido anotar la "
                                    "presentación en la base de datos",
                                    "Aitorpenak aurkeztu dira, baina ezin izan da aurkezpena datu-basean "
                                    "idatzi");
            texto += lleno ? textFor(strIdioma, ": el disco está lleno.", ": diskoa beteta dago.")
                           : QStringLiteral(" (") + e.description() + QStringLiteral(").");
            throw RuntimeError(texto);
        }
        if (p_colCambiadas) cambiadas.copyItemsTo(*p_colCambiadas);
        return true;
    });
}

void ClsPresentacion::voidMoverFichero(const QString& strOrigen, const QString& strDestino) {
    namespace fs = std::filesystem;
    const fs::path origen = strOrigen.toStdString();
    const fs::path destino = strDestino.toStdString();
    std::error_code ec;
    if (!fs::exists(origen, ec)) {
        fs::remove(destino, ec);
        return;
    }
    fs::rename(origen, destino, ec); // replaces the earlier copy in one step
    if (ec) {
        // Another file system: a copy beside the target, put in place in one
        // step, and only then the working file removed.
        const fs::path temporal = destino.string() + ".tmp";
        // A copy that failed (a full disk) leaves no part of itself behind.
        if (!fs::copy_file(origen, temporal, fs::copy_options::overwrite_existing, ec)) {
            fs::remove(temporal, ec);
            return;
        }
        fs::rename(temporal, destino, ec);
        if (ec) {
            fs::remove(temporal, ec);
            return;
        }
        fs::remove(origen, ec);
    }
    fs::permissions(destino, fs::perms::owner_read | fs::perms::owner_write, ec);
}
