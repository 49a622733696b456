#include "ClsObjGrabarDatosBanco.h"

#include "components/ConexionBD.h"
#include "core/ErrorTrap.h"
#include "forms/VarGlobal.h"

bool ClsObjGrabarDatosBanco::booMEM_BAS() {
    return trapped(QStringLiteral("MEM->BAS"), false, [&] {
        VarGlobal& g = varGlobal();
        // A record made by hand: it holds these five fields and no other.
        auto registro = std::make_shared<DataObject>(QStringLiteral("DECLARANTE"));
        registro->add(Value(strNif), QStringLiteral("NIF"));
        registro->add(Value(strCuenta), QStringLiteral("NUMCTA"));
        registro->add(Value(strEntidad), QStringLiteral("CODENT"));
        registro->add(Value(strDC), QStringLiteral("DIGCON"));
        registro->add(Value(strSucursal), QStringLiteral("CODSUC"));
        auto colDatos = DataSet::create();
        colDatos->addObject(registro, QStringLiteral("DECLARANTE"));

        Collection sentencias;
        if (!g.objGestorConexionesSQL->booSQLActualizar(QStringLiteral("DATOS_BANCARIOS"), *colDatos,
                                                        *g.objGestorObjetos, sentencias) ||
            sentencias.count() != 1)
            return false;
        ConexionBD& bd = *g.objBDEscritura;
        Database::Transaction unidad(*bd.dbBaseDatos());
        if (!bd.booEjecutar(SentenciaSQL::desde(sentencias.item(1)), true, false)) return false;
        unidad.commit();
        return true;
    });
}
