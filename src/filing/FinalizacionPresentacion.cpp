// Completion of a filing run: the print module's error file read back and
// the filing of the run's returns recorded.
#include "ClsPresentacion.h"

#include "components/ConexionBD.h"
#include "components/impl/GestorFicherosBD.h"
#include "core/Codec.h"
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

bool ClsPresentacion::booActualizarTabla(const Collection& colClaves, const QString& strDestino) {
    return trapped(QStringLiteral("Actualizar Tabla"), false, [&] {
        Collection sentencias;
        for (int i = 1; i <= colClaves.count(); ++i) {
            const Collection& clave = *colClaves.objectAt<Collection>(i);
            // Every return with the clock read for it.
            const QDateTime ahora = ClsPresentacion::ahora();
            sentencias.add(SentenciaSQL::comoValor(SentenciaSQL(
                QStringLiteral(
                    "UPDATE DECLARACIONES SET FECHA = ?, HORA = ?, DESTINO = ? WHERE DEC_NIF = ? AND "
                    "EJERCICIO = ? AND PERIODO = ? AND MODELO = ? AND SECUENCIA = ?"),
                {Value(ahora.toString(QStringLiteral("dd/MM/yyyy"))),
                 Value(ahora.toString(QStringLiteral("HH:mm:ss"))), Value(strDestino),
                 Value(clave.text(QStringLiteral("NIF"))), Value(clave.text(QStringLiteral("EJERCICIO"))),
                 Value(clave.text(QStringLiteral("PERIODO"))), Value(clave.text(QStringLiteral("MODELO"))),
                 Value(BFG_FOR::lngBAS_VAL(clave.text(QStringLiteral("SECUENCIA"))))},
                true)));
        }
        ConexionBD& bd = *varGlobal().objBDEscritura;
        if (!bd.booEjecutarLote(sentencias)) {
            // Told in the program's words; the engine's text only where it
            // names no cause of ours.
            const QString motor = bd.strUltimoError();
            const bool lleno = motor.contains(QString::fromUtf8(sqlite3_errstr(SQLITE_FULL)));
            QString texto = textFor(strIdioma,
                                    "Las declaraciones se han presentado, pero no se ha podido anotar la "
                                    "presentación en la base de datos",
                                    "Aitorpenak aurkeztu dira, baina ezin izan da aurkezpena datu-basean "
                                    "idatzi");
            texto += lleno ? textFor(strIdioma, ": el disco está lleno.", ": diskoa beteta dago.")
                           : QStringLiteral(" (") + motor + QStringLiteral(").");
            throw RuntimeError(texto);
        }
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
