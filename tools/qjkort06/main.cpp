// The print module MODIMP/QJKORT06.EXE. Its one argument is the parameter
// file; it reads the data file, checks every record, writes its error file
// and prints the returns or writes the Internet file. The program folder is
// the one above the module's own.
#include "ModuloImpresion.h"

#include <QApplication>
#include <QDir>

#include <malloc.h>

int main(int argc, char** argv) {
    // Every page of a form takes and frees some megabytes; by default the C
    // library hands the top of the heap back to the system after each page
    // and takes it again for the next, paying for the page faults each time.
    // The heap keeps what it had instead, up to a size no run reaches.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
    // Large blocks come from the heap too, so that they are kept the same way.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    QApplication app(argc, argv);
    QDir carpeta(QCoreApplication::applicationDirPath());
    carpeta.cdUp();
    return intEjecutarModulo(app.arguments().mid(1), carpeta.absolutePath());
}
