// The executable QARNO06: start-up opens the main window, and the program
// runs while the main window lives.
#include "startup/Main.h"
#include "declarants/DocumentosDeclarante.h"
#include "declarants/RegistroDeclarantes.h"
#include "declarations/F_DECLARACION.h"
#include "declarations/RegistroDeclaraciones.h"
#include "filing/RegistroPresentacion.h"
#include "forms/Emblema.h"
#include "forms/Escritos.h"
#include "forms/ServiciosPrograma.h"
#include "forms/VarGlobal.h"
#include "installation/RegistroMantenimiento.h"
#include "library/QtPrompts.h"
#include "pages_general/RegistroPaginasGenerales.h"
#include "startup/CopiasSeguridad.h"
#include "startup/ListaPresentaciones.h"
#include "startup/Mdi.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtPrompts dialogos;
    setPrompts(&dialogos);
    QApplication::setWindowIcon(iconoPrograma());
    // The main window alone decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    VarGlobal globales;
    RegistrarDeclarantes();
    RegistrarDeclaraciones();
    RegistrarPaginasGenerales();
    RegistrarEditor();
    RegistrarPresentacion();
    DocumentosDeclarante::RegistrarDocumentosDeclarante();
    QARNO_MAIN::RegistrarEscritos(serviciosPrograma());
    QARNO_MAIN::RegistrarCopias(serviciosPrograma());
    QARNO_MAIN::RegistrarPresentaciones(serviciosPrograma());
    RegistrarMantenimiento(serviciosPrograma());
    Mdi* mdi = QARNO_MAIN::Main();
    if (!mdi) return 1;
    QObject::connect(mdi, &QObject::destroyed, &app, &QCoreApplication::quit);
    return app.exec();
}
