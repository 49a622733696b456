// The invoice-book program. It takes its parameter file as its one
// argument: the language, the user database and the declarant whose issued
// and received invoices it keeps.
#include "VentanaFacturas.h"

#include "library/QtPrompts.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtPrompts dialogos;
    setPrompts(&dialogos);
    const QStringList args = app.arguments();
    if (args.size() < 2 || !QFileInfo(args.at(1)).isFile()) {
        msgBox(QStringLiteral("No se ha indicado el fichero de parámetros del libro de facturas."),
               Msg::Critical, QStringLiteral("Libro de facturas"));
        return 1;
    }
    VentanaFacturas ventana(ParametrosFacturas::leer(args.at(1)));
    ventana.exec();
    return ventana.booAbierto() ? 0 : 1;
}
