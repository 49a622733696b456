// Every component header compiles on its own and together.
#include "ConexionBD.h"
#include "FicherosTemporales.h"
#include "GestorConexionesSQL.h"
#include "GestorErrores.h"
#include "GestorFicheros.h"
#include "GestorIVA.h"
#include "GestorMensajes.h"
#include "GestorObjetos.h"
#include "GestorPantallas.h"
#include "UtilidadesGlobales.h"
#include "ValidadorNif.h"

#include "GestorGrid.h"
#include "core/RuntimeError.h"

// Whatever the arguments, AgregarOrigen on this grid throws a RuntimeError whose text names the
// list strLista, so a caller that reaches it must catch the error rather than expect the origin
// added.
void GestorGrid::AgregarOrigen(const QString& strLista, const QStringList&, Origen) {
    throw RuntimeError(
        QStringLiteral("La operación AgregarOrigen no está implementada en esta rejilla (lista '%1')")
            .arg(strLista));
}
