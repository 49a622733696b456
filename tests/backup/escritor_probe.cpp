// A running copy of the program that writes into a user database and stops
// before its COMMIT, so that a test can kill it there or let it go on.
// Driven one command a line on stdin: "ESCRIBIR <database> <rows> <cache
// pages>" (0 pages: SQLite's own cache) begins a write of that many
// declarants, prints "NOTE escribiendo" and waits for the next line, then
// commits and answers "1". With no command for 30 s it ends by itself.
#include "core/Database.h"
#include "support/LineaSonda.h"

#include <QCoreApplication>
#include <QStringList>
#include <iostream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::string raw;
    while (readLine(raw)) {
        const QStringList w = QString::fromStdString(raw).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.size() != 4 || w[0] != QLatin1String("ESCRIBIR")) {
            std::cout << "ERROR" << std::endl;
            continue;
        }
        try {
            Database db;
            db.open(w[1], Database::OpenMode::ReadWrite);
            // A small cache spills changed pages into the file before the
            // COMMIT, after syncing the journal that can undo them.
            if (w[3].toInt() > 0) db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(w[3].toInt()));
            db.exec(QStringLiteral("BEGIN IMMEDIATE"));
            for (int i = 0; i < w[2].toInt(); ++i)
                db.exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)"),
                        {Value(QStringLiteral("%1E").arg(i, 8, 10, QLatin1Char('0'))), Value("ESCRITA")});
            std::cout << "NOTE escribiendo" << std::endl;
            readLine(raw);
            db.exec(QStringLiteral("COMMIT"));
            std::cout << "1" << std::endl;
        } catch (const RuntimeError& e) {
            std::cout << "BOX error|" << e.description().toStdString() << std::endl;
            std::cout << "0" << std::endl;
        }
    }
    return 0;
}
