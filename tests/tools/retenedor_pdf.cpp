// A running copy of the program as far as a printed filing's PDF goes: it
// takes the name of a run's PDF in the folder given, as the filing run does,
// writes the name on its output and holds it until its input ends.
#include "library/SalidaImpresion.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    const FicheroRetenido pdf =
        reservarPdfImpresion(QFile::decodeName(argv[1]), QStringLiteral("PDF"), QDateTime::currentDateTime());
    std::printf("%s\n", QFile::encodeName(pdf.ruta()).constData());
    std::fflush(stdout);
    for (std::string linea; std::getline(std::cin, linea);) {
    }
    return 0;
}
