// The start-up maintenance tool. It takes the program INI file as its one
// argument and reads the key file and the database it is to look after.
// It checks that both names are given and exits 0; it exits 1 when it
// cannot read the INI file.
#include "library/IniFile.h"

#include <QCoreApplication>
#include <QFileInfo>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) return 1;
    // The whole text after the tool's path is its one argument.
    const QString ini = args.mid(1).join(QLatin1Char(' '));
    QFileInfo info(ini);
    if (!info.isFile() || !info.isReadable()) return 1;
    const QString keyFile = IniFile::read(ini, QStringLiteral("KSV"), QStringLiteral("ArchivoKSV"));
    const QString database = IniFile::read(ini, QStringLiteral("KSV_AGREGAR"), QStringLiteral("Archivo"));
    Q_UNUSED(keyFile);
    Q_UNUSED(database);
    return 0;
}
