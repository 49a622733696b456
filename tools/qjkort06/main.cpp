// The print module MODIMP/QJKORT06.EXE. Its one argument is the parameter
// file; it reads the data file, checks every record, writes its error file
// and prints the returns or writes the Internet file. The program folder is
// the one above the module's own.
#include "ModuloImpresion.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDir carpeta(QCoreApplication::applicationDirPath());
    carpeta.cdUp();
    return intEjecutarModulo(app.arguments().mid(1), carpeta.absolutePath());
}
