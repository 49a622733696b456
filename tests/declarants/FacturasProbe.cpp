// Stands in for the invoice-book program in the tests: records the
// arguments it was given and the three keys of the parameter file into
// "registro.txt" beside the file, and ends.
#include "library/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return 2;
    const QString ini = args.first();
    QFile registro(QFileInfo(ini).absolutePath() + QStringLiteral("/registro.txt"));
    if (!registro.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 3;
    QTextStream out(&registro);
    out << "argumentos=" << args.size() << '\n';
    for (const QString& a : args)
        out << "argumento=" << a << '\n';
    out << "IDIOMA=" << IniFile::read(ini, QStringLiteral("Opciones"), QStringLiteral("IDIOMA")) << '\n';
    out << "BASEDATOSESCRITURA="
        << IniFile::read(ini, QStringLiteral("Opciones"), QStringLiteral("BASEDATOSESCRITURA")) << '\n';
    out << "NIF=" << IniFile::read(ini, QStringLiteral("Parametros"), QStringLiteral("NIF")) << '\n';
    return 0;
}
