#pragma once

// The program's start: the module QARNO_MAIN brings the system up from its
// INI file, its installation, its databases and the outside components,
// keeps them in the globals of VarGlobal and opens the main window; and it
// releases them again.

#include "components/ConexionBD.h"
#include "components/GestorConexionesSQL.h"
#include "components/GestorErrores.h"
#include "components/GestorFicheros.h"
#include "components/GestorIVA.h"
#include "components/GestorMensajes.h"
#include "components/GestorObjetos.h"
#include "components/GestorPantallas.h"
#include "forms/QARNO_MAIN.h" // booCargarListas, with the other shared routines

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class ClsConfInstalacion;
class Mdi;
class clsGestorRed;

namespace QARNO_MAIN {

// Everything start-up creates or starts outside itself. The program uses
// the real ones (Predeterminada); tests replace single entries.
struct FabricaArranque {
    std::function<GestorPantallasPtr()> nuevoGestorPantallas;
    std::function<ConexionBDPtr()> nuevaConexionBD;
    std::function<GestorMensajesPtr()> nuevoGestorMensajes;
    std::function<GestorObjetosPtr()> nuevoGestorObjetos;
    std::function<GestorFicherosPtr()> nuevoGestorFicheros;
    std::function<GestorConexionesSQLPtr()> nuevoGestorConexionesSQL;
    std::function<GestorErroresPtr()> nuevoGestorErrores;
    std::function<GestorIVAPtr()> nuevoGestorIVA;
    std::function<std::shared_ptr<clsGestorRed>()> nuevoGestorRed;
    std::function<std::unique_ptr<ClsConfInstalacion>()> nuevaConfInstalacion;
    // The per-start installation step.
    std::function<bool(bool& primeraVez, bool& noImportar, bool& primerPuesto)> booPrepararInstalacion;
    // Starts a program with its arguments, waiting for it when asked.
    std::function<bool(const QString& programa, const QStringList& argumentos, bool esperar)>
        booLanzarProceso;
    // The command line's arguments, without the program itself.
    QStringList argumentos;

    static FabricaArranque Predeterminada();
};

// Brings the system up and opens the main window, which it returns (it
// deletes itself when it closes). After a failed start it shows the failure
// box, releases every global object and returns nullptr. With leerAdelantado
// the reference steps are read ahead on a worker thread from the KSV tool's
// start on, each step taking its outcome in its place.
Mdi* Main(const FabricaArranque& fabrica, bool leerAdelantado = false);
Mdi* Main();

// Releases the global objects in their order; shows nothing and goes on
// past any failure. The tax-calculation component, the working folder and
// the model-310 flag stay until the program ends.
void LiberarObjetosGlobales();

// Replaces the rows of the module tables EPIG_391 and EPIG_310 of the user
// database by those of the reference database, both tables in one unit of
// work: after a failure (shown in a box) the previous rows stay.
void ActualizarTablasBDLaBDE();

// Gives the stored returns what an earlier build did not keep (the totals of
// the simplified returns), as start-up and a restore of a backup do; the
// step reports its own failure.
void CompletarDeclaracionesGuardadas();

// The application's help file (the program folder's _HTML\NORMATIVA_C.HTML
// once start-up has set it).
QString strFicheroAyuda();

} // namespace QARNO_MAIN
