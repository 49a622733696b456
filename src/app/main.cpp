// The executable QARNO06: start-up opens the main window, and the program
// runs while the main window lives.
#include "startup/Main.h"
#include "PreparacionAnticipada.h"
#include "RegistroPrograma.h"
#include "forms/Emblema.h"
#include "forms/VarGlobal.h"
#include "library/AccessKeyAsClick.h"
#include "library/QtPrompts.h"
#include "startup/Mdi.h"

#include <QApplication>
#include <QScopeGuard>

int main(int argc, char** argv) {
    PreparacionAnticipada anticipada;
    QApplication app(argc, argv);
    anticipada.AplicacionCreada();
    const auto terminar = qScopeGuard([&] { anticipada.Terminar(); });
    QtPrompts dialogos;
    setPrompts(&dialogos);
    // A button's access key leaves the box with the focus as its click does, all session long.
    AccessKeyAsClick::install();
    QApplication::setWindowIcon(iconoPrograma());
    // The main window alone decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    VarGlobal globales;
    RegistrarPrograma();
    // The reference database is read ahead while the KSV tool and the splash take their time.
    Mdi* mdi = QARNO_MAIN::Main(QARNO_MAIN::FabricaArranque::Predeterminada(), true);
    if (!mdi) return 1;
    QObject::connect(mdi, &QObject::destroyed, &app, &QCoreApplication::quit);
    return app.exec();
}
