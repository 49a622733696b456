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
#include "forms/QARNO_MAIN.h"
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

// The stamps of the return stored under a key and of its declarant.
const QString kConsultaSellos = QStringLiteral(
    "SELECT (SELECT SELLO FROM SELLOS_DECLARACIONES WHERE NIF = ?1 AND MODELO = ?2 AND EJERCICIO = ?3 "
    "AND PERIODO = ?4 AND SECUENCIA = ?5), (SELECT SELLO FROM SELLOS_PERSONAS WHERE NIF = ?1)");

// The stamps a run read, as its key carries them.
const QString kSello = QStringLiteral("SELLO");
struct SellosLeidos : SharedObject {
    explicit SellosLeidos(const ClsPresentacion::Sellos& s) : sellos(s) {}
    ClsPresentacion::Sellos sellos;
};

} // namespace

ClsPresentacion::LectorSellos::LectorSellos()
    : m_st(*varGlobal().objBDEscritura->dbBaseDatos(), kConsultaSellos) {}

ClsPresentacion::Sellos ClsPresentacion::LectorSellos::leer(const Collection& clave) {
    static const QString kTextos[] = {QStringLiteral("NIF"), QStringLiteral("MODELO"),
                                      QStringLiteral("EJERCICIO"), QStringLiteral("PERIODO")};
    for (int i = 0; i < 4; ++i)
        m_st.bind(i + 1, Value(clave.text(kTextos[i])));
    m_st.bind(5, Value(BFG_FOR::lngBAS_VAL(clave.text(QStringLiteral("SECUENCIA")))));
    if (!m_st.step())
        throw RuntimeError(QStringLiteral("No se han podido leer los sellos de la declaración"));
    // No stamp reads as 0, which no stamp is.
    const Sellos sellos{sqlite3_column_int64(m_st.handle(), 0), sqlite3_column_int64(m_st.handle(), 1)};
    // Done with at once: a statement left on its row would hold the file's
    // lock. Every value is bound again at the next key.
    sqlite3_reset(m_st.handle());
    return sellos;
}

void ClsPresentacion::AnotarSellos(Collection& clave, const Sellos& sellos) {
    clave.set(kSello, Value(std::make_shared<SellosLeidos>(sellos)));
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
        Collection cambiadas;
        try {
            // The returns are compared and recorded in one unit of work: no
            // other workstation writes between the comparison and the mark.
            Database& db = *varGlobal().objBDEscritura->dbBaseDatos();
            Database::Transaction t(db);
            LectorSellos lector;
            for (int i = 1; i <= colClaves.count(); ++i) {
                const CollectionPtr clave = colClaves.objectAt<Collection>(i);
                const std::optional<Sellos> leidos = sellosAnotados(*clave);
                if (leidos && lector.leer(*clave) != *leidos) {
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
                if (filas == 0) {
                    // A run's return that went while it waited (one stored
                    // before the stamps had none to take along) changed; a
                    // key of no run's return fails the recording.
                    if (leidos) {
                        cambiadas.add(Value(clave));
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
