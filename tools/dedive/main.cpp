// The updater. It takes the parameter file that the update screen writes
// as its one argument and reads the program's code and language from it.
// No update source is configured in this installation: it says so, in the
// program's language, on its standard output and, where there is a screen,
// in a message box, and exits 0. It exits 1 when it cannot read the file.
#include "library/IniFile.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) return 1;
    const QString parametros = args.at(1);
    const QFileInfo info(parametros);
    if (!info.isFile() || !info.isReadable()) return 1;
    const QString seccion = QStringLiteral("Parametros");
    const QString idioma = IniFile::read(parametros, seccion, QStringLiteral("Idioma"), QStringLiteral("C"));
    const QString descripcion = IniFile::read(parametros, seccion, QStringLiteral("AppDescripcion"));
    const bool euskera = idioma.compare(QLatin1String("E"), Qt::CaseInsensitive) == 0;
    const QString texto =
        euskera ? QStringLiteral("Ez dago eguneratze-iturririk konfiguratuta. Programa ez da aldatu.")
                : QStringLiteral("No hay ningún origen de actualizaciones configurado. El programa "
                                 "no se ha modificado.");
    std::fputs(texto.toUtf8().constData(), stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
    if (QGuiApplication::platformName() != QLatin1String("offscreen") &&
        QGuiApplication::platformName() != QLatin1String("minimal"))
        QMessageBox::information(nullptr, descripcion.isEmpty() ? QStringLiteral("DEDIVE") : descripcion,
                                 texto);
    return 0;
}
