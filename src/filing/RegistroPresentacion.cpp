#include "RegistroPresentacion.h"

#include "ClsPresentacion.h"
#include "forms/ServiciosPresentacion.h"

void RegistrarPresentacion() {
    serviciosPresentacion().booValidarPresentacion = [](const DataSetPtr& colDatos, const QString& strTipo,
                                                        const QString& strIdioma, QStringList& textos) {
        ClsPresentacion presentacion;
        presentacion.strIdioma = strIdioma;
        Collection errores;
        const bool booValida = presentacion.booValidarPresentacion(*colDatos, strTipo, errores);
        for (int i = 1; i <= errores.count(); ++i)
            textos << errores.item(i).toText();
        return booValida;
    };
}
