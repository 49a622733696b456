/*
 * Builds the default factory. Each member is a function that makes a new instance of its concrete
 * component on every call, and the two operations forward to the installation and process helpers.
 */
#include "Main.h"

#include "components/ValidadorNif.h"
#include "components/impl/ConexionBDSqlite.h"
#include "components/impl/GestorConexionesSQLBD.h"
#include "components/impl/GestorErroresBD.h"
#include "components/impl/GestorFicherosBD.h"
#include "components/impl/GestorMensajesBD.h"
#include "components/impl/GestorObjetosBD.h"
#include "components/impl/iva/GestorIVAMotor.h"
#include "components/impl/pantallas/GestorPantallasBD.h"
#include "installation/ClsConfInstalacion.h"
#include "installation/clsGestorRed.h"
#include "installation/clsInstalacion.h"
#include "library/B_Utilidades_Comun.h"

#include <QCoreApplication>

namespace QARNO_MAIN {

FabricaArranque FabricaArranque::Predeterminada() {
    FabricaArranque f;
    f.nuevoGestorPantallas = [] { return std::make_shared<GestorPantallasBD>(); };
    f.nuevaConexionBD = [] { return std::make_shared<ConexionBDSqlite>(); };
    f.nuevoGestorMensajes = [] { return std::make_shared<GestorMensajesBD>(); };
    f.nuevoGestorObjetos = [] { return std::make_shared<GestorObjetosBD>(); };
    f.nuevoGestorFicheros = [] { return std::make_shared<GestorFicherosBD>(); };
    f.nuevoGestorConexionesSQL = [] { return std::make_shared<GestorConexionesSQLBD>(); };
    f.nuevoGestorErrores = [] { return std::make_shared<GestorErroresBD>(); };
    // Each call gives the IVA engine its own instance, built with nuevoValidadorNif.
    f.nuevoGestorIVA = [] { return std::make_shared<GestorIVAMotor>(&nuevoValidadorNif); };
    f.nuevoGestorRed = [] { return std::make_shared<clsGestorRed>(); };
    f.nuevaConfInstalacion = [] { return std::make_unique<ClsConfInstalacion>(); };
    f.booPrepararInstalacion = [](bool& primeraVez, bool& noImportar, bool& primerPuesto) {
        // The global qualifier is needed because, inside this member function, the bare name would
        // find the member being assigned.
        return ::booPrepararInstalacion(primeraVez, noImportar, primerPuesto);
    };
    f.booLanzarProceso = [](const QString& programa, const QStringList& argumentos, bool esperar) {
        return B_Utilidades_Comun::booLanzarProceso(programa, argumentos, esperar);
    };
    // The arguments exclude the program's own name and are read only when an application object
    // exists; otherwise they keep their default.
    if (QCoreApplication::instance()) f.argumentos = QCoreApplication::arguments().mid(1);
    return f;
}

} // namespace QARNO_MAIN
