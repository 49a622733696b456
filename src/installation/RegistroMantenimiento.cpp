#include "RegistroMantenimiento.h"

#include "F_ACTUALIZADOR.h"
#include "clsObtenerBdAnterior.h"

#include "forms/ServiciosPrograma.h"

#include <QApplication>

void RegistrarMantenimiento(ServiciosPrograma& servicios) {
    servicios.RecuperarDatosEjercicioAnterior = [](const QString& strIdioma) {
        RecuperarDatosEjercicioAnterior(strIdioma);
    };
    // Over the main window, which is the active window when its menu is used.
    servicios.Actualizador = [](Mdi&, const QString& strIdioma) {
        F_ACTUALIZADOR frm(QApplication::activeWindow());
        frm.strIdioma = strIdioma;
        frm.exec();
        return frm.booDescargarse;
    };
}
