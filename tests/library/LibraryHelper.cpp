// Helper process of the library tests.
//   ini <path> <section> <count>   writes keys 0..count-1 of one section
//   args <file> [arguments...]     writes its arguments to a file, one a line
//   touch-after <ms> <file>        creates a file after a pause
//   touch-when <go file> <file>    creates a file once another one exists
#include "library/B_Utilidades_Comun.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

namespace {
bool touch(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) return 2;
    const QString mode = a[1];
    if (mode == "ini" && a.size() == 5) {
        for (int i = 0; i < a[4].toInt(); ++i)
            B_Utilidades_Comun::EscribirValorINIFichero(a[2], a[3], QString::number(i), QString::number(i));
        return 0;
    }
    if (mode == "args") {
        QFile f(a[2]);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        for (int i = 3; i < a.size(); ++i)
            f.write(a[i].toUtf8() + "\n");
        return 0;
    }
    if (mode == "touch-after" && a.size() == 4) {
        QThread::msleep(a[2].toULong());
        return touch(a[3]) ? 0 : 1;
    }
    if (mode == "touch-when" && a.size() == 4) {
        for (int i = 0; i < 2000 && !QFile::exists(a[2]); ++i)
            QThread::msleep(10);
        return touch(a[3]) ? 0 : 1;
    }
    return 2;
}
