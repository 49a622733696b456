// Completion of a filing run: the print module's error file read back and
// the filing of the run's returns recorded.
#include "ClsPresentacion.h"

#include "components/ConexionBD.h"
#include "components/impl/GestorFicherosBD.h"
#include "core/Codec.h"
#include "core/Database.h"
#include "core/ErrorTrap.h"
#include "core/LockedFile.h"
#include "core/Prompts.h"
#include "core/RuntimeError.h"
#include "core/TablasDeclaracion.h"
#include "core/Text.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/BFG_FOR.h"

#include <QDateTime>
#include <QFile>
#include <array>
#include <cerrno>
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
        errno = 0;
        if (!f.open(QIODevice::ReadOnly)) {
            // The system's reason in the program's language, not Qt's own words.
            const int error = errno;
            throw RuntimeError(textFor(strIdioma,
                                       QStringLiteral("No se puede leer el fichero de errores %1: %2"),
                                       QStringLiteral("Ezin da %1 errore-fitxategia irakurri: %2"))
                                   .arg(strFicheroErrores, error != 0 ? describeSystemError(error, strIdioma)
                                                                      : f.errorString()));
        }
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

// The stamps of the return stored under a key and of its declarant (?1 to
// ?5: NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA), in the order of Sellos.
const QString kConsultaSellos = QStringLiteral(
    "SELECT (SELECT SELLO FROM SELLOS_DECLARACIONES WHERE NIF = ?1 AND MODELO = ?2 AND EJERCICIO = ?3 "
    "AND PERIODO = ?4 AND SECUENCIA = ?5), (SELECT SELLO FROM SELLOS_PERSONAS WHERE NIF = ?1), (SELECT "
    "SELLO FROM SELLOS_FIRMAS WHERE NIF = ?1 AND MODELO = ?2 AND EJERCICIO = ?3 AND PERIODO = ?4 AND "
    "SECUENCIA = ?5), (SELECT SELLO FROM SELLOS_CUENTAS WHERE NIF = ?1), (SELECT SELLO FROM "
    "SELLOS_FACTURAS WHERE NIF = ?1 AND EJERCICIO = CAST(?3 AS INTEGER))");

// Whether the stamps ?1 to ?5 (as Sellos) that a run read are still the
// stored ones. A stamp's row is never written again, only deleted when a
// write gives a new one: while the row is there, nothing changed. A stamp
// not given yet (0) still holds while none is given under the key (?6 to
// ?10: NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA); one not weighed (< 0)
// always holds.
const QString kSellosVigentes = QStringLiteral(
    "SELECT CASE WHEN ?1 = 0 THEN NOT EXISTS (SELECT 1 FROM SELLOS_DECLARACIONES WHERE NIF = ?6 AND "
    "MODELO = ?7 AND EJERCICIO = ?8 AND PERIODO = ?9 AND SECUENCIA = ?10) ELSE EXISTS (SELECT 1 FROM "
    "SELLOS_DECLARACIONES WHERE SELLO = ?1) END AND CASE WHEN ?2 = 0 THEN NOT EXISTS (SELECT 1 FROM "
    "SELLOS_PERSONAS WHERE NIF = ?6) ELSE EXISTS (SELECT 1 FROM SELLOS_PERSONAS WHERE SELLO = ?2) END "
    "AND CASE WHEN ?3 < 0 THEN 1 WHEN ?3 = 0 THEN NOT EXISTS (SELECT 1 FROM SELLOS_FIRMAS WHERE NIF = ?6 "
    "AND MODELO = ?7 AND EJERCICIO = ?8 AND PERIODO = ?9 AND SECUENCIA = ?10) ELSE EXISTS (SELECT 1 FROM "
    "SELLOS_FIRMAS WHERE SELLO = ?3) END AND CASE WHEN ?4 < 0 THEN 1 WHEN ?4 = 0 THEN NOT EXISTS (SELECT "
    "1 FROM SELLOS_CUENTAS WHERE NIF = ?6) ELSE EXISTS (SELECT 1 FROM SELLOS_CUENTAS WHERE SELLO = ?4) END "
    "AND CASE WHEN ?5 < 0 THEN 1 WHEN ?5 = 0 THEN NOT EXISTS (SELECT 1 FROM SELLOS_FACTURAS WHERE NIF = "
    "?6 AND EJERCICIO = CAST(?8 AS INTEGER)) ELSE EXISTS (SELECT 1 FROM SELLOS_FACTURAS WHERE SELLO = ?5) "
    "END");

// The mark of one return.
const QString kAnotar = QStringLiteral(
    "UPDATE DECLARACIONES SET FECHA = ?, HORA = ?, DESTINO = ? WHERE DEC_NIF = ? AND EJERCICIO = ? "
    "AND PERIODO = ? AND MODELO = ? AND SECUENCIA = ?");

// The stamps a run read, as its key carries them.
const QString kSello = QStringLiteral("SELLO");
struct SellosLeidos : SharedObject {
    explicit SellosLeidos(const ClsPresentacion::Sellos& s) : sellos(s) {}
    ClsPresentacion::Sellos sellos;
};

// A key's values in the order of the stamps' read: NIF, MODELO, EJERCICIO,
// PERIODO, SECUENCIA.
std::array<Value, 5> valoresClave(const Collection& clave) {
    return {Value(clave.text(QStringLiteral("NIF"))), Value(clave.text(QStringLiteral("MODELO"))),
            Value(clave.text(QStringLiteral("EJERCICIO"))), Value(clave.text(QStringLiteral("PERIODO"))),
            Value(BFG_FOR::lngBAS_VAL(clave.text(QStringLiteral("SECUENCIA"))))};
}

} // namespace

ClsPresentacion::LectorSellos::LectorSellos()
    : m_st(*varGlobal().objBDEscritura->dbBaseDatos(), kConsultaSellos) {}

ClsPresentacion::Sellos ClsPresentacion::LectorSellos::leer(const Collection& clave) {
    const std::array<Value, 5> valores = valoresClave(clave);
    for (int i = 0; i < 5; ++i)
        m_st.bind(i + 1, valores[static_cast<std::size_t>(i)]);
    if (!m_st.step())
        throw RuntimeError(QStringLiteral("No se han podido leer los sellos de la declaración"));
    // No stamp reads as 0, which no stamp is.
    sqlite3_stmt* st = m_st.handle();
    const Sellos sellos{sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1), sqlite3_column_int64(st, 2),
                        sqlite3_column_int64(st, 3), sqlite3_column_int64(st, 4)};
    // Done with at once: a statement left on its row would hold the file's
    // lock. Every value is bound again at the next key.
    sqlite3_reset(m_st.handle());
    return sellos;
}

void ClsPresentacion::AnotarSellos(Collection& clave, const Sellos& sellos) {
    clave.set(kSello, Value(std::make_shared<SellosLeidos>(sellos)));
}

void ClsPresentacion::PesarSellos(Sellos& sellos, const QString& strTipo, bool booCuentaIncluida) {
    if (strTipo != QLatin1String("I")) sellos.firma = kSinPeso;
    if (!booCuentaIncluida) sellos.cuenta = kSinPeso;
}

std::optional<ClsPresentacion::Sellos> ClsPresentacion::sellosAnotados(const Collection& clave) {
    const Value* v = clave.find(kSello);
    if (!v || !v->isObject()) return std::nullopt;
    const auto leidos = std::dynamic_pointer_cast<SellosLeidos>(v->toObject());
    if (!leidos) return std::nullopt;
    return leidos->sellos;
}

bool ClsPresentacion::booActualizarTabla(const Collection& colClaves, const QString& strDestino,
                                         Collection* p_colCambiadas) {
    return trapped(QStringLiteral("Actualizar Tabla"), false, [&] {
        // What each return is recorded with, every one with the clock read
        // for it, made before the write lock is taken.
        struct Anotacion {
            CollectionPtr clave;
            std::optional<Sellos> leidos;
            std::array<Value, 5> valores; // of its key, as valoresClave
            QString fecha, hora;
        };
        std::vector<Anotacion> anotaciones;
        anotaciones.reserve(static_cast<std::size_t>(colClaves.count()));
        for (int i = 1; i <= colClaves.count(); ++i) {
            const CollectionPtr clave = colClaves.objectAt<Collection>(i);
            const QDateTime ahora = ClsPresentacion::ahora();
            anotaciones.push_back({clave, sellosAnotados(*clave), valoresClave(*clave),
                                   ahora.toString(QStringLiteral("dd/MM/yyyy")),
                                   ahora.toString(QStringLiteral("HH:mm:ss"))});
        }
        Collection cambiadas;
        try {
            // The returns are compared and recorded in one unit of work: no
            // other workstation writes between the comparison and the mark.
            Database& db = *varGlobal().objBDEscritura->dbBaseDatos();
            Database::Transaction t(db);
            Database::Statement vigentes(db, kSellosVigentes);
            Database::Statement anotar(db, kAnotar);
            const Value destino(strDestino);
            for (const Anotacion& a : anotaciones) {
                if (a.leidos) {
                    sqlite3_stmt* st = vigentes.handle();
                    const qint64 sellos[] = {a.leidos->declaracion, a.leidos->declarante, a.leidos->firma,
                                             a.leidos->cuenta, a.leidos->facturas};
                    bool sinDar = false;
                    for (int i = 0; i < 5; ++i) {
                        sqlite3_bind_int64(st, i + 1, sellos[i]);
                        sinDar = sinDar || sellos[i] == 0;
                    }
                    // The key only where a stamp was not given yet.
                    if (sinDar)
                        for (int i = 0; i < 5; ++i)
                            vigentes.bind(i + 6, a.valores[static_cast<std::size_t>(i)]);
                    const bool siguen = vigentes.step() && sqlite3_column_int(st, 0) != 0;
                    sqlite3_reset(st);
                    if (!siguen) {
                        cambiadas.add(Value(a.clave));
                        continue;
                    }
                }
                anotar.bindAll({Value(a.fecha), Value(a.hora), destino, a.valores[0], a.valores[2],
                                a.valores[3], a.valores[1], a.valores[4]});
                anotar.step();
                const int filas = sqlite3_changes(db.handle());
                anotar.reset();
                if (filas == 0) {
                    // A run's return that went while it waited (one stored
                    // before the stamps had none to take along) changed; a
                    // key of no run's return fails the recording.
                    if (a.leidos) {
                        cambiadas.add(Value(a.clave));
                        continue;
                    }
                    throw RuntimeError(QARNO_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 1, strIdioma));
                }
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
            QString motivo = e.description();
            if (motivo.endsWith(QLatin1Char('.'))) motivo.chop(1);
            texto += causa.isEmpty() ? QStringLiteral(" (") + motivo + QStringLiteral(").")
                                     : QStringLiteral(": ") + causa + QLatin1Char('.');
            msgBox(texto, Msg::Information, QStringLiteral("Orvandia"));
            return false;
        }
        if (p_colCambiadas) cambiadas.copyItemsTo(*p_colCambiadas);
        return true;
    });
}

bool ClsPresentacion::booFacturasUtilizadas(const QString& strNif, int intEjercicio) {
    return trapped(QStringLiteral("booFacturasUtilizadas"), false, [&] {
        ConexionBD& bd = *varGlobal().objBDEscritura;
        for (const QString& tabla : TablasDeclaracion::tablasFacturas()) {
            Collection filas;
            // A query that fails counts as no invoices.
            if (bd.booConsultar(SentenciaSQL(QStringLiteral("SELECT 1 FROM %1 WHERE NIF_DEC = ? AND "
                                                            "EJERCICIO = ? LIMIT 1")
                                                 .arg(Database::checkedIdentifier(tabla)),
                                             {Value(strNif), Value(intEjercicio)}),
                                filas) &&
                !filas.isEmpty())
                return true;
        }
        return false;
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
