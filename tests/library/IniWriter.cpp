// Helper process of the INI tests: writes N keys of one section.
#include "library/IniFile.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) return 2;
    for (int i = 0; i < a[3].toInt(); ++i)
        if (!IniFile::write(a[1], a[2], QString::number(i), QString::number(i))) return 1;
    return 0;
}
