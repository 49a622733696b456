#include "CopiasSeguridad.h"

#include "Main.h"
#include "Mdi.h"
#include "core/CursorEspera.h"
#include "core/ErrorTrap.h"
#include "core/ProgramPaths.h"
#include "core/Text.h"
#include "forms/QARNO_MAIN.h"
#include "forms/ServiciosPrograma.h"
#include "forms/VarGlobal.h"
#include "installation/clsGestorRed.h"
#include "library/BFG_FIC.h"

#include <QWidget>

namespace QARNO_MAIN {

namespace {

const QString kBDEscritura = QStringLiteral("QARNOW06.MDB");
const QString kPrefijo = QStringLiteral("COP_IVA_") + QStringLiteral("2007");

// The restore's tables: True for the tables of the user's data, False for
// the auxiliary ones.
const std::pair<const char*, bool> kTablas[] = {
    {"PERSONAS", true},
    {"DECLARACIONES", true},
    {"DEC_300", true},
    {"DEC_310", true},
    {"DEC_331", true},
    {"DEC_390", true},
    {"DEC_391", true},
    {"LIBROS_FACTURAS", true},
    {"PRORRATA", true},
    {"EMITIDAS", true},
    {"RECIBIDAS", true},
    {"RECTIFICADAS", true},
    {"LISTA_NIF", true},
    {"ABECEDARIO", false},
    {"EPIG_310", false},
    {"EPIG_391", false},
    {"LISTA_PERIODOS", false},
    {"MOD_SS", false},
    {"SELECCION_FACTURAS", false},
    {"T_DESTINOS", false},
    {"TIPO_RES", false},
    {"T_VERSION", false},
};

QString enTrabajo(const QString& nombre) {
    return BFG_FIC::strComponerRuta(varGlobal().strRutaTrabajo(), nombre);
}

// A box of the two entries: information icon, the main window's caption.
void Caja(const QWidget& frmPrincipal, const QString& texto) {
    msgBox(texto, Msg::Information, frmPrincipal.windowTitle());
}

// Opens the user database again. A database that does not open is reported:
// the connection stays closed, so nothing can be stored into nothing until
// the program starts again. True when it is open.
bool booReabrir(StepRunner& pasos, const QString& strIdioma) {
    return pasos.step([&] {
        // Opening may wait for another connection, as a store does.
        const CursorEspera espera;
        ConexionBD& bd = *varGlobal().objBDEscritura;
        const QString ruta = enTrabajo(kBDEscritura);
        if (!bd.booAbrir(ruta, 0, false))
            throw RuntimeError(
                textFor(strIdioma,
                        QStringLiteral("No se ha podido abrir de nuevo la base de datos '%1': %2\n"
                                       "No se podrán guardar datos hasta que se reinicie el programa."),
                        QStringLiteral("Ezin izan da '%1' datu-basea berriro ireki: %2\n"
                                       "Ezin izango da daturik gorde programa berrabiarazi arte."))
                    .arg(ruta, bd.strUltimoError()));
    });
}

} // namespace

void HacerCopiaSeguridad(QWidget& frmPrincipal, const QString& strIdioma,
                         const FabricaGestorCopias& nuevoGestor) {
    VarGlobal& g = varGlobal();
    StepRunner pasos(QStringLiteral("Hacer copia seguridad"));

    bool booExclusivo = false;
    pasos.step([&] { booExclusivo = g.objGestorRed->booConectarAccesoExclusivo(); });
    if (!booExclusivo) {
        // Refused: the network manager is back on shared access and the user
        // database was never closed.
        if (!pasos.failed())
            pasos.step([&] { Caja(frmPrincipal, strObtenerMensaje(QStringLiteral("PAN"), 6, strIdioma)); });
    } else {
        pasos.step([&] { g.objBDEscritura->Cerrar(); });
        std::unique_ptr<GestorCopias> gestor;
        pasos.step([&] {
            gestor = nuevoGestor();
            gestor->strIdioma = strIdioma;
            gestor->strPrefijo = kPrefijo;
            gestor->strAplicacion = QStringLiteral("IVA");
            gestor->intEjercicio = 2007;
            gestor->strCarpetaDatos = g.strRutaTrabajo();
            gestor->strCarpetaCopia = g.strRutaTrabajo();
        });
        bool booPreparada = false;
        if (gestor) pasos.step([&] { booPreparada = gestor->booPrepararCopia(QString(), kBDEscritura); });
        // A backup that cannot be prepared shows nothing here.
        if (booPreparada)
            pasos.step([&] {
                QString strFichero;
                bool booCancelada = false;
                if (!gestor->booRealizarCopia(strFichero, booCancelada))
                    Caja(frmPrincipal, strObtenerMensaje(QStringLiteral("PAN"), 35, strIdioma));
                else if (!booCancelada)
                    Caja(frmPrincipal, strObtenerMensaje(QStringLiteral("PAN"), 33, strIdioma) +
                                           QLatin1Char(' ') + strFichero);
            });
        gestor.reset();
        pasos.step([&] { g.objGestorRed->booConectarAccesoCompartido(); });
    }
    booReabrir(pasos, strIdioma);
}

void RecuperarCopiaSeguridad(QWidget& frmPrincipal, const QString& strIdioma,
                             const FabricaGestorCopias& nuevoGestor) {
    VarGlobal& g = varGlobal();
    StepRunner pasos(QStringLiteral("Recuperar Copia Seguridad"));
    // Every failure sets the runner's flag, which keeps the success box away.
    bool booRechazada = false; // the component refused: nothing was replaced

    bool booExclusivo = false;
    pasos.step([&] { booExclusivo = g.objGestorRed->booConectarAccesoExclusivo(); });
    if (!booExclusivo) {
        if (!pasos.failed())
            pasos.step([&] { Caja(frmPrincipal, strObtenerMensaje(QStringLiteral("PAN"), 6, strIdioma)); });
        pasos.setFailed();
    } else {
        // The user database stays open while the component reads the backup
        // and waits for the old file: a restore refused leaves the program's
        // connection as it was. It is closed only once nothing is left but
        // the swap; one that does not close is never replaced.
        std::unique_ptr<GestorCopias> gestor;
        pasos.step([&] {
            gestor = nuevoGestor();
            gestor->strIdioma = strIdioma;
            gestor->strPrefijo = kPrefijo;
            gestor->strCarpetaDatos = g.strRutaTrabajo();
            gestor->strCarpetaCopia = g.strRutaTrabajo();
            gestor->strBDLectura =
                BFG_FIC::strComponerRuta(ProgramPaths::programFolder(), QStringLiteral("QARNOR06.MDB"));
            gestor->strFicheroIni = ProgramPaths::iniPath();
            // A file another program left in WAL mode is held by the
            // program's connection once it has read it: given a rollback
            // journal again, it is held by nobody but the other program.
            gestor->antesDeRetener = [&g] {
                if (g.objBDEscritura->booAbierta()) g.objBDEscritura->dbBaseDatos()->useRollbackJournal();
            };
            gestor->antesDeSustituir = [&g] { g.objBDEscritura->Cerrar(); };
        });
        if (gestor) {
            pasos.step([&] { gestor->colObjetosAdicionales.add(Value("RESUMEN_DECLARANTES")); });
            {
                TablasCopiaPtr tablas;
                pasos.step([&] { tablas = gestor->objTablas(); });
                if (tablas)
                    for (const auto& [tabla, booDatos] : kTablas)
                        pasos.step([&] {
                            bool ok = false;
                            tablas->AgregarTabla(QString::fromLatin1(tabla), booDatos, ok);
                        });
            }
            pasos.step([&] { frmPrincipal.setEnabled(false); });
            bool booCancelada = false, booOk = false;
            if (pasos.step([&] { gestor->RecuperarCopia(booCancelada, true, booOk); })) {
                if (!booOk) {
                    pasos.step(
                        [&] { Caja(frmPrincipal, strObtenerMensaje(QStringLiteral("PAN"), 36, strIdioma)); });
                    pasos.setFailed();
                    booRechazada = true;
                } else if (!booCancelada) {
                    pasos.step([&] { g.objBDEscritura->Cerrar(); });
                    if (!pasos.failed())
                        pasos.step([&] {
                            Caja(frmPrincipal, strObtenerMensaje(QStringLiteral("PAN"), 34, strIdioma));
                        });
                }
            }
            pasos.step([&] { frmPrincipal.setEnabled(true); });
            gestor.reset();
        }
        pasos.step([&] { g.objGestorRed->booConectarAccesoCompartido(); });
    }
    // A connection the restore left open is the one the program had: opening
    // it again would only wait again for whoever holds the database.
    bool booAbierta = false;
    pasos.step([&] { booAbierta = g.objBDEscritura->booAbierta(); });
    if (!booAbierta) booAbierta = booReabrir(pasos, strIdioma);
    // The module tables come from the reference database again, and the
    // returns of a backup made by an earlier build get what start-up gives
    // them; with no user database open there is nothing to refresh, and a
    // restore refused left the database as it was.
    if (booAbierta && !booRechazada) {
        ActualizarTablasBDLaBDE();
        CompletarDeclaracionesGuardadas();
    }
}

void RegistrarCopias(ServiciosPrograma& servicios) {
    servicios.HacerCopiaSeguridad = [](Mdi& mdi) { HacerCopiaSeguridad(mdi, mdi.strIdioma()); };
    servicios.RecuperarCopiaSeguridad = [](Mdi& mdi) { RecuperarCopiaSeguridad(mdi, mdi.strIdioma()); };
}

} // namespace QARNO_MAIN
