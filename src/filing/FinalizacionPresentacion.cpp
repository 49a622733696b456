// Completion of a filing run: the print module's error file read back and
// the filing of the run's returns recorded.
#include "ClsPresentacion.h"

#include "components/ConexionBD.h"
#include "components/impl/GestorFicherosBD.h"
#include "core/Codec.h"
#include "core/Database.h"
#include "core/ErrorTrap.h"
#include "core/Prompts.h"
#include "core/RuntimeError.h"
#include "core/Text.h"
#include "forms/VarGlobal.h"
#include "library/BFG_FOR.h"

#include <QCryptographicHash>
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

// The parts a return of each model is read with, in tables of their own
// beside DECLARACIONES and the declarant's PERSONAS: its model's, its
// companion's (the other of 330 and 331, the annual summaries' invoice
// series). A row that another model keeps under the same key is no part of it.
QStringList partesModelo(const QString& modelo) {
    if (modelo == QLatin1String("330") || modelo == QLatin1String("331")) return {"DEC_300", "DEC_331"};
    if (modelo == QLatin1String("310")) return {"DEC_310"};
    if (modelo == QLatin1String("390")) return {"DEC_390", "LIBROS_FACTURAS"};
    if (modelo == QLatin1String("391")) return {"DEC_391", "LIBROS_FACTURAS"};
    return {"DEC_300"};
}
// Columns that are a run's own rather than the return's: the recording of
// a filing, and the declarant's account, which the bank step asks and may
// store. No other table of the statement has columns of these names.
const char* const kPropias[] = {"FECHA", "HORA", "DESTINO", "CODENT", "CODSUC", "DIGCON", "NUMCTA"};

// The declarant, the return and its parts of one key in one row.
QString consultaHuella(const QString& modelo) {
    static QHash<QString, QString> consultas;
    auto it = consultas.constFind(modelo);
    if (it != consultas.cend()) return *it;
    const QString clave =
        QStringLiteral("%1.DEC_NIF = D.DEC_NIF AND %1.MODELO = D.MODELO AND %1.EJERCICIO = "
                       "D.EJERCICIO AND %1.PERIODO = D.PERIODO AND %1.SECUENCIA = D.SECUENCIA");
    QString columnas = QStringLiteral("D.*, P.*");
    QString uniones = QStringLiteral(" LEFT JOIN PERSONAS P ON P.NIF = D.DEC_NIF");
    int n = 0;
    for (const QString& tabla : partesModelo(modelo)) {
        const QString alias = QStringLiteral("T%1").arg(++n);
        columnas += QStringLiteral(", ") + alias + QStringLiteral(".*");
        uniones += QStringLiteral(" LEFT JOIN %1 %2 ON ").arg(tabla, alias) + clave.arg(alias);
    }
    return *consultas.insert(
        modelo, QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM DECLARACIONES D") + uniones +
                    QStringLiteral(" WHERE D.DEC_NIF = ? AND D.MODELO = ? AND D.EJERCICIO = ? "
                                   "AND D.PERIODO = ? AND D.SECUENCIA = ?"));
}

// Adds the rows of a statement to the hash, each column as SQLite holds
// it (its kind and its bytes), read in place: a return's rows run to some
// hundreds of columns, most of them empty. The rows added.
// propia: the run's own columns of the statement by position, found once.
int anadirFilas(QCryptographicHash& hash, Database::Statement& st, std::vector<bool>& propia) {
    sqlite3_stmt* h = st.handle();
    const int columnas = sqlite3_column_count(h);
    if (propia.size() != static_cast<std::size_t>(columnas)) {
        propia.assign(static_cast<std::size_t>(columnas), false);
        for (int i = 0; i < columnas; ++i)
            for (const char* nombre : kPropias)
                if (qstricmp(sqlite3_column_name(h, i), nombre) == 0)
                    propia[static_cast<std::size_t>(i)] = true;
    }
    int filas = 0;
    QByteArray fila;
    fila.reserve(4096);
    while (st.step()) {
        ++filas;
        fila.clear();
        for (int i = 0; i < columnas; ++i) {
            if (propia[static_cast<std::size_t>(i)]) continue;
            const int tipo = sqlite3_column_type(h, i);
            fila += static_cast<char>(tipo);
            if (tipo == SQLITE_INTEGER) {
                const sqlite3_int64 n = sqlite3_column_int64(h, i);
                fila.append(reinterpret_cast<const char*>(&n), sizeof n);
            } else if (tipo != SQLITE_NULL) {
                // Text and blobs as they are stored, behind their length.
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(h, i));
                const int n = sqlite3_column_bytes(h, i);
                fila.append(reinterpret_cast<const char*>(&n), sizeof n);
                fila.append(bytes, n);
            }
        }
        hash.addData(fila);
    }
    return filas;
}

} // namespace

QString ClsPresentacion::strHuellaDeclaracion(const Collection& clave) {
    Database& db = *varGlobal().objBDEscritura->dbBaseDatos();
    const Value nif(clave.text(QStringLiteral("NIF")));
    const Value ejercicio(clave.text(QStringLiteral("EJERCICIO")));
    const Value secuencia(BFG_FOR::lngBAS_VAL(clave.text(QStringLiteral("SECUENCIA"))));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    {
        Database::Statement st(db, consultaHuella(clave.text(QStringLiteral("MODELO"))));
        st.bindAll({nif, Value(clave.text(QStringLiteral("MODELO"))), ejercicio,
                    Value(clave.text(QStringLiteral("PERIODO"))), secuencia});
        static QHash<QString, std::vector<bool>> propias;
        // No return under the key: nothing to stand for.
        if (anadirFilas(hash, st, propias[clave.text(QStringLiteral("MODELO"))]) == 0) return QString();
    }
    // Only the annual summary's data file takes its pro-rata lines.
    if (clave.text(QStringLiteral("MODELO")) == QLatin1String("390")) {
        hash.addData("PRORRATA");
        Database::Statement st(
            db, QStringLiteral("SELECT * FROM PRORRATA WHERE DEC_NIF = ? AND EJERCICIO = ? AND "
                               "SECUENCIA = ? ORDER BY ORDEN"));
        st.bindAll({nif, ejercicio, secuencia});
        static std::vector<bool> ninguna;
        anadirFilas(hash, st, ninguna);
    }
    return QString::fromLatin1(hash.result().toHex());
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
                const Value* huella = clave->find(QStringLiteral("HUELLA"));
                if (huella && strHuellaDeclaracion(*clave) != huella->toText()) {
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
            // Told in the program's words and under its title: what the run
            // made, that its filing is not recorded, and why; the engine's
            // text only where it names no cause of ours.
            int codigo = DatabaseError::codeOf(e);
            if (!codigo && e.description().contains(QString::fromUtf8(sqlite3_errstr(SQLITE_FULL))))
                codigo = SQLITE_FULL;
            const QString causa = Database::failureCause(codigo, strIdioma);
            QString texto =
                strDestino == QLatin1String("I")
                    ? textFor(
                          strIdioma,
                          "El fichero para Internet se ha hecho, pero no se ha podido anotar la "
                          "presentación en la base de datos",
                          "Interneteko fitxategia egin da, baina ezin izan da aurkezpena datu-basean idatzi")
                    : textFor(strIdioma,
                              "Los impresos se han hecho, pero no se ha podido anotar la presentación en la "
                              "base de datos",
                              "Inprimakiak egin dira, baina ezin izan da aurkezpena datu-basean idatzi");
            texto += causa.isEmpty() ? QStringLiteral(" (") + e.description() + QStringLiteral(").")
                                     : QStringLiteral(": ") + causa + QLatin1Char('.');
            msgBox(texto, Msg::Information, QStringLiteral("Orvandia"));
            return false;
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
