// The editor's change of year or period: the period dialog on the open
// return, then the move of the stored return as one unit of work. The
// editor takes the moved return and refreshes once, after the move; after a
// failure (told once) it stays on the return as it was.
#include "F_DECLARACION.h"
#include "F_PERIODO.h"

#include "core/ErrorTrap.h"

bool RegistroEditor::booRecargar(DataSet&, const DataObjectPtr&, const DataObjectPtr&) {
    throw RuntimeError(QStringLiteral("No implementado: la recarga de la declaración"));
}

bool RegistroEditor::booCambiarEjercicioPeriodo(const DataSetPtr&, const QString&) {
    throw RuntimeError(QStringLiteral("No implementado: el cambio de ejercicio o periodo"));
}

void F_DECLARACION::MostrarPeriodo() {
    trappedVoid(QStringLiteral("Mostrar Periodo"), [&] {
        DataSetPtr nuevo;
        {
            F_PERIODO dialogo(this);
            dialogo.colDatos = colDatos;
            dialogo.strIdioma = strIdioma;
            dialogo.booALTA = false;
            const RegistroEditorPtr registro = objDeclaracion;
            dialogo.recargar = [registro](DataSet& datos, const DataObjectPtr& declarante,
                                          const DataObjectPtr& declaracion) {
                return registro->booRecargar(datos, declarante, declaracion);
            };
            dialogo.exec();
            if (!dialogo.booAceptar) return;
            nuevo = dialogo.colDatosGuardados;
        }
        if (!nuevo || !objDeclaracion->booCambiarEjercicioPeriodo(nuevo, strIdioma)) return;
        colDatos = nuevo;
        MEM_PAN();
        emit ClaveCambiada(colDatos);
    });
}
