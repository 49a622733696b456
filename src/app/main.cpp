// The executable QARNO06: start-up opens the main window, and the program
// runs while the main window lives.
#include "startup/Main.h"
#include "RegistroPrograma.h"
#include "forms/Emblema.h"
#include "forms/VarGlobal.h"
#include "library/QtPrompts.h"
#include "startup/LecturaAnticipada.h"
#include "startup/Mdi.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The reference database is read on a worker thread while the window
    // system, the splash and the KSV tool take their time.
    const QARNO_MAIN::FabricaArranque fabrica = QARNO_MAIN::FabricaArranque::Predeterminada();
    QARNO_MAIN::LecturaAnticipada lectura(fabrica);
    QtPrompts dialogos;
    setPrompts(&dialogos);
    QApplication::setWindowIcon(iconoPrograma());
    // The main window alone decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    VarGlobal globales;
    RegistrarPrograma();
    Mdi* mdi = QARNO_MAIN::Main(fabrica, &lectura);
    if (!mdi) return 1;
    QObject::connect(mdi, &QObject::destroyed, &app, &QCoreApplication::quit);
    return app.exec();
}
